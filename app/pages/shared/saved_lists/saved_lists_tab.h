#pragma once

// Binds a workspace tab of an area's saved lists to the area's list
// controller: the tab shows and asks the controller's `lists` record list,
// searches through `onSearchChanged` and deletes the lists the page asks
// for (the chosen ones, or a row's own) through `deleteRows`, telling the outcome in `deleted`'s words (none:
// the controller tells it itself). With `loadWhenOpened`, each opening of
// the tab drops a load another tab left half-way and loads the first page.

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "controller/list/bulk_action.h"
#include "pages/shared/lists/held_rows_tab.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace saved_lists {

// The tab of an area's saved lists, its rows held whole, in the words of
// `noun` ("company"): "Company List", "No company lists yet", "No company
// lists on this page", "company list(s)".
inline DtWorkspacePage::Tab tab(DtFrozenTableShell* table, DtRecordTableModel* model, const QString& noun,
    const QString& searchHint, const QString& emptyIcon = {})
{
    const QString lists = noun + QStringLiteral(" lists");
    return held_rows::tab(table, model,
        { noun.left(1).toUpper() + noun.mid(1) + QStringLiteral(" List"),
            QStringLiteral("No ") + lists + QStringLiteral(" yet"),
            QStringLiteral("No ") + lists + QStringLiteral(" on this page"), emptyIcon, lists,
            noun + QStringLiteral(" list") },
        searchHint, {});
}

// The "Delete" hover action of `table`'s `column` (in `colour`): it asks
// `page` to delete the row's record, `idOf(row)`.
template <class IdOf>
void addDeleteAction(DtWorkspacePage* page, DtFrozenTableShell* table, int column, const QColor& colour, IdOf idOf)
{
    auto* actions = new DtHoverActionsDelegate(
        { { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"), colour } }, table);
    table->setColumnDelegate(column, actions);
    QObject::connect(actions, &DtHoverActionsDelegate::triggered, page,
        [page, idOf](const QString& key, const QPersistentModelIndex& i) {
            if (key == u"delete" && i.isValid())
                page->deleteRow(idOf(i.row()));
        });
}

// The title of a saved list's page: its name, "List Records" for a list
// without one.
inline QString pageTitle(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("List Records") : name;
}

template <class Controller, class Model>
void bindTab(DtWorkspacePage::Tab& tab, QPointer<Controller> lists, Model* model,
    std::optional<BulkTexts> deleted = std::nullopt, bool loadWhenOpened = false)
{
    tab.list = &lists->lists;
    tab.fill = dtFillFrom(lists->lists.state, model);
    tab.search = [lists](const QString& text) {
        if (lists)
            lists->onSearchChanged(text);
    };
    tab.deleteRows = [lists, deleted](QList<qint64> ids) -> QCoro::Task<> {
        if (!lists)
            co_return;
        const BulkOutcome outcome = co_await lists->deleteRows(std::move(ids));
        if (deleted)
            bulk::tell(outcome, *deleted);
    };
    if (loadWhenOpened) {
        tab.opened = [lists] {
            if (!lists)
                return;
            lists->lists.cancel();
            QCoro::connect(lists->lists.load(), lists.data(), [] {});
        };
    }
}

} // namespace saved_lists
