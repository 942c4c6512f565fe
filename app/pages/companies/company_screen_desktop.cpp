/*
 * Assembles the Companies page from two tables and three tabs. All Companies and My Companies
 * share one table and one model, and each tab brings its own controller's list and a fill function
 * that loads that list into the model; the saved lists have a table and model of their own. The
 * constructor makes the header buttons and tables first, then describes each tab, adds it, and
 * calls start() at the end. A tab whose controller is not registered is still added, but without
 * the bindings to it.
 */
#include "pages/companies/company_screen_desktop.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/list/bulk_action.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/my_companies_controller.h"
#include "core/service_locator.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_filter_drawer.h"
#include "pages/companies/company_list_detail_desktop.h"
#include "pages/companies/company_list_table_model.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shared/records/record_workspace.h"
#include "pages/shell/contact_page_links.h"

#include <QPointer>

namespace {

// Used by both company tabs, so a bulk delete reads the same in either.
const BulkTexts kCompaniesDeleted { QStringLiteral("deleted"), QStringLiteral("Company deleted successfully"),
    QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") };
const BulkTexts kListsDeleted { QStringLiteral("deleted"), QStringLiteral("Company list deleted successfully"),
    QStringLiteral("Company lists deleted successfully"), QStringLiteral("Failed to delete company lists") };

// With `one` set the text speaks of "this company" and gives no number. Otherwise the count is
// written out: 3 gives "delete 3 companies?", and 1 gives "delete 1 company?".
DtConfirmDialog::Options companiesQuestion(int count, bool one)
{
    if (one)
        return { QStringLiteral("Delete company?"),
            QStringLiteral("Are you sure you want to delete this company? This action cannot be undone.") };
    return { QStringLiteral("Delete companies?"),
        QStringLiteral("Are you sure you want to delete %1 %2? This action cannot be undone.")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("company") : QStringLiteral("companies")) };
}

// Null when no such controller is registered, which lets the page be built without it; every use
// has to test the result.
template <class C> C* registered()
{
    return core::isRegistered<C>() ? core::find<C>() : nullptr;
}

} // namespace

// Plain pointers, not owners: both models are children of the page.
struct CompanyScreenDesktop::Private {
    CompaniesTableModel* model = nullptr;
    CompanyListTableModel* listsModel = nullptr;
    DtFrozenTableShell* table = nullptr;
    DtFrozenTableShell* listsTable = nullptr;
};

