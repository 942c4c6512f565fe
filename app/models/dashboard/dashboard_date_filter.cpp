/*
 * Holds a chosen period and turns it into query parameters, and computes the periods there are to
 * choose from. `stepCursor` moves the day being looked at, `weeksOf`, `monthsOf` and `yearsAround`
 * list the periods near it, and `filterOf` or `customFilter` makes the filter that `withFilter`
 * adds to an address. The label is for display and is not sent.
 */
#include "models/dashboard/dashboard_date_filter.h"

#include "utils/query_encoder.h"
#include "utils/text_table.h"

#include <algorithm>

DashboardDateFilter::DashboardDateFilter(QString type, QDate start, QDate end, QString label)
    : m_type(std::move(type))
    , m_start(start)
    , m_end(end)
    , m_label(std::move(label))
{
}

bool DashboardDateFilter::isActive() const
{
    return !m_type.isEmpty() && m_start.isValid() && m_end.isValid();
}

// Pads the year to four digits, unlike `fmtIso`: the year 987 gives "0987" here and "987" there.
QString DashboardDateFilter::isoDay(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QList<std::pair<QString, QString>> DashboardDateFilter::queryParams() const
{
    if (!isActive())
        return {};
    return { { QStringLiteral("startDate"), isoDay(m_start) }, { QStringLiteral("endDate"), isoDay(m_end) },
        { QStringLiteral("type"), m_type } };
}

// An inactive filter returns the address unchanged. An address that already has a query is
// continued: "/a/?page=2" becomes "/a/?page=2&startDate=...".
QString DashboardDateFilter::withFilter(const QString& url) const
{
    const auto params = queryParams();
    if (params.isEmpty())
        return url;
    QString out = url + (url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'));
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (i)
            out += QLatin1Char('&');
        out += params[i].first + QLatin1Char('=') + query::encodeComponent(params[i].second);
    }
    return out;
}

namespace dashboard_periods {

QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString fmtIso(const QDate& date)
{
    return QString::number(date.year()) + QLatin1Char('-') + two(date.month()) + QLatin1Char('-') + two(date.day());
}

QString fmtDmy(const QDate& date)
{
    return two(date.day()) + QLatin1Char('/') + two(date.month()) + QLatin1Char('/') + QString::number(date.year());
}

// Weeks are counted from the 1st, not from a weekday, and the last is cut at the month's end: 31
// days give five, ending in "Week 5 (29-31)", and 28 days give four. `date` must be valid, as the
// loop ends only when `start` passes `last`.
QList<Period> weeksOf(const QDate& date)
{
    const QDate first(date.year(), date.month(), 1);
    const QDate last(date.year(), date.month(), date.daysInMonth());
    QList<Period> weeks;
    int n = 1;
    for (QDate start = first; start <= last; ++n) {
        const QDate end = std::min(start.addDays(6), last);
        weeks.append({ start, end, QStringLiteral("Week %1 (%2-%3)").arg(n).arg(two(start.day()), two(end.day())) });
        start = end.addDays(1);
    }
    return weeks;
}

QList<Period> monthsOf(int year)
{
    static const char* const names[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    QList<Period> months;
    for (int m = 1; m <= 12; ++m) {
        const QDate start(year, m, 1);
        months.append({ start, QDate(year, m, start.daysInMonth()),
            QString::fromLatin1(names[m - 1]) + QLatin1Char(' ') + QString::number(year) });
    }
    return months;
}

// Twelve years, six before and five after: 2024 gives 2018 to 2029.
QList<Period> yearsAround(int year)
{
    QList<Period> years;
    for (int y = year - 6; y <= year + 5; ++y)
        years.append({ QDate(y, 1, 1), QDate(y, 12, 31), QString::number(y) });
    return years;
}

QDate stepCursor(Mode mode, const QDate& cursor, int step)
{
    switch (mode) {
    case Mode::Weekly:
        // Going to the 1st before stepping keeps the 31st from being clipped in a shorter month.
        return QDate(cursor.year(), cursor.month(), 1).addMonths(step);
    case Mode::Monthly:
        return QDate(cursor.year() + step, cursor.month(), 1);
    case Mode::Annual:
        // A step equals the length of `yearsAround`, so pages meet without overlap: from 2024 to
        // 2036 the list goes on at 2030.
        return QDate(cursor.year() + 12 * step, 1, 1);
    case Mode::Custom:
        break;
    }
    return cursor;
}

// Any type not listed, "week" and an empty one included, reads as weekly.
Mode modeOf(const QString& type)
{
    return valueFor(
        type, { { u"month", Mode::Monthly }, { u"year", Mode::Annual }, { u"custom", Mode::Custom } }, Mode::Weekly);
}

// Custom would come out as "week" here; free ranges go through `customFilter`.
DashboardDateFilter filterOf(Mode mode, const Period& period)
{
    const QString type = mode == Mode::Monthly ? QStringLiteral("month")
        : mode == Mode::Annual                 ? QStringLiteral("year")
                                               : QStringLiteral("week");
    return DashboardDateFilter(type, period.start, period.end, period.label);
}

DashboardDateFilter customFilter(const QDate& from, const QDate& to)
{
    return DashboardDateFilter(QStringLiteral("custom"), from, to, fmtDmy(from) + QStringLiteral(" – ") + fmtDmy(to));
}

} // namespace dashboard_periods
