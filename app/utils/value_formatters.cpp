/*
 * Turns raw values (revenue texts, ISO dates, durations, plain numbers) into short display texts.
 * Revenue goes from `toShownRevenue`, which keeps ranges as written, to `toFormattedRevenue`,
 * which joins the symbol, the parsed value and a unit suffix. The functions that take an ISO text
 * return it unchanged when it does not parse. In `figure`, range checks decide through `orDash`
 * whether a number or the placeholder is shown.
 */
#include "utils/value_formatters.h"

#include "utils/app_clock.h"
#include "utils/locale_format.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, 12> kMonthAbbreviations { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
    "Sep", "Oct", "Nov", "Dec" };

QString monthAbbreviation(int month)
{
    // Month 0, which an invalid `QDate` reports, gives an empty string instead of an index before
    // the array.
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonthAbbreviations[size_t(month - 1)]) : QString();
}

struct RevenueUnit {
    double threshold;
    const char* suffix;
};
// Tested from the top; the first the value reaches decides.
constexpr std::array<RevenueUnit, 5> kRevenueUnits { {
    { 1e9, "B" },
    { 1e7, "Cr" },
    { 1e6, "M" },
    { 1e5, "L" },
    { 1e3, "K" },
} };

struct UnitWord {
    const char* pattern;
    double factor;
};
// The patterns are in lower case because they are matched against the lowered text. The first row
// found decides the factor: "5 lakh" is 5 times 1e5, or 500000.
constexpr std::array<UnitWord, 5> kUnitWords { {
    { R"(\b(k|thousand)\b)", 1e3 },
    { R"(\b(m|million)\b)", 1e6 },
    { R"(\b(b|billion)\b)", 1e9 },
    { R"(\b(lakh|lac)\b)", 1e5 },
    { R"(\b(crore|cr)\b)", 1e7 },
} };

QString twoDigits(qint64 v)
{
    return QString::number(v).rightJustified(2, u'0');
}

} // namespace

QString RevenueFormatter::currencySymbol(const QString& text)
{
    const QString lower = text.toLower();
    struct Test {
        const char16_t* symbol;
        const char* code;
    };
    static constexpr std::array<Test, 4> kTests { { { u"₹", "inr" }, { u"$", "usd" }, { u"€", "eur" },
        { u"£", "gbp" } } };
    // The order of the rows decides, not the order in the text: "USD or INR" gives ₹. A text that
    // names no currency gets ₹ as well.
    for (const auto& t : kTests) {
        const QString symbol = QString::fromUtf16(t.symbol);
        if (text.contains(symbol) || lower.contains(QLatin1String(t.code)))
            return symbol;
    }
    return QStringLiteral("₹");
}

double RevenueFormatter::toRevenueValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    QString lower = text.toLower();
    // Grouping commas go first, since the number pattern would stop at one: "12,00,000" must read
    // as 1200000, not 12. Only the first number in the text counts.
    lower.remove(u',');
    static const QRegularExpression number(QStringLiteral(R"(\d+(\.\d+)?)"));
    const auto m = number.match(lower);
    if (!m.hasMatch())
        return 0;
    double value = m.captured(0).toDouble();
    for (const auto& unit : kUnitWords) {
        const QRegularExpression re(QString::fromLatin1(unit.pattern));
        if (re.match(lower).hasMatch())
            return value * unit.factor;
    }
    return value;
}

QString RevenueFormatter::toFormattedRevenue(const QString& text)
{
    const double value = toRevenueValue(text);
    // 0 also stands for a text without a number, so both give an empty string.
    if (value == 0 || !std::isfinite(value))
        return QString();
    const QString symbol = currencySymbol(text);
    // "₹12,00,000" is 1200000: below 1e9 and 1e7 but not 1e6, so it is divided by 1e6 and shown as
    // "₹1.2M", although the L row would fit too.
    for (const auto& unit : kRevenueUnits) {
        if (value >= unit.threshold)
            return symbol + locale_format::fixedDecimals(value / unit.threshold, 1) + QLatin1String(unit.suffix);
    }
    return symbol + locale_format::fixedDecimals(value, 0);
}

