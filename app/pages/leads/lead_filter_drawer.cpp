/*
 * Builds the column of filter rows and binds each one to a field of LeadsController's `filters`,
 * so the controller and not the drawer holds the chosen values. Rows with fixed options are made
 * once; those for stages, countries and call remarks sit in a wrapper that makes them anew when
 * the controller's options change. The two sliders go through a bridge object, because they work
 * on another value type than the controller's fields. With no controller registered the body is
 * returned without rows.
 */
#include "pages/leads/lead_filter_drawer.h"

#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "core/observable.h"
#include "core/service_locator.h"

#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace lead_filter {

// The slider's own number format with a dollar sign in front, so a value it writes as 250K reads
// $250K.
QString revenueLabel(double value)
{
    return QStringLiteral("$") + FilterRangeSliderRow::defaultFormat(value);
}

} // namespace lead_filter

namespace {

// The slider rows hold a RangeValues; the controller a pair. This keeps the
// two in step both ways for as long as the drawer's body lives.
class LeadRangeBridge : public QObject {
public:
    // Reads `range` without a test, so it must be called while the owner is alive. The start value
    // is copied before either subscription exists, so that creating the bridge writes nothing back
    // to the controller's filter.
    LeadRangeBridge(core::Rx<QPair<double, double>>* range, QPointer<QObject> owner, QObject* parent)
        : QObject(parent)
        , m_range(range)
        , m_owner(std::move(owner))
    {
        values = RangeValues { range->peek().first, range->peek().second };
        // Carries changes made on the controller's side, such as a reset of the filters, to the
        // slider.
        core::onChange(range->notifier(), m_lifetime, [this] {
            if (m_owner)
                values = RangeValues { m_range->peek().first, m_range->peek().second };
        });
        // The other direction: a moved slider handle ends up in the controller's pair.
        core::onChange(values.notifier(), m_lifetime, [this] {
            if (m_owner)
                *m_range = QPair<double, double>(values.peek().start, values.peek().end);
        });
    }

    core::Rx<RangeValues> values;

private:
    // Points into the object that `m_owner` tracks and is valid no longer than that object, which
    // is why both handlers test `m_owner` before they touch it.
    core::Rx<QPair<double, double>>* m_range;
    QPointer<QObject> m_owner;
    core::Lifetime m_lifetime { this };
};

// A place in the drawer's column whose row is built again when its options change.
class LeadRebuiltRow : public QWidget {
public:
    LeadRebuiltRow(core::RxNotifier* changes, std::function<QWidget*()> build, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_build(std::move(build))
    {
        // rebuild() adds to layout(), so the column layout has to exist before the first call.
        // That first call shows a row at once, with whatever options are there already.
        box::column(this, { 0, 0, 0, 0 });
        rebuild();
        core::onChange(changes, m_lifetime, [this] { rebuild(); });
    }

private:
    void rebuild()
    {
        // deleteLater() keeps the old row alive until control is back in the event loop, so code
        // of that row still on the call stack can finish. The new row comes without a parent and
        // gets this widget as one from addWidget().
        if (m_row)
            m_row->deleteLater();
        m_row = m_build();
        layout()->addWidget(m_row);
    }

    std::function<QWidget*()> m_build;
    // Turns null if the row is destroyed by other means, so rebuild() does not call into a deleted
    // widget.
    QPointer<QWidget> m_row;
    core::Lifetime m_lifetime { this };
};

} // namespace

FilterDrawerBody* createLeadFilterBody()
{
    LeadsController* ctrl = core::isRegistered<LeadsController>() ? core::find<LeadsController>() : nullptr;
    QPointer<LeadsController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c, [](LeadsController& l) { l.clearLeadFilter(); },
        [](LeadsController& l) { QCoro::connect(l.applyLeadFilters(), &l, [] {}); });
    if (!ctrl)
        return body;
    // A reference into the controller, not a copy: the rows get the addresses of its fields, so an
    // edit is in the controller before "Apply" runs applyLeadFilters().
    LeadFilterState& f = ctrl->filters;

