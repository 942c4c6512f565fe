#pragma once

// A desktop workspace tab that pages through the rows its list holds
// (business, partners, teams, roles, invites, the unsubscribe list): its
// table and model, its texts, the search hint and the filter drawer; and
// the binding of such a tab to a controller's list with its search, its
// applied filters' chips and the delete of the chosen rows.

#include "common_widgets/workspace/dt_workspace_page.h"
#include "controller/list/bulk_action.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace held_rows {

struct Texts {
    QString title; // "All Business"
    QString emptyText; // "No businesses yet"
    QString emptyPageText; // "No business on this page"
    QString emptyIcon;
    QString pluralNoun; // "businesses"
    QString singularNoun; // "business"
    // No row matches the search or the filters ("No businesses match this
    // search or filter"); none: `emptyText`.
    QString noMatchText = {};
};

inline DtWorkspacePage::Tab tab(DtFrozenTableShell* table, DtRecordTableModel* model, Texts texts,
    const QString& searchHint, std::function<void()> openFilters)
{
    DtWorkspacePage::Tab t;
    t.title = std::move(texts.title);
    t.table = table;
    t.model = model;
    t.pages = DtWorkspacePage::PagesOf::HeldRows;
    t.emptyText = std::move(texts.emptyText);
    t.emptyPageText = std::move(texts.emptyPageText);
    t.noMatchText = std::move(texts.noMatchText);
    t.emptyIcon = std::move(texts.emptyIcon);
    t.searchHint = searchHint;
    t.pluralNoun = std::move(texts.pluralNoun);
    t.singularNoun = std::move(texts.singularNoun);
    t.openFilters = std::move(openFilters);
    return t;
}

// The search of `tab` goes to `c`'s `onSearchChanged`.
template <class Controller> void bindSearch(DtWorkspacePage::Tab& tab, QPointer<Controller> c)
{
    tab.search = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
}

// The `fill` of a tab over the rows `rowsOf(*c)` gives: sorted by the
// model's `sorted`, the page's slice shown (a model over a page of a longer
// list numbers them from the page's first row, so that their colours
// alternate over the whole list); nothing once `c` is gone.
template <class Model, class Controller, class RowsOf>
std::function<void(qsizetype, qsizetype, const DtSortState&)> sortedPages(
    Model* model, QPointer<Controller> c, RowsOf rowsOf)
{
    return [model, c, rowsOf](qsizetype first, qsizetype count, const DtSortState& sort) {
        if (!c)
            return;
        auto page = Model::sorted(rowsOf(*c), sort.key, sort.ascending).mid(first, count);
        if constexpr (requires { model->setRows(page, int(first)); })
            model->setRows(std::move(page), int(first));
        else
            model->setRows(std::move(page));
    };
}

// The search of `tab` goes to `c`'s `onSearchChanged`; the rows the page
// deletes (the chosen ones, or a row's own) go to `remove` and its outcome
// is told in `told`.
template <class Controller>
void bindSearchAndDelete(DtWorkspacePage::Tab& tab, QPointer<Controller> c,
    QCoro::Task<BulkOutcome> (Controller::*remove)(QList<qint64>), const BulkTexts& told)
{
    bindSearch(tab, c);
    tab.deleteRows = [c, remove, texts = &told](QList<qint64> ids) -> QCoro::Task<> {
        if (!c)
            co_return;
        const BulkOutcome outcome = co_await (c.data()->*remove)(std::move(ids));
        bulk::tell(outcome, *texts);
    };
}

// `tab` shows `c`'s `list` in `model`, with the search, the chips of its
// `appliedFilters` (named `chipsName`) and the delete as above.
template <class Controller, class Model>
void bindRecords(DtWorkspacePage::Tab& tab, QPointer<Controller> c, Model* model, const QString& chipsName,
    QCoro::Task<BulkOutcome> (Controller::*remove)(QList<qint64>), const BulkTexts& told)
{
    tab.list = &c->list;
    tab.fill = dtFillFrom(c->list.state, model);
    tab.chips = &c->appliedFilters;
    tab.chipsName = chipsName;
    bindSearchAndDelete(tab, c, remove, told);
}

} // namespace held_rows
