#pragma once

// The parts the record workspaces (companies, leads, deals) build alike
// around their DtWorkspacePage: the record table with the avatar beside each
// name and the table of the saved lists, the Edit / View / Delete actions of
// a row, an option chip of a
// column whose pick is sent as one field of the row's record, what the tabs
// over that one table share, and a tab that loads its list afresh each time
// it is chosen.

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_option_chip_delegate.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace record_workspace {

// `model`'s table named `objectName`: its frozen columns and widths, rows
// `rowHeight` high, a click on the name opening the row.
template <class Model>
DtFrozenTableShell* addTable(DtWorkspacePage* page, Model* model, const QString& objectName, int rowHeight)
{
    return page->addTable(
        model, { objectName, Model::kFrozenColumns, Model::kFrozenWidth, Model::kScrollWidth, rowHeight, Model::Name });
}

// The records' table, with the record's avatar beside the name.
template <class Model>
DtFrozenTableShell* addRecordTable(DtWorkspacePage* page, Model* model, const QString& objectName)
{
    DtFrozenTableShell* table = addTable(page, model, objectName, Model::kRowHeight);
    table->setColumnDelegate(Model::Name, new DtAvatarDelegate(28, table));
    return table;
}

// The table of the area's saved lists, its rows as high as the records'
// (`rowHeight`), with the Delete hover action of each row in `deleteColour`.
template <class ListModel>
DtFrozenTableShell* addListsTable(
    DtWorkspacePage* page, ListModel* model, const QString& objectName, int rowHeight, const QColor& deleteColour)
{
    DtFrozenTableShell* table = addTable(page, model, objectName, rowHeight);
    saved_lists::addDeleteAction(
        page, table, ListModel::Actions, deleteColour, [model](int row) { return model->listAt(row).id; });
    return table;
}

// The Edit, View and Delete hover actions of `table`'s `column` (Delete in
// `deleteColour`): `triggered(key, row)` with "edit", "view" or "delete".
template <class Triggered>
void addRowActions(
    QObject* owner, DtFrozenTableShell* table, int column, const QColor& deleteColour, Triggered triggered)
{
    auto* actions = new DtHoverActionsDelegate(
        { { QStringLiteral("edit"), QStringLiteral("edit"), QStringLiteral("Edit") },
            { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") },
            { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"), deleteColour } },
        table);
    table->setColumnDelegate(column, actions);
    QObject::connect(actions, &DtHoverActionsDelegate::triggered, owner,
        [triggered](const QString& key, const QPersistentModelIndex& i) {
            if (i.isValid())
                triggered(key, i.row());
        });
}

// The option chip of `table`'s `column` ("placeholder" without a value,
// `tooltip` on hover; `reportSame`: a pick of the value held is reported
// too); a pick is sent as `field` of the row's record by `send(row, fields)`.
template <class Send>
DtOptionChipDelegate* addOptionChip(QObject* owner, DtFrozenTableShell* table, int column, const QString& placeholder,
    const QString& tooltip, bool reportSame, const char* field, Send send)
{
    DtOptionChipConfig config;
    config.placeholder = placeholder;
    config.tooltip = tooltip;
    config.reportSame = reportSame;
    auto* chip = new DtOptionChipDelegate(config, table);
    table->setColumnDelegate(column, chip);
    QObject::connect(chip, &DtOptionChipDelegate::valueChosen, owner,
        [field, send](const QPersistentModelIndex& i, const QString& value) {
            if (!i.isValid())
                return;
            json::Object fields;
            fields[field] = json::fromQString(value);
            send(i.row(), std::move(fields));
        });
    return chip;
}

// What the tabs over one record table share: the table and its model, the
// opening of a row and the question before a delete.
inline DtWorkspacePage::Tab tabOver(DtFrozenTableShell* table, DtRecordTableModel* model,
    std::function<void(int row)> openRow, std::function<DtConfirmDialog::Options(int count, bool one)> deleteQuestion)
{
    DtWorkspacePage::Tab t;
    t.table = table;
    t.model = model;
    t.openRow = std::move(openRow);
    t.deleteQuestion = std::move(deleteQuestion);
    return t;
}

// Each time `tab` is chosen, `c` drops a load of its `list` another tab left
// half-way (it must not refuse this one) and loads it with `fetch`.
template <class Controller>
void loadWhenOpened(DtWorkspacePage::Tab& tab, QPointer<Controller> c, QCoro::Task<> (Controller::*fetch)(bool))
{
    tab.opened = [c, fetch] {
        if (!c)
            return;
        c->list.cancel();
        QCoro::connect((c.data()->*fetch)(false), c.data(), [] {});
    };
}

} // namespace record_workspace
