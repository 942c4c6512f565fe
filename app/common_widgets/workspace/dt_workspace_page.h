#pragma once

// The desktop list workspace: a page title with its actions, then a card
// holding a tab strip, the search row, the applied-filter chips, the
// selection band and a paged table body over its footer. Each tab shows one
// list (core::ListActions and its state) in a table the screen builds; the
// page wires everything else once:
//
// - search, page and page size (a new size keeps the first row shown in
//   view), refresh, and the busy state while one of them runs;
// - the select-page box of the table's header, the row boxes, the
//   selection band, and delete → confirm → the screen's delete (which tells
//   its outcome); the selection is left behind on a tab change;
// - a failed load shows its short text with a Refresh, over the rows held
//   (they stay) or in place of the table, never as "no rows";
// - a record just made (the list's `madeRecord`, as `addFirst` sets it):
//   the page that holds it is shown, its row marked until the user moves
//   to another page, search or tab.
//
// A tab shows its list either a server page at a time (`loadPage`), or, for
// a list that adds pages as they load, a page of the rows held at a time
// (`PagesOf::HeldRows`, loading further pages until the page is held).
//
// A screen is a subclass that builds its tables and models (`addTable`),
// adds its tabs and header actions and calls `start()`.

#include "common_model/applied_filter.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_record_table_model.h"
#include "core/list_state.h"
#include "core/lifetime.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>

class DtAppliedFiltersBar;
class DtFrozenTableShell;
class DtPagedListBody;
class DtSearchToolbar;
class DtSelectionBar;
class DtTabStrip;
class DtTableFooter;
class QHBoxLayout;
class QLabel;
class QStackedWidget;

class DtWorkspacePage : public QWidget {
    Q_OBJECT
public:
    enum class PagesOf { Server, HeldRows };

    struct Table {
        QString objectName;
        int frozenColumns = 1;
        int frozenWidth = 0;
        int scrollWidth = 0;
        int rowHeight = 52;
        // The column whose click opens the row (-1: none).
        int openColumn = -1;
    };

    struct Tab {
        QString title;
        core::ListActions* list = nullptr; // none: the tab shows its empty text
        DtFrozenTableShell* table = nullptr;
        DtRecordTableModel* model = nullptr;
        // Sets the model's rows: `count` rows from `first` of the rows held,
        // put in `sort`'s order first.
        std::function<void(qsizetype first, qsizetype count, const DtSortState& sort)> fill;
        PagesOf pages = PagesOf::Server;
        // How many of the rows held the tab pages through when the screen
        // narrows them itself (PagesOf::HeldRows; `fill` sets them). None:
        // every row held. On a server page, none shown shows `emptyPageText`.
        std::function<qsizetype()> shownCount;
        // When `shownCount` gives none: the empty text (as for no rows held)
        // rather than the empty page's.
        bool emptyWhenNoneShown = false;
        // The footer counts the list's total (the server's count) though
        // `shownCount` narrows the rows; a page loads further server pages
        // until it holds a page of the narrowed rows, and the pages past
        // them are empty.
        bool totalFromServer = false;
        QString emptyText;
        // Shown in place of `emptyText` when a search or a filter chip is in
        // force and no row matches it ("No partners match this search or
        // filter"). None: `emptyText` either way.
        QString noMatchText;
        // Shown for a page past the held rows (PagesOf::HeldRows), or a
        // server page narrowed to nothing (`shownCount`).
        QString emptyPageText;
        QString emptyIcon;
        QString searchHint;
        // Default: the list's own search.
        std::function<void(const QString&)> search;
        // None: no Filter button on this tab.
        std::function<void()> openFilters;
        const core::RxList<AppliedFilter>* chips = nullptr;
        QString chipsName;
        std::function<void(const QString& key, const QVariant& value)> removeChip;
        std::function<void()> clearChips;
        // The question before deleting `count` chosen rows; `one` for a
        // row's own delete. Default: the kit's bulk-delete texts of `nouns`.
        std::function<DtConfirmDialog::Options(int count, bool one)> deleteQuestion;
        // Asks before deleting with a dialog of the screen's own (true: go
        // on). Default: the kit's dialog with `deleteQuestion`.
        std::function<QCoro::Task<bool>(int count, bool one)> confirmDelete;
        QString pluralNoun; // "companies"
        QString singularNoun; // "company"
        // Deletes the rows `ids` (the chosen ones, or a row's own) and tells
        // the outcome; the other chosen rows stay chosen. None: no delete
        // (the selection band shows no Delete).
        std::function<QCoro::Task<>(QList<qint64> ids)> deleteRows;
        // Opens the row (a click on the table's open column).
        std::function<void(int row)> openRow;
        // Runs when the tab is chosen (a list that loads when first shown).
        std::function<void()> opened;
    };

