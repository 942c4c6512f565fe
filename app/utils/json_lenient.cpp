#include "utils/json_lenient.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace json {

namespace {

// A plain decimal ("12", "-3.50"), read where it lies, with the value
// Qt's reading gives it (the nearest double); none for any other form,
// which is read the general way.
std::optional<double> plainDecimal(boost::json::string_view t)
{
    if (t.empty() || t.size() > 24)
        return std::nullopt;
    std::size_t i = t[0] == '-' ? 1 : 0;
    const std::size_t whole = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i;
    if (i == whole || (i - whole > 1 && t[whole] == '0'))
        return std::nullopt;
    if (i < t.size() && t[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        if (i == fraction)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<double> textNumber(const Value& v)
{
    if (const std::optional<double> plain = plainDecimal(v.get_string()))
        return plain;
    bool ok = false;
    const double d = toQString(v.get_string()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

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
