#pragma once

// The stand-in's data as one JSON text, so that the local run keeps what the
// user changed from one start to the next. The seed is loaded first and the
// snapshot laid over it: tables the snapshot does not hold (one-time codes,
// option lists, countries) stay as seeded.

#include <boost/json/fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class StoreData;

std::string saveSnapshot(const StoreData& data);
// False (with the reason) when the text is not a snapshot this version of the
// stand-in can read; `data` is then left as it was.
bool restoreSnapshot(StoreData& data, std::string_view text, std::string& error);

// Defined beside their tables in routes/notification_routes.cpp: the ids of
// the notifications marked read.
boost::json::value notificationReadState(const StoreData& data);
void restoreNotificationReadState(StoreData& data, const std::vector<int>& readIds);

} // namespace devserver
