#pragma once

// The LinkedIn area's controllers and the screens its controller asks for
// (confirmations, the provider's page, the setup after a connection).

namespace LinkedinBinding {
// The desktop home: its dashboard controller, registered also as the area's
// main controller when none is.
void desktopHome();
// What the controller shows, once per process.
void installUi();
} // namespace LinkedinBinding
