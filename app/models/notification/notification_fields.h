#pragma once

// Field rules shared by the two notification records: a key is usable when
// its value is a text that is not empty once trimmed, and the first usable
// key of a list wins. A number or a flag where a text stands is no text:
// "12345 accepted your connection request" would be a false notice.

#include <QString>

#include <boost/json/object.hpp>

#include <initializer_list>
#include <string_view>

namespace notificationfields {

// The trimmed text of the first usable key, or "" when none is usable.
QString firstUsable(const boost::json::object& json, std::initializer_list<std::string_view> keys);
// `id`: an integer as it is, a numeric text parsed; anything else 0.
qint64 readId(const boost::json::object& json);
// The time-stamp keys, in their order.
QString createdAt(const boost::json::object& json);

} // namespace notificationfields
