/*
 * Sets up a workspace page for a single list. The constructor passes fixed heading texts to the
 * base page, then hides the tab strip and disables the filter button. A subclass later calls
 * `showMembers`, which registers the table, adds the only tab and starts the page; from then on
 * the base page does the paging, sorting, searching and deleting.
 */
#include "common_widgets/workspace/dt_saved_list_page.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop/dt_tab_strip.h"

#include <QLineEdit>

struct DtSavedListPage::Private {
    DtFrozenTableShell* table = nullptr;
    DtRecordTableModel* model = nullptr;
    // Borrowed from the tab's list, and null when the tab has none; the search text subscription
    // reads through it, so the list must outlive that subscription.
    core::ListStateBase* state = nullptr;
    QWidget* exportButton = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

namespace {

DtWorkspacePage::Header savedListHeader(const QString& objectName)
{
    DtWorkspacePage::Header h;
    h.objectName = objectName;
    h.title = QStringLiteral("List Records");
    h.subtitle = QStringLiteral("View All Records in this List");
    h.cardName = QStringLiteral("savedListCard");
    h.bodyName = QStringLiteral("savedListBody");
    return h;
}

} // namespace

DtSavedListPage::DtSavedListPage(const QString& objectName, bool exportButton, QWidget* parent)
    : DtWorkspacePage(savedListHeader(objectName), parent)
    , d(std::make_unique<Private>())
{
    if (exportButton) {
        auto* button = new DtSecondaryButton(QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"), {});
        button->setObjectName(QStringLiteral("savedListExport"));
        button->setEnabled(false);
        addHeaderAction(button);
        d->exportButton = button;
    }
    // One list: no tabs to choose from.
    tabStrip()->hide();
    searchToolbar()->filterButton()->setEnabled(false);
}

// Defined here because `unique_ptr` needs the complete `Private` to delete it.
DtSavedListPage::~DtSavedListPage() = default;

DtFrozenTableShell* DtSavedListPage::showMembers(DtRecordTableModel* model, const Table& table, Tab tab)
{
    d->model = model;
    // Comes before `addTab`, which looks up this table's place in the body; `addTable` also makes
    // the page the model's parent.
    d->table = addTable(model, table);
    tab.table = d->table;
    tab.model = model;
    // Pages are cut from the rows held: with 20 rows a page, page 3 starts at row index 40.
    tab.pages = PagesOf::HeldRows;
    // With no callback here, `updateChrome` hides the filter button.
    tab.openFilters = {};
    if (tab.list) {
        d->state = &tab.list->listState();
        // A load that answered shows every member and empties the list's
        // search text: the box follows, so it never names a search not applied.
        QLineEdit* box = searchToolbar()->searchBar()->lineEdit();
        // The comparison matters while the user types: `setText` moves the cursor to the end, even
        // for equal text.
        core::onChange(d->state->searchText.notifier(), d->lifetime, [this, box] {
            if (box->text() != d->state->searchText.peek())
                box->setText(d->state->searchText.peek());
        });
    }
    addTab(std::move(tab));
    // Must follow `addTab`, since `start` watches just the tabs already added.
    start();
    return d->table;
}

DtFrozenTableShell* DtSavedListPage::table() const
{
    return d->table;
}
QAbstractItemModel* DtSavedListPage::model() const
{
    return d->model;
}
QWidget* DtSavedListPage::exportButton() const
{
    return d->exportButton;
}
QWidget* DtSavedListPage::filterButton() const
{
    return searchToolbar()->filterButton();
}
QWidget* DtSavedListPage::refreshButton() const
{
    return searchToolbar()->refreshButton();
}
QWidget* DtSavedListPage::searchBar() const
{
    return searchToolbar()->searchBar();
}
