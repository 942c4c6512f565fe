/*
 * Sets up the desktop page with a table of partners and a table of saved partner lists, each under
 * its own tab, and the drawer that filters the partners. The constructor creates model, table and
 * delegates for each tab, connects them to the controllers through callbacks, and calls start()
 * once both tabs are added. Opening a row passes the record's id as text to a page named in the
 * catalogue. The drawer is a separate coroutine that waits for the country names before it builds
 * its rows.
 */
#include "pages/partners/partners_screen_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_status_circle_delegate.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/workspace/dt_row_delete_action.h"
#include "controller/list/bulk_action.h"
#include "controller/country_controller.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "core/service_locator.h"
#include "pages/partners/partners_table_model.h"
#include "pages/shared/saved_lists/saved_lists_page_tab.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/records/country_names_loaded.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"

#include <QPointer>

namespace {

const BulkTexts kPartnerListsDeleted { QStringLiteral("deleted"), QStringLiteral("Partner list deleted successfully"),
    QStringLiteral("Partner lists deleted successfully"), QStringLiteral("Failed to delete partner lists") };

} // namespace

// Set once in the constructor and handed out by the accessors. Both models have the page as
// parent, so nothing here deletes them.
struct PartnersScreenDesktop::Private {
    PartnersTableModel* model = nullptr;
    PartnerListTableModel* listsModel = nullptr;
    DtFrozenTableShell* table = nullptr;
    DtFrozenTableShell* listsTable = nullptr;
};

PartnersScreenDesktop::PartnersScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("partnersScreenDesktop"), QStringLiteral("Manage Partners"),
                          QStringLiteral("Browse, search, and manage partners"), QStringLiteral("partnersCard"),
                          QStringLiteral("partnersBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // Guarded pointers, because the callbacks below keep them and can run after a controller is
    // gone.
    QPointer<PartnersController> pc(core::findOrPut<PartnersController>());
    QPointer<PartnerListController> lc(core::findOrPut<PartnerListController>());
    tabStrip()->setObjectName(QStringLiteral("partnersTabs"));

    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New"),
        [] {
            // Opening a page needs the navigation controller; where none is registered the button
            // does nothing.
            if (core::isRegistered<DesktopNavController>())
                contact_links::openPage(QStringLiteral("AddPartnerScreenDesktop"), QStringLiteral("Add Partner"));
        },
        40);
    add->setObjectName(QStringLiteral("addPartnerButton"));
    addHeaderAction(add);

    d->model = new PartnersTableModel(this);
    // Column count, widths and row height come from the model's constants, which keeps the table
    // in step with its column specs.
    d->table = addTable(d->model,
        { QStringLiteral("partnersTable"), PartnersTableModel::kFrozenColumns, PartnersTableModel::kFrozenWidth,
            PartnersTableModel::kScrollWidth, PartnersTableModel::kRowHeight, PartnersTableModel::Name });
    // Each delegate has the table as parent and so goes away with it.
    d->table->setColumnDelegate(PartnersTableModel::Name, new DtAvatarDelegate(28, d->table));
    d->table->setColumnDelegate(
        PartnersTableModel::Type, new DtPillDelegate(&PartnersTableModel::typeColors, d->table));
    // For these two columns the model's display() returns the record's raw value and not a text,
    // so a delegate has to draw it.
    d->table->setColumnDelegate(PartnersTableModel::NdaSigned, new DtStatusCircleDelegate(18, d->table));
    d->table->setColumnDelegate(PartnersTableModel::PartnershipAgreement, new DtStatusCircleDelegate(18, d->table));
    // The id is looked up from the row at the moment of the action, so it follows the rows as the
    // model holds them then.
    dtRowDeleteAction(
        this, d->table, PartnersTableModel::Actions, [this](int row) { return d->model->partnerAt(row).id; });

    d->listsModel = new PartnerListTableModel(this);
    d->listsTable = saved_lists::addTable(this, d->listsModel, QStringLiteral("partnerListsTable"),
        PartnersTableModel::kRowHeight, PartnerListTableModel::Name);

    // Both tabs show the same search hint.
    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    // On either tab the drawer filters the partners.
    QPointer<PartnersScreenDesktop> guard(this);
    // Shared by both tabs. The page is held weakly, so a call after its destruction does nothing,
    // and the drawer's task is started without anyone waiting for it.
    auto openFilters = [guard] {
        if (guard)
            QCoro::connect(showPartnerFilterDrawerDesktop(guard), guard.data(), [] {});
    };

    // The tab carries separate texts for no partners at all, for an empty page and for a search or
    // filter without a match.
    Tab partnersTab = held_rows::tab(d->table, d->model,
        { QStringLiteral("All Partners"), QStringLiteral("No partners yet"), QStringLiteral("No partners on this page"),
            QStringLiteral("handshake"), QStringLiteral("partners"), QStringLiteral("partner"),
            QStringLiteral("No partners match this search or filter") },
        hint, openFilters);
    // A partner with id 42 and no name opens the profile with the argument "42" under the title
    // "Partner".
    partnersTab.openRow = [this](int row) {
        const Partner& p = d->model->partnerAt(row);
        contact_links::openFreshPage(QStringLiteral("PartnerProfileScreenDesktop"), QString::number(p.id),
            p.name.isEmpty() ? QStringLiteral("Partner") : p.name);
    };
    // Without a controller the tab is still added, only without records and chips, so the lists
    // tab keeps its index.
    if (pc) {
        held_rows::bindRecords(partnersTab, pc, d->model, QStringLiteral("partnerFilterChips"),
            &PartnersController::deleteRows, PartnersController::deleteTexts());
        partnersTab.removeChip = [pc](const QString& key, const QVariant& value) {
            if (pc)
                pc->removeAppliedFilter(key, value);
        };
        partnersTab.clearChips = [pc] {
            if (pc)
                pc->clearPartnerFilter();
        };
    }
    // The order of the two additions has to match TabIndex: PartnersTab is 0 and ListsTab is 1.
    addTab(std::move(partnersTab));

    saved_lists::addTab(this, d->listsTable, d->listsModel,
        { QStringLiteral("Partner List"), QStringLiteral("No partner lists yet"),
            QStringLiteral("No partner lists on this page"), QStringLiteral("list"), QStringLiteral("partner lists"),
            QStringLiteral("partner list") },
        hint, openFilters, lc, kPartnerListsDeleted, [this](int row) {
            // The reference into the model is used only within this call, for the id and the
            // title; a list without a name opens as "List Records".
            const LeadList& l = d->listsModel->listAt(row);
            contact_links::openFreshPage(QStringLiteral("PartnerListDetailScreenDesktop"), QString::number(l.id),
                l.name.isEmpty() ? QStringLiteral("List Records") : l.name);
        });
    // Comes last, when both tabs and their callbacks are in place.
    start();
}

