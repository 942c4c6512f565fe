/*
 * Builds the "From" and "To" fields of a custom date range and runs the date picker behind them. A
 * click passes from the field to pick, which opens the picker on the pressed end and later writes
 * the chosen day back through a pointer before changed runs. The two days stay in the caller's
 * storage, so they have to live as long as owner does.
 */
#include "pages/shared/performance/dashboard_date_range.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "pages/shared/performance/dashboard_date_filter_popup.h"
#include "utils/app_clock.h"

#include <QHBoxLayout>
#include <QPointer>

#include <QCoroTask>

namespace date_range {

void addFields(QHBoxLayout* row, const std::optional<QDate>& from, const std::optional<QDate>& to,
    const QString& fromName, const QString& toName, const std::function<void(bool from)>& pick, QWidget* parent)
{
    for (bool isFrom : { true, false })
        row->addWidget(dashboardDateField(
            isFrom ? QStringLiteral("From") : QStringLiteral("To"), isFrom ? from : to,
            [pick, isFrom] { pick(isFrom); }, isFrom ? fromName : toName, parent));
}

void pickDay(QObject* context, const std::optional<QDate>& current, std::function<void(QDate)> picked)
{
    auto task = showAppDatePicker(QDate(2000, 1, 1), current.value_or(app_clock::today()), QDate(2100, 1, 1));
    QCoro::connect(std::move(task), context, [picked = std::move(picked)](std::optional<QDate> day) {
        // An empty result skips the callback, so the earlier day stays.
        if (day)
            picked(*day);
    });
}

void addPickedFields(QHBoxLayout* row, std::optional<QDate>& from, std::optional<QDate>& to, const QString& fromName,
    const QString& toName, QObject* owner, std::function<void()> changed, QWidget* parent)
{
    QPointer<QObject> guard(owner);
    // Addresses are kept, not copies, so a second click opens the picker on the day chosen by the
    // first.
    std::optional<QDate>* fromDay = &from;
    std::optional<QDate>* toDay = &to;
    const auto pick = [guard, fromDay, toDay, changed = std::move(changed)](bool isFrom) {
        if (!guard)
            return;
        std::optional<QDate>* end = isFrom ? fromDay : toDay;
        // The guard is tested again when the day arrives, because owner can go away while the
        // picker is open and end would then point at dead storage.
        pickDay(guard, *end, [guard, end, changed](QDate day) {
            if (!guard)
                return;
            *end = day;
            changed();
        });
    };
    addFields(row, from, to, fromName, toName, pick, parent);
}

} // namespace date_range
