#pragma once

// Dates and numbers for display, always in English (the system locale is
// never consulted): English month names, AM/PM markers, comma thousands
// separators and a point as decimal mark. Patterns are written in the usual
// field letters ("MMM d, yyyy", "h:mm a", "EEE") and translated once here to
// Qt's letters. Rounding is our own: halves go away from zero on the decimal
// value as written (the shortest text that reads back as the same double),
// never printf's round-half-even on the binary value.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>
#include <string_view>

namespace locale_format {

// English (United States), the one locale of every display text.
const QLocale& english();

// "h:mm a" -> "h:mm AP", "EEE, MMM d" -> "ddd, MMM d", "y" -> "yyyy".
// Quoted literals ('T') pass through unchanged.
QString qtPattern(QStringView pattern);

// Formats in the value's own zone (no conversion).
QString format(const QDateTime& value, QStringView pattern);
QString format(QDate value, QStringView pattern);

// A short form of a day that leaves its year out ("MMM d, HH:mm", "d MMM",
// "MMM dd", "MM-dd"): `value` formatted with it, its year put in where the
// form would write one ("Dec 14, 2026, 14:13", "14 Dec 2026", "2026-12-14")
// when the day is not in the current year of app_clock, so that a day of
// last year (or of a year ahead) is never read as one of this year. In the
// value's own zone, as `format`.
QString formatShort(const QDateTime& value, QStringView pattern);
QString formatShort(QDate value, QStringView pattern);
// `pattern` with the year put in after its day and month: "MMM d" gives
// "MMM d, yyyy", "d MMM" gives "d MMM yyyy", "MM-dd" gives "yyyy-MM-dd"; a
// pattern without such a day is returned as it is.
QString withYear(QStringView pattern);

// ISO-8601 date or date-time: "2025-03-04", "2025-03-04 09:05",
// "2025-03-04T09:05:00.123Z", "20250304T090500+0530". A value with "Z" or an
// offset is that moment, returned in UTC; a value without one is local time.
// Dates and times that do not exist (31 February, 25:00) do not parse.
std::optional<QDateTime> parseIso8601(const QString& text);
// The same, a value without a zone made in the system's zone (Qt::TimeZone:
// the same date, time and moment as the local time, unless the wall time
// does not exist there, when it is local time as above). Asking the C
// library for local time checks the zone's file each time; a list page
// whose dates are only shown and compared reads its rows this way.
std::optional<QDateTime> parseIso8601InSystemZone(const QString& text);
// The same for a text's UTF-8 as sent, its leading and trailing blanks left
// out (as QString::trimmed does): an ASCII text is read where it lies,
// without being decoded, any other decoded and read as above.
std::optional<QDateTime> parseTrimmedIso8601InSystemZone(std::string_view utf8);

// `value` times 10^shift, rounded to `decimals` places with halves away from
// zero, as plain digits ("-12.50"; no grouping). Infinite and NaN values give
// "Infinity", "-Infinity" and "NaN".
QString fixedDecimals(double value, int decimals, int shift = 0);
// The same, rounded to a whole number.
qint64 roundHalfAwayFromZero(double value, int shift = 0);

// Puts commas between groups of three in the whole part of "1234567.5".
QString groupThousands(const QString& plainNumber);

} // namespace locale_format