CompanyScreenDesktop::CompanyScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("companyScreenDesktop"), QStringLiteral("Manage Companies"),
                          QStringLiteral("Browse, search, and manage companies"), QStringLiteral("companiesCard"),
                          QStringLiteral("companiesBody") },
        parent)
    , d(std::make_unique<Private>())
{
    auto* import = new DtSecondaryButton(
        QString::fromLatin1(action_icons::kImport), QStringLiteral("Import Companies"),
        [] {
            contact_links::openPage(QStringLiteral("ImportCompanyLandingDesktop"), QStringLiteral("Import Companies"));
        },
        40);
    import->setObjectName(QStringLiteral("importCompaniesButton"));
    addHeaderAction(import);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add Company"),
        [] {
            contact_links::openPage(QStringLiteral("AddNewCompanyScreenDesktop"), QStringLiteral("Add New Company"));
        },
        40);
    add->setObjectName(QStringLiteral("addCompanyButton"));
    addHeaderAction(add);

    d->model = new CompaniesTableModel(this);
    d->table = record_workspace::addRecordTable(this, d->model, QStringLiteral("companiesTable"));
    // The id is looked up when the action runs, because the shared model holds the rows of
    // whichever company tab filled it.
    saved_lists::addDeleteAction(this, d->table, CompaniesTableModel::Actions, dt::c(tokens::kDangerRed),
        [this](int row) { return d->model->companyAt(row).id; });

    d->listsModel = new CompanyListTableModel(this);
    d->listsTable = record_workspace::addListsTable(this, d->listsModel, QStringLiteral("companyListsTable"),
        CompaniesTableModel::kRowHeight, dt::c(tokens::kDangerRed));

    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    auto openCompany = [this](int row) {
        const CompanyData& c = d->model->companyAt(row);
        CompanyProfileScreenDesktop::open(c.id, false, c.companyName);
    };

    // On My Companies too the drawer filters the All Companies list.
    QPointer<CompanyScreenDesktop> guard(this);
    // The function is stored in two tabs, so it holds a guarded pointer and does nothing once the
    // page is gone. The same page is the context of the drawer's coroutine.
    auto openFilters = [guard] {
        if (guard)
            QCoro::connect(showCompanyFilterDrawerDesktop(guard), guard.data(), [] {});
    };

    // What the two company tabs have in common: table, model, row click, delete question, empty
    // text and search hint. It is copied for All Companies and moved into My Companies, so
    // anything both tabs need must be set before the copy.
    Tab shared = record_workspace::tabOver(d->table, d->model, openCompany, companiesQuestion);
    shared.emptyText = QStringLiteral("No companies found");
    shared.searchHint = hint;

    QPointer<CompaniesController> all(registered<CompaniesController>());
    Tab allTab = shared;
    allTab.title = QStringLiteral("All Companies");
    // Skipped without the controller; the tab then has its title and table but no list, chips or
    // filter button action, and the tab order stays the same.
    if (all) {
        allTab.list = &all->all;
        allTab.fill = dtFillFrom(all->all.state, d->model);
        held_rows::bindSearchAndDelete(allTab, all, &CompaniesController::deleteRows, kCompaniesDeleted);
        allTab.openFilters = openFilters;
        allTab.chips = &all->appliedFilters;
        allTab.chipsName = QStringLiteral("companyFilterChips");
        // The controller is tested again at each call, since the tab may keep this function longer
        // than the controller lives.
        allTab.removeChip = [all](const QString& key, const QVariant& value) {
            if (all)
                all->removeAppliedFilter(key, value);
        };
        allTab.clearChips = [all] {
            if (!all)
                return;
            // The form is emptied before the request: fetchFilteredCompanies() takes no filter as
            // an argument, so it must find the controller's own already cleared.
            all->clearFilterForm();
            QCoro::connect(all->fetchFilteredCompanies(), all.data(), [] {});
        };
    }
    addTab(std::move(allTab));

    QPointer<MyCompaniesController> mine(registered<MyCompaniesController>());
    // The last use of `shared`, which is moved from here on.
    Tab mineTab = std::move(shared);
    mineTab.title = QStringLiteral("My Companies");
    // This controller keeps adding loaded pages to its rows, so the table's pages are cut from the
    // rows already held.
    mineTab.pages = PagesOf::HeldRows;
    // Set outside the test below because the drawer works on the other controller's filter, not on
    // this tab's list. No chips are set here; they show on All Companies.
    mineTab.openFilters = openFilters;
    if (mine) {
        mineTab.list = &mine->list;
        mineTab.fill = dtFillFrom(mine->list.state, d->model);
        held_rows::bindSearchAndDelete(mineTab, mine, &MyCompaniesController::deleteRows, kCompaniesDeleted);
    }
    addTab(std::move(mineTab));

    QPointer<CompanyListController> lists(registered<CompanyListController>());
    Tab listsTab = saved_lists::tab(d->listsTable, d->listsModel, QStringLiteral("company"), hint);
    // The row number is turned into a list at the click, and the list's id and title are all the
    // detail page is given.
    listsTab.openRow = [this](int row) {
        const CompanyList& l = d->listsModel->listAt(row);
        CompanyListDetailScreenDesktop::open(l.id, saved_lists::pageTitle(l.name));
    };
    if (lists)
        saved_lists::bindTab(listsTab, lists, d->listsModel, kListsDeleted);
    addTab(std::move(listsTab));
    // Follows the last addTab(), so that all three tabs are in place.
    start();
}

// Defined here, where Private is complete, as unique_ptr needs the full type to delete it.
CompanyScreenDesktop::~CompanyScreenDesktop() = default;

// The one table behind both All Companies and My Companies.
DtFrozenTableShell* CompanyScreenDesktop::companiesTable() const
{
    return d->table;
}
CompaniesTableModel* CompanyScreenDesktop::companiesModel() const
{
    return d->model;
}
DtFrozenTableShell* CompanyScreenDesktop::listsTable() const
{
    return d->listsTable;
}
CompanyListTableModel* CompanyScreenDesktop::listsModel() const
{
    return d->listsModel;
}

QWidget* createCompanyScreenDesktop(QWidget* parent)
{
    return new CompanyScreenDesktop(parent);
}
