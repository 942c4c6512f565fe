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
    if (page > 1)
        return {};
    const QString q = search.toLower();
    QStringList names;
    for (const json::Object& tag : ctrl->tagSuggestions.peek()) {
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
    auto* body = filterDrawerBodyFor(
        c, [](TaskController& t) { t.clearFilterForm(); },
        [](TaskController& t) { t.lifetime().start(t.applyTaskFilters()); });
    body->setObjectName(QStringLiteral("taskFilterDrawer"));
    auto label = [](const DropdownOptionModel& o) { return o.label; };
    auto value = [](const DropdownOptionModel& o) { return o.value; };
    using Options = std::function<QString(const DropdownOptionModel&)>;
    body->addRow(new FilterTextRow(QStringLiteral("Title"), &c->filterTitleInput));
    body->addRow(FilterDynamicSingleSelectRow::create(
        QStringLiteral("Status"), c->statusOptions.peek(), &c->filterStatusValue, Options(label), Options(value)));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Tags"), &c->chosenTagNames, [](const QString& n) { return n; },
        [c](int page, QString search) -> QCoro::Task<QList<QString>> {
            QList<QString> out;
            if (c)
                out = taskFilterTagOptions(c, page, search);
            co_return out;
        },
        [](const QString& n) { return n; }));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Due Date"), &c->filterDueAfter, &c->filterDueBefore));
    body->addRow(new FilterSingleSelectRow(QStringLiteral("Reminder"),
        { QStringLiteral("none"), QStringLiteral("30m"), QStringLiteral("1h"), QStringLiteral("1d"),
            QStringLiteral("1w"), QStringLiteral("Add Task Due Time") },
        &c->filterReminderValue));
    body->addRow(FilterDynamicSingleSelectRow::create(QStringLiteral("Priority"), c->priorityOptions.peek(),
        &c->filterPriorityValue, Options(label), Options(value)));
    body->addRow(FilterDynamicSingleSelectRow::create(QStringLiteral("Task Type"), c->taskTypeOptions.peek(),
        &c->filterTaskTypeValue, Options(label), Options(value)));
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
        co_return PickerPage<json::Object>::of(co_await ctrl->fetchPartners(page, search));
    };
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Created By"), &c->filterCreatedByUsers, partnerName, partners, partnerId));
    body->addRow(new FilterMultiSelectRow<json::Object>(
        QStringLiteral("Updated By"), &c->filterUpdatedByUsers, partnerName, partners, partnerId));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Created On"), &c->filterCreatedFrom, &c->filterCreatedTo));
    body->addRow(new FilterTextRow(QStringLiteral("Notes"), &c->filterNotesInput));
    co_await showFilterDrawer(context, body);
}
