#include "models/workflow/workflow_json.h"

#include "utils/value_formatters.h"

#include <algorithm>
#include <cmath>

namespace workflow_json {

std::optional<qint64> count(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    qint64 n = 0;
    if (!v)
        return std::nullopt;
    if (v->is_int64()) {
        n = v->get_int64();
    } else if (v->is_uint64()) {
        if (v->get_uint64() > quint64(figure::kMaxCount))
            return std::nullopt;
        n = qint64(v->get_uint64());
    } else if (v->is_string()) {
        bool ok = false;
        n = json::toQString(v->get_string()).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt; // null, a real (3.0 as the integers read it), a flag, a list
    }
    return figure::isCount(double(n)) ? std::optional<qint64>(n) : std::nullopt;
}

double real(const json::Reader& r, std::string_view key)
{
    return optReal(r, key).value_or(0.0);
}

std::optional<double> optReal(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_number())
        return v->to_number<double>();
    bool ok = false;
    const double d
        = (v->is_string() ? json::toQString(v->get_string()) : json::displayText(*v)).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

void Field::readFrom(const json::Reader& r) const
{
    fill([this, &r](auto& member) {
        using Member = std::remove_reference_t<decltype(member)>;
        if constexpr (std::is_same_v<Member, QString>)
            member = text(r, key());
        else if constexpr (std::is_same_v<Member, std::optional<QString>>)
            member = optText(r, key());
        else if constexpr (std::is_same_v<Member, std::optional<qint64>>)
            member = optInteger(r, key());
        else if constexpr (std::is_same_v<Member, double>)
            member = real(r, key());
        else if constexpr (std::is_same_v<Member, std::optional<double>>)
            member = optReal(r, key());
        else if constexpr (std::is_same_v<Member, std::optional<QDateTime>>)
            member = date(r, key());
        else
            member = Member(integer(r, key()));
    });
}

namespace {

// `n` digits of `t` from `at` as a number; -1 when one is no digit.
int digitsAt(const QString& t, qsizetype at, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = t[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The form the server writes, "2026-03-05T10:20:30Z" or with a fraction
// of up to nine digits before the "Z", read by hand: the UTC time Qt's
// reading gives (its milliseconds rounded from the first four digits of
// the fraction). None for any other text, and for a fraction that rounds
// to a whole second (read by Qt).
std::optional<QDateTime> plainUtc(const QString& t)
{
    if (t.size() < 20 || t.size() > 30 || t.size() == 21 || t[4] != u'-' || t[7] != u'-' || t[10] != u'T'
        || t[13] != u':' || t[16] != u':' || t.back() != u'Z')
        return std::nullopt;
    int ms = 0;
    if (t.size() > 20) {
        if (t[19] != u'.' || digitsAt(t, 20, int(t.size()) - 21) < 0)
            return std::nullopt;
        const int n = std::min(4, int(t.size()) - 21);
        ms = qRound(digitsAt(t, 20, n) / std::pow(10.0, n) * 1000.0);
        if (ms > 999)
            return std::nullopt; // rounds into the next second: Qt's reading says how
    }
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    if (std::optional<QDateTime> plain = plainUtc(text))
        return plain;
    QDateTime d = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

std::optional<QDateTime> date(const json::Reader& r, std::string_view key)
{
    const auto t = r.looseText(key);
    return t ? parseDate(*t) : std::nullopt;
}

} // namespace workflow_json
