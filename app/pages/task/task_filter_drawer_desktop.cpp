/*
 * Builds the filter drawer of the task list and waits on it as a coroutine. Each row is handed the
 * address of an observable inside the task controller, so the drawer keeps no copy of the filter
 * to write back. Choice lists come from the controller's options, while the people pickers load
 * theirs page by page. The controller is held through a QPointer, since pickers can ask for data
 * long after the rows were built.
 */
#include "pages/task/task_filter_drawer_desktop.h"

#include "common_widgets/desktop/filter_drawer.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/task_controller.h"
#include "core/service_locator.h"

#include <QPointer>

QStringList taskFilterTagOptions(const TaskController* ctrl, int page, const QString& search)
{
    // The full list is already in memory and goes out as page 1, so later pages are empty;
    // otherwise a picker that loads on would get the same names again.
    if (page > 1)
        return {};
    // Matching ignores case and looks anywhere in the name: "UR" finds "Urgent". An empty search
    // keeps every tag that has a name.
    const QString q = search.toLower();
    QStringList names;
    for (const json::Object& tag : ctrl->options.tagSuggestions.peek()) {
        const json::Value* v = tag.if_contains("tag_name");
        const QString name = v ? json::displayText(*v) : QString();
        if (!name.isEmpty() && (q.isEmpty() || name.toLower().contains(q)))
            names.append(name);
    }
    return names;
}

QCoro::Task<> showTaskFilterDrawerDesktop(QWidget* context)
{
    QPointer<TaskController> c(core::find<TaskController>());
    if (!c)
        co_return;
    // Clearing happens at once, but applying is a coroutine, so it is started on the controller's
    // lifetime and does not depend on the drawer staying open.
    auto* body = filterDrawerBodyFor(
        c, [](TaskController& t) { t.filters.clearFilterForm(); },
        [](TaskController& t) { t.lifetime().start(t.filters.applyTaskFilters()); });
    body->setObjectName(QStringLiteral("taskFilterDrawer"));
    auto label = [](const DropdownOptionModel& o) { return o.label; };
    auto value = [](const DropdownOptionModel& o) { return o.value; };
    using Options = std::function<QString(const DropdownOptionModel&)>;
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &c->filters.filterTitleInput));
    body->addRow(FilterDynamicSingleSelectRow::create(QStringLiteral("Status"), c->options.statusOptions.peek(),
        &c->filters.filterStatusValue, Options(label), Options(value)));
    // A tag is just its name here, so the same string serves as label and as key. The loader has
    // no suspension point, so it can use the closure's own pointer.
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Tags"), &c->options.chosenTagNames, [](const QString& n) { return n; },
        [c](int page, QString search) -> QCoro::Task<QList<QString>> {
            QList<QString> out;
            if (c)
                out = taskFilterTagOptions(c, page, search);
            co_return out;
        },
        [](const QString& n) { return n; }));
    body->addRow(new FilterDateTimeRangeRow(
        QStringLiteral("Due Date"), &c->filters.filterDueAfter, &c->filters.filterDueBefore));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Reminder"),
        { QStringLiteral("none"), QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("1d"),
            QStringLiteral("1w"), QStringLiteral("Add Task Due Time") },
        &c->filters.filterReminderValue));
    body->addRow(FilterDynamicSingleSelectRow::create(QStringLiteral("Priority"), c->options.priorityOptions.peek(),
        &c->filters.filterPriorityValue, Options(label), Options(value)));
    body->addRow(FilterDynamicSingleSelectRow::create(QStringLiteral("Task Type"), c->options.taskTypeOptions.peek(),
        &c->filters.filterTaskTypeValue, Options(label), Options(value)));
    // The name sits in a nested "user" object while the id is read from the outer record. A record
    // without that object gives an empty label instead of failing.
    auto partnerName = [](const json::Object& o) {
        const json::Value* user = o.if_contains("user");
        if (!user || !user->is_object())
            return QString();
        const json::Value* name = user->as_object().if_contains("name");
        return name ? json::displayText(*name) : QString();
    };
    auto partnerId = [](const json::Object& o) {
        const json::Value* id = o.if_contains("id");
        return id ? json::displayText(*id) : QString();
    };
    auto partners = [c](int page, QString search) -> QCoro::Task<PickerPage<json::Object>> {
        // The frame keeps its own copy: the closure may go while the page loads.
        const QPointer<TaskController> ctrl = c;
        if (!ctrl)
            co_return PickerPage<json::Object>();
        co_return PickerPage<json::Object>::of(co_await ctrl->options.fetchPartners(page, search));
    };
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Created By"), &c->filters.filterCreatedByUsers, partnerName, partners, partnerId));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Updated By"), &c->filters.filterUpdatedByUsers, partnerName, partners, partnerId));
    body->addRow(new FilterDateTimeRangeRow(
        QStringLiteral("Created On"), &c->filters.filterCreatedFrom, &c->filters.filterCreatedTo));
    body->addRow(new FilterTextRow(QStringLiteral("Notes"), &c->filters.filterNotesInput));
    co_await showFilterDrawer(context, body);
}
