#include "utils/json_lenient.h"

#include <cmath>
#include <limits>

namespace json {

namespace {

std::optional<double> textNumber(const Value& v)
{
    bool ok = false;
    const double d = toQString(v.get_string()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

qint64 truncated(double d)
{
    // Past the range of a 64-bit integer the value means nothing countable.
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
        return 0;
    return qint64(std::trunc(d));
}

} // namespace

qint64 truncatedInteger(const Value* value)
{
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return value->get_uint64() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(value->get_uint64()) : 0;
    if (value->is_double())
        return truncated(value->get_double());
    if (value->is_string()) {
        // A whole number in text keeps every digit; others go through a double.
        bool ok = false;
        const qint64 whole = toQString(value->get_string()).trimmed().toLongLong(&ok);
        if (ok)
            return whole;
        const auto d = textNumber(*value);
        return d ? truncated(*d) : 0;
    }
    return 0;
}

double lenientDouble(const Value* value)
{
    if (!value)
        return 0;
    if (value->is_double())
        return std::isfinite(value->get_double()) ? value->get_double() : 0;
    if (value->is_int64())
        return double(value->get_int64());
    if (value->is_uint64())
        return double(value->get_uint64());
    if (value->is_string())
        return textNumber(*value).value_or(0);
    return 0;
}

} // namespace json
