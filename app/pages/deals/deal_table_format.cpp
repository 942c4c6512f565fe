/*
 * Formats deal amounts and ISO date texts for display. date and dateTime both parse through
 * dealLocalTime and share dealDayText, and closingDay reworks the result of date. Text that cannot
 * be parsed comes back unchanged.
 */
#include "pages/deals/deal_table_format.h"

#include "pages/shared/records/contact_table_format.h"
#include "utils/app_clock.h"

#include <QDateTime>

namespace {

// A date without a time is the day itself (no zone shift); a date-time is
// turned into local time.
std::optional<QDateTime> dealLocalTime(const QString& iso)
{
    const QString t = iso.trimmed();
    // Ten characters is the length of yyyy-MM-dd; such a text is never tried as a date-time.
    if (t.size() == 10) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (day.isValid())
            return QDateTime(day, QTime(0, 0));
        return std::nullopt;
    }
    const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return app_clock::local(at);
}

QString dealDayText(const QDate& d)
{
    return QStringLiteral("%1 %2, %3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(contact_format::monthName(d.month()))
        .arg(d.year());
}

} // namespace

namespace deal_format {

QString amount(std::optional<qint64> value)
{
    if (!value)
        return QStringLiteral("—");
    const qint64 v = *value;
    // The magnitude as unsigned, so the lowest qint64 has one too.
    const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
    const QString digits = QString::number(magnitude);
    QString grouped;
    const qsizetype n = digits.size();
    if (n <= 3) {
        grouped = digits;
    } else {
        grouped = digits.right(3);
        qsizetype end = n - 3;
        while (end > 0) {
            // Steps left two digits at a time, and the max lets the last group be a single digit:
            // 123456 gives "456", then "23,456", then "1,23,456".
            const qsizetype start = std::max<qsizetype>(0, end - 2);
            grouped.prepend(digits.mid(start, end - start) + QLatin1Char(','));
            end = start;
        }
    }
    return (v < 0 ? QStringLiteral("-$ ") : QStringLiteral("$ ")) + grouped;
}

QString date(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return QStringLiteral("—");
    const std::optional<QDateTime> at = dealLocalTime(iso);
    return at ? dealDayText(at->date()) : iso;
}

QString dateTime(const QString& iso)
{
    if (iso.trimmed().isEmpty())
        return QStringLiteral("—");
    const std::optional<QDateTime> at = dealLocalTime(iso);
    if (!at)
        return iso;
    // A text with a day only shows midnight: "2025-03-05" gives "05 Mar, 2025, 00:00".
    return dealDayText(at->date()) + QStringLiteral(", ") + at->time().toString(QStringLiteral("HH:mm"));
}

QString closingDay(const QString& iso)
{
    const QString t = iso.trimmed();
    if (t.isEmpty())
        return {};
    const QString shown = date(t);
    // An unchanged text means date could not read it, so its own commas are kept; otherwise "05
    // Mar, 2025" becomes "05 Mar 2025".
    return shown == t ? t : QString(shown).remove(QLatin1Char(','));
}

} // namespace deal_format
