#pragma once

// Formatters that turn raw server values (money texts as users typed them,
// ISO-8601 date-time texts, numbers of seconds, hours of the day, counts)
// into the short texts the screens print. Pure: no state, no exception; a
// date text that does not parse comes back unchanged. English only.

#include <QDateTime>
#include <QString>

#include <optional>

namespace RevenueFormatter {
// "₹2.5M", "$2.0M", "€300"; the empty text for a zero or digit-less amount.
// Units: B (1e9), Cr (1e7), L (1e5), M (1e6), K (1e3) -- crore is tested
// before million and lakh before thousand, as the product has always shown.
QString toFormattedRevenue(const QString& text);
// A revenue as a list shows it: one amount formatted as above, a band
// ("$1M-$5M", "50M+", "Under 1M") or a text without an amount as it stands.
QString toShownRevenue(const QString& text);
// The first of ₹/inr, $/usd, €/eur, £/gbp found in the text; "₹" by default.
QString currencySymbol(const QString& text);
// The first number of the text times its unit word ("2 lakh" = 200000);
// never negative; 0 without digits.
double toRevenueValue(const QString& text);
} // namespace RevenueFormatter

namespace ReadableDateExtension {
// "just now", "5 min ago", "3 hr ago", "2 day ago", then "Mar" (this year)
// or "Mar 2024". `now` is for tests; the default is the current local time.
QString toRelativeTime(const QString& isoText, const QDateTime& now = {});
// "5 Mar 2024", local time.
QString toReadableDateLabel(const QString& isoText);
// "Mar 5, 2024", local time.
QString toMonthDayYear(const QString& isoText);
} // namespace ReadableDateExtension

namespace DateFormattingExtension {
// "05 Mar 2024" of the text's local day.
QString toFormattedDate(const QString& isoText);
} // namespace DateFormattingExtension

namespace DateFormatting {
// "05 Mar 2024" of the value's local day.
QString toReadableDateFormat(const QDateTime& value);
} // namespace DateFormatting

namespace DurationFormattingExtension {
// "250ms", "5s", "5.3s", "2m 5s", "1h 2m"; empty for none, zero or less.
QString formatDuration(std::optional<double> seconds);
} // namespace DurationFormattingExtension

namespace DoubleExtension {
// "01h:05m"; the seconds left over are dropped.
QString toHHMM(double seconds);
} // namespace DoubleExtension

namespace HourFormatter {
// "12:00 AM", "9:00 AM", "1:00 PM"; 24 and more roll into the next day.
QString toFormattedHour(int hour);
} // namespace HourFormatter

namespace NumberFormatting {
// "1,234,567.891": grouped in threes, at most three decimals, none when whole.
QString toFormattedNumber(double value);
} // namespace NumberFormatting

// Figures from outside are checked against what their field can mean before
// they are shown: a sum of 1e308 dollars or a count past every company on
// earth is no figure, and is shown as `kNoFigure` ("—") in its place.
namespace figure {
inline constexpr QChar kNoFigure { 0x2014 };
// The largest amount of money a figure can be, in any currency (a thousand
// trillion), and the largest count (a thousand billion).
inline constexpr double kMaxMoney = 1e15;
inline constexpr double kMaxCount = 1e12;
// Finite and at most kMaxMoney either way.
bool isMoney(double amount);
// Finite, whole, 0 or more and at most `limit`.
bool isCount(double count, double limit = kMaxCount);
// Finite and between 0 and 100.
bool isPercent(double percent);
// `text` when `inRange`, else "—".
QString orDash(bool inRange, const QString& text);
// A count as digits ("—" for one that is no count: a missing figure reads as -1);
// a percentage with one decimal and "%" ("—" outside 0 to 100, NaN included).
QString countText(qint64 count);
QString percentText(double percent);
} // namespace figure
