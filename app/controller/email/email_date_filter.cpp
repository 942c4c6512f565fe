/*
 * Supplies the date filter's choices and turns a chosen value into an inclusive range of days.
 */
#include "controller/email/email_date_filter.h"

const QList<QPair<QString, QString>>& EmailDateFilterResult::presets()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<QPair<QString, QString>> rows {
        { QStringLiteral("All Time"), QStringLiteral("all") },
        { QStringLiteral("Today"), QStringLiteral("today") },
        { QStringLiteral("Yesterday"), QStringLiteral("yesterday") },
        { QStringLiteral("Last 7 Days"), QStringLiteral("7days") },
        { QStringLiteral("Last 30 Days"), QStringLiteral("30days") },
        { QStringLiteral("Custom Range"), QStringLiteral("custom") },
    };
    return rows;
}

QPair<std::optional<QDate>, std::optional<QDate>> EmailDateFilterResult::datesFor(
    const QString& preset, const QDate& today)
{
    if (preset == u"today")
        return { today, today };
    if (preset == u"yesterday")
        return { today.addDays(-1), today.addDays(-1) };
    if (preset == u"7days")
        return { today.addDays(-6), today };
    // Both ends count, hence 29 and not 30: for 30 June the range is 1 June to 30 June.
    if (preset == u"30days")
        return { today.addDays(-29), today };
    return { std::nullopt, std::nullopt };
}
