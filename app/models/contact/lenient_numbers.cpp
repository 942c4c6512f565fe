#include "models/contact/lenient_numbers.h"

#include <limits>

namespace lenient {

std::optional<qint64> parsedInteger(const json::Value* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64()) // above the largest 64-bit integer: no id of ours
        return value->get_uint64() <= quint64(std::numeric_limits<qint64>::max())
            ? std::optional<qint64>(qint64(value->get_uint64()))
            : std::nullopt;
    // A sign and ASCII digits only (checked by hand: it runs for every
    // row of a list whose field holds a name rather than an id).
    const QString t = json::displayText(*value).trimmed();
    qsizetype i = !t.isEmpty() && (t.front() == u'+' || t.front() == u'-') ? 1 : 0;
    if (i >= t.size())
        return std::nullopt;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 toInt(const json::Value* value)
{
    return parsedInteger(value).value_or(0);
}

std::optional<double> parsedNumber(const json::Value* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_double())
        return value->get_double();
    if (value->is_int64())
        return double(value->get_int64());
    if (value->is_uint64())
        return double(value->get_uint64());
    bool ok = false;
    const double d = json::displayText(*value).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QString> text(const json::Value* value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return json::displayText(*value);
}

std::optional<QString> firstText(const json::Reader& r, std::initializer_list<std::string_view> keys)
{
    // Read where the text lies, without copying it into the record first.
    for (std::string_view key : keys)
        if (auto t = r.looseText(key))
            return t;
    return std::nullopt;
}

} // namespace lenient
