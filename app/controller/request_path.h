#pragma once

// Registers the request path (ApiService) that the home area's controllers
// share when nothing registered it yet (a /home opened without the start-up
// binding). Pages call this rather than reaching the service themselves.
void ensureRequestPath();
