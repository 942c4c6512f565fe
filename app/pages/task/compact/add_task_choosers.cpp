/*
 * Lets the user link records to a task in two steps: a sheet to pick the kind of record, then a
 * searchable picker that loads its pages from the controller's form and gives the confirmed ids
 * back to it. The controller is held by QPointer, since it may be deleted while a sheet is open.
 */
#include "pages/task/compact/add_task_choosers.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "controller/task_controller.h"

#include <QPointer>

namespace add_task_choosers {

namespace {

struct ChooserKind {
    const char* row; // the kind sheet's row
    const char* title;
    const char* hint;
};
// Indexed by AssociateWith::Kind, so the rows must stand in the order of that enum.
constexpr ChooserKind kChooserKinds[AssociateWith::KindCount] = {
    { "Contacts", "Associate Contacts", "Search contacts..." },
    { "Leads", "Associate Leads", "Search leads..." },
    { "Deals", "Associate Deals", "Search deals..." },
    { "Teams", "Associate Teams", "Search teams..." },
    { "Partners", "Associate Partners", "Search partners..." },
};

// Gives 0 when the id is missing or not a signed integer; a string such as "17" also gives 0.
qint64 chooserRecordId(const json::Object& record)
{
    const json::Value* id = record.if_contains("id");
    return id && id->is_int64() ? id->as_int64() : 0;
}

} // namespace

QCoro::Task<> showAssociatedChooser(TaskController* ctrl)
{
    QPointer<TaskController> c(ctrl);
    QList<int> kinds;
    for (int k = 0; k < AssociateWith::KindCount; ++k)
        kinds.append(k);
    // Named locals only: GCC 12 destroys some temporaries of a co_await expression twice.
    std::function<QString(const int&)> labelOf = [](const int& k) { return QString::fromLatin1(kChooserKinds[k].row); };
    QString title = QStringLiteral("Associated With");
    const std::optional<int> kind
        = co_await CustomBottomSheet::showSingle<int>(std::move(labelOf), std::move(kinds), std::move(title));
    // Ends here when the controller went away during the wait or no kind was chosen.
    if (!c || !kind)
        co_return;
    co_await showKindPicker(c, *kind);
}

// Needs a live controller and a kind from 0 to KindCount - 1, as both are used before the first
// wait.
QCoro::Task<> showKindPicker(TaskController* ctrl, int kind)
{
    QPointer<TaskController> c(ctrl);
    const auto k = AssociateWith::Kind(kind);
    UnifiedPickerOptions<json::Object> options;
    options.searchHint = QString::fromLatin1(kChooserKinds[kind].hint);
    options.initialSelectedIds = c->form.linkedIds[k].peek();
    std::function<QString(const json::Object&)> labelOf
        = [k](const json::Object& r) { return TaskForm::linkDisplayName(k, r); };
    std::function<QCoro::Task<PickerPage<json::Object>>(qint64, QString)> fetchPage
        = [c, k](qint64 page, QString search) -> QCoro::Task<PickerPage<json::Object>> {
        PickerPage<json::Object> out;
        // A controller that is gone gives an empty page, while a failed load gives a page with its
        // error, so the two can be told apart.
        if (!c)
            co_return out;
        const TaskLinkAnswer answer = co_await c->form.loadLinkChoices(k, int(page), std::move(search));
        if (answer.outcome == TaskLinkAnswer::Failed)
            co_return PickerPage<json::Object>::failed(answer.error);
        out.rows = answer.rows;
        co_return out;
    };
    std::function<qint64(const json::Object&)> idOf = &chooserRecordId;
    std::function<QCoro::Task<PickerOutcome>(QList<qint64>)> onConfirm
        = [c, k](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
        if (c)
            c->form.confirmLinkChoices(k, ids);
        co_return std::nullopt;
    };
    QString title = QString::fromLatin1(kChooserKinds[kind].title);
    co_await UnifiedPickerBottomSheet::show<json::Object>(std::move(labelOf), std::move(fetchPage), std::move(idOf),
        true, std::move(onConfirm), std::move(title), std::move(options));
}

} // namespace add_task_choosers
