#pragma once

// The Actions column of a workspace table that holds the row's own Delete
// alone (the bin, red): a click asks the page to delete the record
// `idOf(row)` (it asks first; the rows chosen stay chosen).

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "utils/design_tokens.h"

#include <functional>

inline DtHoverActionsDelegate* dtRowDeleteAction(DtWorkspacePage* page, DtFrozenTableShell* table, int column,
    std::function<qint64(int row)> idOf, QRgb colour = tokens::kDangerRed)
{
    auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                   QStringLiteral("Delete"), QColor::fromRgba(colour) } },
        table);
    table->setColumnDelegate(column, actions);
    QObject::connect(actions, &DtHoverActionsDelegate::triggered, page,
        [page, idOf = std::move(idOf)](const QString& key, const QPersistentModelIndex& i) {
            if (key == u"delete" && i.isValid())
                page->deleteRow(idOf(i.row()));
        });
    return actions;
}
