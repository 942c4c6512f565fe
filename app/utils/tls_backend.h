#pragma once

// The TLS library (Qt's OpenSSL back end, libssl and libcrypto, some 20 ms
// to map and set up, and some 4 MiB resident) is loaded with the first
// request over https, not at start: nothing before the sign-in page sends
// one. The request path awaits `whenLoaded` before it sends to an https
// address, and the load runs on the reading pool meanwhile, so the window's
// thread never maps the library. Qt loads its back end once, under a lock:
// a question about TLS on another thread while the pool still loads waits
// for that one load.

#include <QCoroTask>

class QUrl;

namespace tls_backend {

// Whether `url` is sent over TLS (its scheme is https).
bool needsTls(const QUrl& url);

// Whether the back end has been loaded (by `whenLoaded`).
bool isLoaded();

// Ends once the TLS back end is loaded, loading it on the reading pool the
// first time it is awaited; every later await ends at once.
QCoro::Task<> whenLoaded();

// For checks: whether the load was made on a thread other than the window's.
bool loadedOffThread();

} // namespace tls_backend