PartnersScreenDesktop::~PartnersScreenDesktop() = default;

DtFrozenTableShell* PartnersScreenDesktop::partnersTable() const
{
    return d->table;
}
PartnersTableModel* PartnersScreenDesktop::partnersModel() const
{
    return d->model;
}
DtFrozenTableShell* PartnersScreenDesktop::listsTable() const
{
    return d->listsTable;
}
PartnerListTableModel* PartnersScreenDesktop::listsModel() const
{
    return d->listsModel;
}

QWidget* createPartnersScreenDesktop(QWidget* parent)
{
    return new PartnersScreenDesktop(parent);
}

// Waits for the country names first, because the country row takes them with a single peek() when
// it is built; names arriving later would not reach it.
QCoro::Task<> showPartnerFilterDrawerDesktop(QWidget* context)
{
    PartnersController* ctrl = core::findOrPut<PartnersController>();
    CountryController* countries = core::findOrPut<CountryController>();
    // The page or the controller can be destroyed during the wait below, so both are held weakly
    // across it. A false result ends the drawer before ctrl is used again.
    QPointer<QWidget> page(context);
    QPointer<PartnersController> c(ctrl);
    if (!co_await countryNamesLoaded(countries, page, c))
        co_return;
    // Clearing and applying work on the controller passed in. Applying only starts the request, so
    // the drawer does not wait for the filtered rows.
    auto* body = filterDrawerBodyFor(
        c, [](PartnersController& p) { p.clearPartnerFilter(); },
        [](PartnersController& p) { QCoro::connect(p.applyPartnerFilters(), &p, [] {}); });
    body->setObjectName(QStringLiteral("partnerFilterBody"));
    // The rows get the addresses of the controller's own filter fields, not copies, so the
    // controller has to outlive the drawer's body.
    body->addRow(new FilterTextRow(QStringLiteral("Name"), &ctrl->nameFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Business Name"), &ctrl->businessNameFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &ctrl->emailFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Status Count"), &ctrl->statusCountFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Type"), &ctrl->typeFilterController));
    body->addRow(new FilterCsvMultiSelectRow(
        QStringLiteral("Country"), countries->countryNames.peek(), &ctrl->selectedFilterCountries));
    co_await showFilterDrawer(page, body);
}
