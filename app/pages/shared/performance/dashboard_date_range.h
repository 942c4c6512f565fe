#pragma once

// The custom range of the dashboard's and the team pages' date filters:
// its "From" and "To" fields and the date picker behind them.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QObject;
class QWidget;

namespace date_range {

// Adds the "From" and "To" fields (`dashboardDateField`, named `fromName`
// and `toName`) to `row`; a click on one runs `pick` with whether it is "From".
void addFields(QHBoxLayout* row, const std::optional<QDate>& from, const std::optional<QDate>& to,
    const QString& fromName, const QString& toName, const std::function<void(bool from)>& pick, QWidget* parent);

// Opens the date picker (2000 to 2100) on `current`, else on today; the
// day chosen reaches `picked` while `context` lives.
void pickDay(QObject* context, const std::optional<QDate>& current, std::function<void(QDate)> picked);

// The fields of `addFields` on the days `owner` holds: a click on one opens
// the picker on its day, and the day chosen becomes it, then `changed` runs
// (while `owner` lives).
void addPickedFields(QHBoxLayout* row, std::optional<QDate>& from, std::optional<QDate>& to, const QString& fromName,
    const QString& toName, QObject* owner, std::function<void()> changed, QWidget* parent);

} // namespace date_range
