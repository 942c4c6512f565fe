#pragma once

#include <httplib.h>

namespace devserver {

// httplib::Server whose stop() does not wait for idle keep-alive connections.
// httplib's own connection loop sits out the whole keep-alive timeout (5 s)
// before it notices the stop, and the app under test usually still holds such
// connections when its server goes away. This loop waits for the next request
// in short slices and gives up as soon as the server stops.
class KeepAliveServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override;
    bool waitForRequest(socket_t sock) const;
};

} // namespace devserver