    struct Header {
        QString objectName;
        QString title;
        QString subtitle;
        QString cardName;
        QString bodyName;
        int pageSize = 20;
        // One sort for every tab: the sort key stays when the tab changes
        // (a key another table lacks leaves its rows in the order loaded).
        bool sharedSort = false;
        // A page inside another's card (a tab of a feature page): no title
        // row, no card of its own, no margins around it.
        bool embedded = false;
        // A page built ahead of being shown (a home tab): a tab's list that
        // nobody has asked for loads when the tab shows (or is made in a
        // place shown) or when its owner asks ahead (loadAhead).
        bool loadsWhenShown = false;
    };

    explicit DtWorkspacePage(Header header, QWidget* parent = nullptr);
    ~DtWorkspacePage() override;

    // A table for tabs to share, parented to the body; the model's check-box
    // column (when it has one) gets the kit's box delegate.
    DtFrozenTableShell* addTable(DtRecordTableModel* model, const Table& table);
    // A table the screen built itself (`shell` inside `holder`, which the
    // body shows for the tabs of `shell`), wired as `addTable` wires its
    // own: the row boxes, the select-page box, the sort clicks and the
    // open column. The shell keeps its own delegates.
    void adoptTable(QWidget* holder, DtFrozenTableShell* shell, DtRecordTableModel* model, const Table& table);
    int addTab(Tab tab);
    void addHeaderAction(QWidget* action);
    // A control of the search row, after the search box and before Refresh
    // (`stretch` as a layout's).
    void addToolbarWidget(QWidget* widget, int stretch = 0);
    QWidget* headerBar() const;
    // Binds the tabs to their lists and shows the first (a page of one tab
    // shows no tab strip).
    void start(int tab = 0);

    int activeTab() const;
    int currentPage() const;
    int totalPages() const;
    int pageSize() const;
    bool isBusy() const;
    QString sortKey() const;
    bool sortAscending() const;
    const Tab& tab(int index) const;

    void onTabChanged(int index);
    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    QCoro::Task<> refreshActiveTab();
    QCoro::Task<> goToPage(int page);
    QCoro::Task<> changePageSize(int size);
    // A row's own delete: asks, then deletes that row alone; the rows
    // chosen stay chosen either way.
    void deleteRow(qint64 id);
    void deleteChosen();
    // Sets the shown rows again (what the rows show changed, not the rows).
    void refillRows();
    // Loads the active list again when it is stale (see showEvent).
    QCoro::Task<> refreshIfStale();
    // With `loadsWhenShown`: the active tab's first page when nobody has
    // asked for it, and what the page shows with it (a page's own lists go
    // first). Called when the page shows, and by the home for a tab it
    // built hidden, so that the tab opens on its rows.
    virtual void loadAhead();

    DtTabStrip* tabStrip() const;
    DtSearchToolbar* searchToolbar() const;
    DtSelectionBar* selectionBar() const;
    DtAppliedFiltersBar* appliedFiltersBar(int tab = 0) const;
    QStackedWidget* body() const;
    DtTableFooter* footer() const;
    // The failure text and its Refresh shown now (over the rows or in
    // their place).
    QLabel* errorLabel() const;
    QWidget* errorRefreshButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Shown again (or anew over a list loaded earlier) after the server took
    // a write, from this page or another (an import, a create, an edit): the
    // active list loads again, keeping the page shown, so it shows what was
    // written.
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Sets `model`'s rows from `state` (the model has a static `sorted(rows,
// key, ascending)` and `setRows(rows, extra...)`).
template <class Model, class T, class... Extra>
std::function<void(qsizetype, qsizetype, const DtSortState&)> dtFillFrom(
    const core::ListState<T>& state, Model* model, Extra... extra)
{
    return [&state, model, extra...](qsizetype first, qsizetype count, const DtSortState& sort) {
        QList<T> rows = Model::sorted(state.rows.peek(), sort.key, sort.ascending);
        model->setRows(first == 0 && count >= rows.size() ? std::move(rows) : rows.mid(first, count), extra...);
    };
}
