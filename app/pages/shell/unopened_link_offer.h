#pragma once

// What the shell shows when a mail address, phone number or web link was
// handed to the desktop and nothing took it (no mail program, no dialer, no
// browser): it says so and offers to copy it, to use it elsewhere.

namespace unopened_link_offer {

// Makes it the link launcher's answer to a link that opened nothing.
void install();
// Gives the launcher back its toast.
void uninstall();

} // namespace unopened_link_offer
