/*
 * Sets up the desktop list of master companies on the shared workspace page. The constructor makes
 * the model and table, gives the name and action columns their delegates, and describes the list
 * in one Tab whose callbacks lead to the controller. The tab is then handed to the base page and
 * started. Opening a row and the view action lead to the same profile, while filters and chips go
 * through the controller.
 */
#include "pages/master_companies/master_companies_screen_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "controller/list/bulk_action.h"
#include "controller/master_company_controller.h"
#include "core/service_locator.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/master_companies/master_company_filter_drawer.h"
#include "utils/design_tokens.h"

#include <QPointer>

// Neither pointer owns: the model is a child of the page, and the table comes from addTable().
struct MasterCompaniesScreenDesktop::Private {
    CompaniesTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
};

// Without a controller the page is still built, with its table, texts and row opening, but the tab
// gets no list, filling, search, chips or bulk delete.
MasterCompaniesScreenDesktop::MasterCompaniesScreenDesktop(MasterCompanyController* controller, QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("masterCompaniesScreenDesktop"), QStringLiteral("Master Companies"),
                          QStringLiteral("Browse and view master companies"), QStringLiteral("masterCompaniesCard"),
                          QStringLiteral("masterCompaniesBody") },
        parent)
    , d(std::make_unique<Private>())
{
    d->model = new CompaniesTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("masterCompaniesTable"), CompaniesTableModel::kFrozenColumns,
            CompaniesTableModel::kFrozenWidth, CompaniesTableModel::kScrollWidth, CompaniesTableModel::kRowHeight,
            CompaniesTableModel::Name });
    d->table->setColumnDelegate(CompaniesTableModel::Name, new DtAvatarDelegate(28, d->table));
    // The keys "view" and "delete" come back through `triggered` and are compared in the handler
    // below, so both places must change together.
    auto* actions
        = new DtHoverActionsDelegate({ { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") },
                                         { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                             QStringLiteral("Delete"), QColor::fromRgba(tokens::kDestructiveRed) } },
            d->table);
    d->table->setColumnDelegate(CompaniesTableModel::Actions, actions);
    connect(
        actions, &DtHoverActionsDelegate::triggered, this, [this](const QString& key, const QPersistentModelIndex& i) {
            // A persistent index follows its row through changes of the model and turns invalid
            // when the row is removed; then there is nothing to act on.
            if (!i.isValid())
                return;
            // Taken by value, so the id and name stay good even if the model changes while the
            // profile opens or the row is deleted.
            const CompanyData c = d->model->companyAt(i.row());
            if (key == u"view")
                CompanyProfileScreenDesktop::open(c.id, true, c.companyName);
            else if (key == u"delete")
                deleteRow(c.id);
        });

    QPointer<MasterCompanyController> c(controller);
    Tab tab;
    tab.title = QStringLiteral("Master Companies");
    tab.table = d->table;
    tab.model = d->model;
    tab.pages = PagesOf::HeldRows;
    tab.emptyText = QStringLiteral("No companies found");
    tab.emptyPageText = QStringLiteral("No companies on this page");
    tab.searchHint = QStringLiteral("Search by name, email, phone, designation");
    tab.pluralNoun = QStringLiteral("companies");
    tab.singularNoun = QStringLiteral("company");
    tab.openFilters = [this] { QCoro::connect(showMasterCompanyFilterDrawerDesktop(this), this, [] {}); };
    // Passes the same arguments as the "view" action, so the two ways to a profile stay alike.
    tab.openRow = [this](int row) {
        const CompanyData& company = d->model->companyAt(row);
        CompanyProfileScreenDesktop::open(company.id, true, company.companyName);
    };
    // Tested once while building; the search and chip callbacks test `c` again, because they run
    // later, when the controller may be gone.
    if (c) {
        // This and the chips are addresses inside the controller, not copies.
        tab.list = &c->companies;
        tab.fill = dtFillFrom(c->companies.state, d->model);
        tab.search = [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        };
        tab.chips = &c->appliedFilters;
        tab.chipsName = QStringLiteral("masterCompanyFilterChips");
        tab.removeChip = [c](const QString& key, const QVariant& value) {
            if (!c)
                return;
            // The value leaves the filter before it is applied, so the apply that follows works
            // without it.
            c->removeAppliedFilter(key, value);
            QCoro::connect(c->applyMasterCompanyFilter(), c.data(), [] {});
        };
        tab.clearChips = [c] {
            if (c)
                QCoro::connect(c->clearMasterCompanyFilter(), c.data(), [] {});
        };
        // The captured `c` belongs to the lambda object, not to the coroutine's frame. After the
        // wait just the local outcome is used, and the message doesn't need the controller.
        tab.deleteRows = [c](QList<qint64> ids) -> QCoro::Task<> {
            const BulkOutcome outcome = co_await c->deleteRows(std::move(ids));
            bulk::tell(outcome, MasterCompanyController::deleteTexts());
        };
    }
    // The tab is moved away here, so its fields must be filled in before this line; start()
    // follows once the page has its tab.
    addTab(std::move(tab));
    start();
    // One list: its tab strip names nothing to choose.
    tabStrip()->hide();
}

// Private is complete here, as the unique_ptr needs for deleting it.
MasterCompaniesScreenDesktop::~MasterCompaniesScreenDesktop() = default;

DtFrozenTableShell* MasterCompaniesScreenDesktop::table() const
{
    return d->table;
}
CompaniesTableModel* MasterCompaniesScreenDesktop::model() const
{
    return d->model;
}

QWidget* createMasterCompaniesScreenDesktop(QWidget* parent)
{
    // Looks the controller up without creating one; when none is registered the page gets null,
    // which its constructor accepts.
    auto* ctrl = core::isRegistered<MasterCompanyController>() ? core::find<MasterCompanyController>() : nullptr;
    return new MasterCompaniesScreenDesktop(ctrl, parent);
}
