#pragma once

// Whether a user's Google account is connected (routes/integration_routes.cpp
// keeps the connections; the meeting routes ask before they book or list
// free slots).

namespace devserver {

class Store;

bool gmailConnected(const Store& store, int userId);

} // namespace devserver