QString RevenueFormatter::toShownRevenue(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("\\d+(?:[.,]\\d+)*"));
    static const QRegularExpression bandWord(
        QStringLiteral("^(under|over|below|above|up to)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    qsizetype figures = 0;
    for (auto it = figure.globalMatch(trimmed); it.hasNext(); it.next())
        ++figures;
    // Two figures mean a range, as in "10-50 crore", and a plus sign or a leading "under" means an
    // open band; one formatted value would lose that. "1,200" counts as one figure, because the
    // pattern takes separators between digits.
    if (figures > 1 || trimmed.endsWith(u'+') || bandWord.match(trimmed).hasMatch())
        return trimmed;
    return toFormattedRevenue(text);
}

QString ReadableDateExtension::toRelativeTime(const QString& isoText, const QDateTime& now)
{
    const auto parsed = locale_format::parseIso8601(isoText);
    if (!parsed)
        return isoText;
    const QDateTime moment = app_clock::local(*parsed);
    const QDateTime current = now.isValid() ? app_clock::local(now) : app_clock::now();
    // Milliseconds, not microseconds: the parser takes years up to 999999,
    // whose distance in microseconds does not fit in 64 bits.
    const qint64 elapsedMs = moment.msecsTo(current);
    // A moment after `current` gives a negative distance and so also reads "just now".
    if (elapsedMs / 1000 < 60)
        return QStringLiteral("just now");
    if (const qint64 minutes = elapsedMs / 60'000; minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min ago");
    if (const qint64 hours = elapsedMs / 3'600'000; hours < 24)
        return QString::number(hours) + QStringLiteral(" hr ago");
    if (const qint64 days = elapsedMs / 86'400'000; days < 7)
        return QString::number(days) + QStringLiteral(" day ago");
    // From seven days on only the month is shown, with the year added when it differs from the
    // current one: "Mar", or "Mar 2024".
    const QString month = monthAbbreviation(moment.date().month());
    if (moment.date().year() != current.date().year())
        return month + u' ' + QString::number(moment.date().year()).rightJustified(4, u'0');
    return month;
}

QString ReadableDateExtension::toReadableDateLabel(const QString& isoText)
{
    const auto parsed = locale_format::parseIso8601(isoText);
    if (!parsed)
        return isoText;
    const QDate d = app_clock::local(*parsed).date();
    return QString::number(d.day()) + u' ' + monthAbbreviation(d.month()) + u' ' + QString::number(d.year());
}

QString ReadableDateExtension::toMonthDayYear(const QString& isoText)
{
    const auto parsed = locale_format::parseIso8601(isoText);
    if (!parsed)
        return isoText;
    return locale_format::format(app_clock::local(*parsed), u"MMM d, yyyy");
}

QString DateFormattingExtension::toFormattedDate(const QString& isoText)
{
    const auto parsed = locale_format::parseIso8601(isoText);
    if (!parsed)
        return isoText;
    return locale_format::format(app_clock::local(*parsed), u"dd MMM yyyy");
}

QString DateFormatting::toReadableDateFormat(const QDateTime& value)
{
    return locale_format::format(app_clock::local(value), u"dd MMM yyyy");
}

QString DurationFormattingExtension::formatDuration(std::optional<double> seconds)
{
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return QString();
    // Rounding to whole milliseconds comes before the unit is chosen, so 59.9996 becomes 60000 and
    // reads "1m 0s". 0.25 gives "250ms".
    const qint64 ms = locale_format::roundHalfAwayFromZero(*seconds, 3);
    if (ms < 1000)
        return QString::number(ms) + QStringLiteral("ms");
    if (ms >= 60'000) {
        const qint64 hours = ms / 3'600'000;
        // Whole minutes less those already counted as hours: 3725 seconds are 62 minutes, less 60,
        // so "1h 2m", with the seconds dropped.
        const qint64 minutes = ms / 60'000 - 60 * hours;
        const qint64 secs = ms / 1000 - 60 * (ms / 60'000);
        if (hours > 0)
            return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
        return QStringLiteral("%1m %2s").arg(minutes).arg(secs);
    }
    if (*seconds == std::trunc(*seconds))
        return QString::number(qint64(*seconds)) + u's';
    return locale_format::fixedDecimals(*seconds, 1) + u's';
}

QString DoubleExtension::toHHMM(double seconds)
{
    // A value that is not a number, or too large for a count of seconds,
    // reads as no time rather than failing.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // The limits are tested before the cast because converting a double outside the range of
    // `qint64` is undefined behaviour.
    const qint64 whole
        = std::isfinite(seconds) && seconds > -kLimit && seconds < kLimit ? qint64(std::trunc(seconds)) : 0;
    // Hours do not wrap at a day: 90000 seconds read "25h:00m".
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 - 60 * hours;
    return twoDigits(hours) + QStringLiteral("h:") + twoDigits(minutes) + u'm';
}

QString HourFormatter::toFormattedHour(int hour)
{
    // % keeps the sign of its left operand, so 24 is added and the remainder taken again: -1
    // becomes 23, and 25 becomes 1. `QTime` needs an hour from 0 to 23; the date only fills the
    // `QDateTime`.
    const int h = ((hour % 24) + 24) % 24;
    return locale_format::format(QDateTime(QDate(2000, 1, 1), QTime(h, 0)), u"h:mm a");
}

QString NumberFormatting::toFormattedNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    QString plain = locale_format::fixedDecimals(value, 3);
    // Zeros are cut only after a decimal point, or 100 would shrink to 1. "2.000" becomes "2." and
    // then "2".
    if (plain.contains(u'.')) {
        while (plain.endsWith(u'0'))
            plain.chop(1);
        if (plain.endsWith(u'.'))
            plain.chop(1);
    }
    // A small negative such as -0.0001 can round to zero and keep its sign. This must come after
    // the zeros are cut, when the text is down to "-0".
    if (plain == QLatin1String("-0"))
        plain = QStringLiteral("0");
    return locale_format::groupThousands(plain);
}

namespace figure {

bool isMoney(double amount)
{
    // The limit applies to the size of the amount, so negative amounts pass, unlike in `isCount`
    // and `isPercent`.
    return std::isfinite(amount) && std::abs(amount) <= kMaxMoney;
}

bool isCount(double count, double limit)
{
    // Comparing with `floor` refuses fractions such as 2.5.
    return std::isfinite(count) && count >= 0 && count <= limit && std::floor(count) == count;
}

bool isPercent(double percent)
{
    return std::isfinite(percent) && percent >= 0 && percent <= 100;
}

QString orDash(bool inRange, const QString& text)
{
    // Callers build `text` before the range is known, so it must be harmless to format a value
    // that is out of range.
    return inRange ? text : QString(kNoFigure);
}

QString countText(qint64 count)
{
    // The conversion to double serves only the range check; the digits come from the integer
    // itself.
    return orDash(isCount(double(count)), QString::number(count));
}

QString percentText(double percent)
{
    // `percent` is already on the scale of 0 to 100: 0.5 reads "0.5%", not "50.0%".
    return orDash(isPercent(percent), QString::number(percent, 'f', 1) + QLatin1Char('%'));
}

} // namespace figure
