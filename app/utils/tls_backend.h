#pragma once

// The TLS library (Qt's OpenSSL back end, libssl and libcrypto, some 20 ms
// to map and set up) is loaded by the first https request or the first
// question about TLS, on the thread that asks. The program's start asks on
// the reading pool, so that the first picture fetched over https (an
// agent's avatar on another host) finds it loaded and does not hold the
// window. Qt loads its back end once, under a lock: a request on the
// window's thread while the pool still loads waits for that one load.

namespace tls_backend {

// Starts loading the TLS back end on the reading pool; once per run.
void loadOffThread();

// For checks: whether the load started by `loadOffThread` has ended, on a
// thread other than the window's.
bool loadedOffThread();

} // namespace tls_backend
