#pragma once

// The saved lists' tab of an area's workspace page (business, partners):
// the table of the lists, each row with its own Delete, and the tab over
// it, which pages through the lists the area's list controller holds.

#include "common_widgets/workspace/dt_row_delete_action.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "pages/shared/lists/held_rows_tab.h"

#include <functional>

namespace saved_lists {

// The table named `name` over `model`, its rows `rowHeight` high, opened
// from `openColumn` (-1: none).
template <class Model>
DtFrozenTableShell* addTable(DtWorkspacePage* page, Model* model, const QString& name, int rowHeight, int openColumn)
{
    DtFrozenTableShell* table = page->addTable(
        model, { name, Model::kFrozenColumns, Model::kFrozenWidth, Model::kScrollWidth, rowHeight, openColumn });
    dtRowDeleteAction(page, table, Model::Actions, [model](int row) { return model->listAt(row).id; });
    return table;
}

// The tab over `table`, bound to `lists` (the outcome of a delete told in
// `deleted`'s words); `openRow` opens a list.
template <class Controller, class Model>
void addTab(DtWorkspacePage* page, DtFrozenTableShell* table, Model* model, held_rows::Texts texts,
    const QString& searchHint, std::function<void()> openFilters, QPointer<Controller> lists, const BulkTexts& deleted,
    std::function<void(int row)> openRow = {})
{
    DtWorkspacePage::Tab tab = held_rows::tab(table, model, std::move(texts), searchHint, std::move(openFilters));
    tab.openRow = std::move(openRow);
    if (lists)
        bindTab(tab, lists, model, deleted);
    page->addTab(std::move(tab));
}

} // namespace saved_lists
