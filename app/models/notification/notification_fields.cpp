/*
 * Takes texts and ids out of a JSON object, checking the kind of each value before getting it, so
 * that a mistyped one gives the default instead of an exception.
 */
#include "models/notification/notification_fields.h"

#include "utils/json.h"

#include <limits>

namespace notificationfields {

QString firstUsable(const boost::json::object& json, std::initializer_list<std::string_view> keys)
{
    for (std::string_view key : keys) {
        const auto it = json.find(key);
        if (it == json.end())
            continue;
        if (!it->value().is_string())
            continue;
        const QString text = json::toQString(it->value().get_string()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

qint64 readId(const boost::json::object& json)
{
    const auto it = json.find("id");
    if (it == json.end())
        return 0;
    const boost::json::value& v = it->value();
    if (v.is_int64())
        return v.get_int64();
    // An id above 9223372036854775807 does not fit qint64 and reads as 0 rather than wrapping to a
    // negative number.
    if (v.is_uint64())
        return v.get_uint64() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(v.get_uint64()) : 0;
    if (v.is_string()) {
        bool ok = false;
        // The whole trimmed text must be a number in range: " 42 " gives 42, "42a" gives 0.
        const qint64 id = json::toQString(v.get_string()).trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    return 0;
}

QString createdAt(const boost::json::object& json)
{
    return firstUsable(json, { "created_at", "createdAt", "timestamp", "created_on" });
}

} // namespace notificationfields
