#pragma once

// The dashboard's date range, shared by every dashboard section, its popup
// and the team pages, and the periods the popup offers.

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

class DashboardDateFilter {
public:
    DashboardDateFilter() = default; // the default: no range, "Default"
    DashboardDateFilter(QString type, QDate start, QDate end, QString label);

    const QString& type() const { return m_type; }
    const QDate& start() const { return m_start; } // null when none
    const QDate& end() const { return m_end; }
    const QString& label() const { return m_label; }

    // A type and both dates.
    bool isActive() const;
    // startDate, endDate (yyyy-MM-dd), type, in this order; none while inactive.
    QList<std::pair<QString, QString>> queryParams() const;
    // `url` with the query keys joined by "?" or "&"; unchanged while inactive.
    QString withFilter(const QString& url) const;

    // yyyy-MM-dd with the year filled to four digits.
    static QString isoDay(const QDate& date);

    bool operator==(const DashboardDateFilter&) const = default;

private:
    QString m_type;
    QDate m_start;
    QDate m_end;
    QString m_label = QStringLiteral("Default");
};

// The periods of the date filter popup.
namespace dashboard_periods {

struct Period {
    QDate start;
    QDate end;
    QString label;
    bool operator==(const Period&) const = default;
};

enum class Mode { Weekly, Monthly, Annual, Custom };

// "05" of 5; more digits stay.
QString two(int n);
// 2025-03-05 and 05/03/2025; the year as it is.
QString fmtIso(const QDate& date);
QString fmtDmy(const QDate& date);

// The weeks of the date's month, from its 1st in steps of seven days, the
// last one cut at the month's end: "Week 5 (29-31)".
QList<Period> weeksOf(const QDate& date);
// The twelve months of the year, "Mar 2025".
QList<Period> monthsOf(int year);
// The twelve years from year − 6 to year + 5.
QList<Period> yearsAround(int year);
// The cursor moved by `step` views: a month (weekly), a year (monthly) or
// twelve years (annual); a custom view keeps it.
QDate stepCursor(Mode mode, const QDate& cursor, int step);
// The mode a filter of this type opens in: "week", "month", "year",
// "custom"; anything else weekly.
Mode modeOf(const QString& type);
// The filter of a period chosen in `mode` (not Custom), or of the custom range.
DashboardDateFilter filterOf(Mode mode, const Period& period);
DashboardDateFilter customFilter(const QDate& from, const QDate& to);

} // namespace dashboard_periods