    body->addRow(new FilterTextRow(QStringLiteral("Lead Name"), &f.nameFilter));
    body->addRow(new FilterCsvMultiSelectRow(QStringLiteral("Company"),
        { QStringLiteral("Google"), QStringLiteral("Microsoft"), QStringLiteral("Kestrum"), QStringLiteral("Apple"),
            QStringLiteral("Meta"), QStringLiteral("Amazon") },
        &f.companyFilter));
    body->addRow(new FilterTextRow(QStringLiteral("Product Tag"), &f.tagsFilter));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Assignment Status"),
        { QStringLiteral("Assigned"), QStringLiteral("UnAssigned") }, &f.assignmentStatus));
    // The choice lives in `leadStageFilter` and not in the row, so it survives the rebuild when
    // the stages change. The row shows an option's label and stores its value.
    body->addRow(new LeadRebuiltRow(ctrl->leadStages.notifier(), [c, &f]() -> QWidget* {
        const QList<DropdownOptionModel> stages = c ? c->leadStages.peek() : QList<DropdownOptionModel>();
        return FilterDynamicSingleSelectRow::create<DropdownOptionModel>(
            QStringLiteral("Lead Stage"), stages, &f.leadStageFilter,
            [](const DropdownOptionModel& o) { return o.label; }, [](const DropdownOptionModel& o) { return o.value; });
    }));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &f.emailFilter));
    body->addRow(new LeadRebuiltRow(ctrl->countries.notifier(), [c, &f]() -> QWidget* {
        return new FilterCsvMultiSelectRow(
            QStringLiteral("Country"), c ? c->countries.peek() : QStringList(), &f.countryFilter);
    }));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Created On"), &f.createdAfter, &f.createdBefore));
    body->addRow(new FilterTextRow(QStringLiteral("Designation"), &f.designationFilter));
    body->addRow(new FilterTextRow(QStringLiteral("Industry"), &f.industryFilter));
    body->addRow(new FilterCsvMultiSelectRow(QStringLiteral("State"),
        { QStringLiteral("California"), QStringLiteral("Texas"), QStringLiteral("New York"),
            QStringLiteral("Karnataka"), QStringLiteral("Maharashtra"), QStringLiteral("Delhi"),
            QStringLiteral("Uttar Pradesh") },
        &f.stateFilter));
    QStringList statusCodes;
    for (const auto& [code, label] : LeadsController::leadStatuses())
        statusCodes << code;
    // The filter holds status codes and the function supplies the text for each; a code missing
    // from leadStatuses() is shown as it is. Inside that function `c` is a status code, not the
    // controller.
    body->addRow(new FilterCsvMultiSelectRow(
        QStringLiteral("Lead Status"), statusCodes, &f.leadStatusFilter, [](const QString& code) {
            for (const auto& [c, label] : LeadsController::leadStatuses())
                if (c == code)
                    return label;
            return code;
        }));
    body->addRow(new LeadRebuiltRow(ctrl->leadCallRemarks.notifier(), [c, &f]() -> QWidget* {
        QStringList values;
        QHash<QString, QString> labels;
        for (const DropdownOptionModel& o : c ? c->leadCallRemarks.peek() : QList<DropdownOptionModel>()) {
            // The first label of a value wins: the options 1 "Busy", 2 "Sold", 1 "Engaged" give
            // the entries 1 and 2, with 1 shown as "Busy".
            if (labels.contains(o.value))
                continue;
            values << o.value;
            labels.insert(o.value, o.label);
        }
        // The labels are captured by copy, since the row uses them after this function has
        // returned; a value without a label is shown as itself.
        return new FilterCsvMultiSelectRow(QStringLiteral("Call Remark"), values, &f.callRemarkFilter,
            [labels](const QString& v) { return labels.value(v, v); });
    }));
    // The slider row is handed only a pointer to the bridge's `values`, so the bridge is made a
    // child of the body to live as long as the drawer's content does.
    auto* employees = new LeadRangeBridge(&f.employeesRange, QPointer<QObject>(c.data()), body);
    body->addRow(new FilterRangeSliderRow(
        QStringLiteral("Employees"), &employees->values, 0, LeadFilterState::kEmployeesMax, 100));
    auto* revenue = new LeadRangeBridge(&f.revenueRange, QPointer<QObject>(c.data()), body);
    body->addRow(new FilterRangeSliderRow(
        QStringLiteral("Revenue"), &revenue->values, 0, LeadFilterState::kRevenueMax, 100, &lead_filter::revenueLabel));
    return body;
}

QCoro::Task<> showLeadFilterDrawerDesktop(QWidget* context)
{
    // A new body for each opening, so its rows start from the filter values the controller holds
    // at that moment.
    co_await showFilterDrawer(context, createLeadFilterBody());
}
