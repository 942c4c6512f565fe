/*
 * Builds the leads workspace: all leads, the user's own leads and the saved lists, each tab fed by
 * its own controller. The two lead tabs share one table, model and set of delegates, so an action
 * on a row has to ask which tab is shown. Applied filters flow from a controller into a chip list
 * held here, and removing a chip goes back to the controller, whose change then updates the list.
 * The constructor needs its order: controllers first, then tables and delegates, then the tabs
 * that use them, and start() last.
 */
#include "pages/leads/leads_screen_desktop.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/list/bulk_action.h"
#include "controller/lead_export_helper.h"
#include "controller/lead_list_controller.h"
#include "controller/leads_controller.h"
#include "controller/my_leads_controller.h"
#include "core/service_locator.h"
#include "pages/leads/lead_assigned_chip_delegate.h"
#include "pages/leads/lead_filter_drawer.h"
#include "pages/leads/lead_page_links.h"
#include "pages/leads/leads_table_model.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shared/records/record_workspace.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/home_tabs.h"

#include <QPointer>

namespace {

const BulkTexts kLeadDeleteTexts = LeadsController::leadDeleteTexts();
const BulkTexts kListsDeleted { QStringLiteral("deleted"), QStringLiteral("Lead list deleted successfully"),
    QStringLiteral("Lead lists deleted successfully"), QStringLiteral("Failed to delete lead lists") };

// A chip without a value gets an invalid QVariant, which chipValue() turns back into nullopt when
// the chip is removed; the controller can therefore match the same key and value it handed out.
QList<AppliedFilter> leadChipsAsApplied(const QList<LeadFilterChip>& chips)
{
    QList<AppliedFilter> out;
    out.reserve(chips.size());
    for (const LeadFilterChip& c : chips)
        out.append({ c.key, c.label, c.value ? QVariant(*c.value) : QVariant() });
    return out;
}

std::optional<QString> chipValue(const QVariant& value)
{
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// A leads tab bound to `c`: the rows of `list`, the search and the delete,
// and the chips of `c`'s applied filters, shown in `chips`.
template <class Controller, class List>
void bindLeadsTab(DtWorkspacePage::Tab& tab, QPointer<Controller> c, List& list, LeadsTableModel* model,
    const LeadsTableModel::OptionCodes& codes, core::RxList<AppliedFilter>& chips, core::Lifetime& lifetime)
{
    // `c` must not be null here, as its filters are read below; the callers test it first. `list`
    // and `chips` are kept by address or reference, so they have to outlive the tab and the
    // subscription.
    tab.list = &list;
    tab.fill = dtFillFrom(list.state, model, codes);
    held_rows::bindSearchAndDelete(tab, c, &Controller::deleteRows, kLeadDeleteTexts);
    // Tests the controller at the time of the click, since the tab may outlast it.
    tab.removeChip = [c](const QString& key, const QVariant& value) {
        if (c)
            c->removeAppliedFilter(key, chipValue(value));
    };
    tab.clearChips = [c] {
        if (c)
            c->clearLeadFilter();
    };
    // Filled once by hand so that filters applied before this page was built show their chips; the
    // subscription then follows later changes.
    chips.assign(leadChipsAsApplied(c->appliedFilters.peek()));
    c->appliedFilters.changes(
        lifetime, [&chips](const QList<LeadFilterChip>& shown) { chips.assign(leadChipsAsApplied(shown)); });
}

QString profileTitle(const Lead& lead)
{
    const QString name = lead.fullName();
    return name.isEmpty() ? QStringLiteral("Lead Profile") : name;
}

} // namespace

struct LeadsScreenDesktop::Private {
    // None of the three controllers is owned by the page, and each pointer turns null when its
    // controller goes.
    QPointer<LeadsController> all;
    QPointer<MyLeadsController> mine;
    QPointer<LeadListController> lists;
    // The chips of each lead list as the kit's bar reads them.
    core::RxList<AppliedFilter> allChips;
    core::RxList<AppliedFilter> myChips;

    LeadsTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    DtOptionChipDelegate* stageChip = nullptr;
    DtOptionChipDelegate* remarkChip = nullptr;
    LeadListTableModel* listsModel = nullptr;
    DtFrozenTableShell* listsTable = nullptr;
    QWidget* exportButton = nullptr;
    // The lead whose row asked for its own delete (its name is in the question).
    QString rowLeadName;

    // Declared last and so destroyed first, before the chip lists that its subscriptions write to.
    core::Lifetime lifetime;
};

LeadsScreenDesktop::LeadsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("leadsScreenDesktop"), QStringLiteral("Manage Leads"),
                          QStringLiteral("Browse, search, and manage leads"), QStringLiteral("leadsCard"),
                          QStringLiteral("leadsBody"), 20, false, false, /* loadsWhenShown */ true },
        parent)
    , d(std::make_unique<Private>())
{
    auto& locator = core::ServiceLocator::instance();
    locator.lazyPut<MyLeadsController>();
    locator.lazyPut<LeadListController>();
    // Unlike the two controllers above, this one is not registered here and may be missing, so
    // `d->all` can be null and every use of it is tested.
    d->all = core::isRegistered<LeadsController>() ? core::find<LeadsController>() : nullptr;
    d->mine = core::find<MyLeadsController>();
    d->lists = core::find<LeadListController>();

    // For callbacks that can run after the page is gone, such as a choice in a menu opened
    // earlier.
    QPointer<LeadsScreenDesktop> guard(this);
    auto* exportButton = new DtSecondaryButton(
        QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"),
        [guard] {
            // Export works on LeadsController whichever tab is shown, so without that controller
            // the button does nothing.
            if (!guard || !guard->d->all)
                return;
            DtMenu* menu = dtOpenExportMenu(guard->d->exportButton);
            if (!menu)
                return;
            QObject::connect(menu, &DtMenu::picked, guard, [guard](const QVariant& v) {
                if (!guard || !guard->d->all)
                    return;
                // Choice 0 exports the page All Leads is on, every other choice exports all data.
                // The page is raised to at least 1, so a state still at page 0 exports page 1.
                auto task = v.toInt() == 0
                    ? LeadExportHelper::exportXlsxPageWise(std::max(1, guard->d->all->all.state.page.peek()))
                    : LeadExportHelper::exportXlsxAllData();
                QCoro::connect(std::move(task), guard.data(), [] {});
            });
        },
        38);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    d->exportButton = exportButton;
    addHeaderAction(exportButton);
    auto* import = new DtSecondaryButton(
        QString::fromLatin1(action_icons::kImport), QStringLiteral("Import Leads"),
        [] { contact_links::openPage(QStringLiteral("ImportLeadLandingDesktop"), QStringLiteral("Import Leads")); },
        40);
    import->setObjectName(QStringLiteral("importLeadsButton"));
    addHeaderAction(import);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add Lead"),
        [] { contact_links::openPage(QStringLiteral("AddLeadScreenDesktop"), QStringLiteral("Create New Lead")); }, 40);
    add->setObjectName(QStringLiteral("addLeadButton"));
    addHeaderAction(add);

    // The leads table, shared by All Leads and My Leads.
    d->model = new LeadsTableModel(this);
    d->table = record_workspace::addRecordTable(this, d->model, QStringLiteral("leadsTable"));
    // A chosen stage or remark is sent by the controller of the tab shown.
    auto send = [this](int row, json::Object fields) {
        // The id is read right away because the row number holds only until the model is filled
        // again, while the update runs on asynchronously.
        const qint64 id = d->model->leadAt(row).id;
        // 0 and 1 are the positions that the order of the addTab() calls gives to All Leads and My
        // Leads; a tab put in front of them would send changes to the wrong controller. On the
        // lists tab nothing is sent.
        if (activeTab() == 0 && d->all)
            QCoro::connect(d->all->updateBusinessStageWithId(id, std::move(fields)), this, [] {});
        else if (activeTab() == 1 && d->mine)
            QCoro::connect(d->mine->updateBusinessStageWithId(id, std::move(fields)), this, [] {});
    };
    d->remarkChip = record_workspace::addOptionChip(this, d->table, LeadsTableModel::CallRemark,
        QStringLiteral("Call Remark"), QStringLiteral("Change Call Remark"), true, "call_remark", send);
    d->stageChip = record_workspace::addOptionChip(this, d->table, LeadsTableModel::Stage, QStringLiteral("Stage"),
        QStringLiteral("Change Stage"), true, "stage", send);
    d->table->setColumnDelegate(LeadsTableModel::Assigned, new LeadAssignedChipDelegate(d->table));
    record_workspace::addRowActions(
        this, d->table, LeadsTableModel::Actions, dt::c(tokens::kDangerRed), [this](const QString& key, int row) {
            // A copy, so that the id and name stay usable even if a call below refills the model.
            const Lead lead = d->model->leadAt(row);
            if (key == u"delete") {
                // Has to be set before deleteRow(), because the confirmation question reads the
                // name from here.
                d->rowLeadName = lead.fullName();
                deleteRow(lead.id);
            } else {
                // Every key but "delete" opens the profile; "edit" also asks for its Personal
                // Information drawer.
                lead_links::openLeadProfile(lead.id, profileTitle(lead), key == u"edit");
            }
        });

    d->listsModel = new LeadListTableModel(this);
    d->listsTable = record_workspace::addListsTable(
        this, d->listsModel, QStringLiteral("leadListsTable"), LeadsTableModel::kRowHeight, dt::c(tokens::kDangerRed));

    // The chips' option values of a row, as the leads controller normalises
    // labels and codes.
    LeadsTableModel::OptionCodes codes;
    // Without the controller `codes` stays empty. With it, both functions test the pointer again
    // on each call and fall back to the plain text, so a stage "New" stays "New" once the
    // controller is gone.
    if (QPointer<LeadsController> c = d->all)
        codes = { [c](const QString& t) { return c ? c->getStageValue(t) : t; },
            [c](const std::optional<QString>& t) { return c ? c->getCallRemarkValue(t) : t.value_or(QString()); } };

    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    auto openFilters = [guard] {
        if (guard)
            QCoro::connect(showLeadFilterDrawerDesktop(guard), guard.data(), [] {});
    };
    auto openLead = [this](int row) {
        const Lead& lead = d->model->leadAt(row);
        lead_links::openLeadProfile(lead.id, profileTitle(lead));
    };
    auto question = [this](int count, bool one) -> DtConfirmDialog::Options {
        // With `one` set the question names the lead that the row action stored; otherwise it
        // gives the number, so a count of 3 reads "delete 3 lead(s)".
        if (one)
            return { QStringLiteral("Delete lead?"),
                QStringLiteral("Are you sure you want to delete \"%1\"?").arg(d->rowLeadName) };
        return { QStringLiteral("Delete leads?"),
            QStringLiteral("Are you sure you want to delete %1 lead(s)?").arg(count) };
    };

    // Holds what both lead tabs have in common, so a setting meant for both must be made before
    // the copy for All Leads is taken below.
    Tab shared = record_workspace::tabOver(d->table, d->model, openLead, question);
    shared.emptyText = QStringLiteral("No leads found");
    shared.searchHint = hint;
    shared.openFilters = openFilters;

    Tab allTab = shared;
    allTab.title = QStringLiteral("All Leads");
    // The tab keeps the address of a list inside Private, which stays at one place on the heap for
    // the page's whole life.
    allTab.chips = &d->allChips;
    allTab.chipsName = QStringLiteral("allLeadsChips");
    if (QPointer<LeadsController> c = d->all) {
        bindLeadsTab(allTab, c, c->all, d->model, codes, d->allChips, d->lifetime);
        auto options = [this, c] {
            if (!c)
                return;
            // The new options go to both delegates before the rows are refilled, so that the
            // refilled codes meet the options they belong to.
            d->stageChip->setOptions(DtChipOption::fromOptions(c->leadStages.peek()));
            d->remarkChip->setOptions(DtChipOption::fromOptions(c->leadCallRemarks.peek()));
            // The rows' option values follow the options.
            refillRows();
        };
        core::onChange(c->leadStages.notifier(), d->lifetime, options);
        core::onChange(c->leadCallRemarks.notifier(), d->lifetime, options);
        // Called once by hand since the options may have been loaded before this page existed, in
        // which case no change would follow. It runs before the first addTab(), so refillRows() is
        // called here while this constructor has added no tab yet.
        options();
    }
    // Added even when there is no controller to bind, which keeps My Leads at position 1.
    addTab(std::move(allTab));

    // The second and last use of `shared`: it is moved from here and must not be read below.
    Tab mineTab = std::move(shared);
    mineTab.title = QStringLiteral("My Leads");
    mineTab.pages = PagesOf::HeldRows;
    mineTab.chips = &d->myChips;
    mineTab.chipsName = QStringLiteral("myLeadsChips");
    if (QPointer<MyLeadsController> c = d->mine) {
        bindLeadsTab(mineTab, c, c->list, d->model, codes, d->myChips, d->lifetime);
        // My Leads loads when it is first shown.
        record_workspace::loadWhenOpened(mineTab, c, &MyLeadsController::fetchMyLeads);
    }
    addTab(std::move(mineTab));

    Tab listsTab = saved_lists::tab(d->listsTable, d->listsModel, QStringLiteral("lead"), hint);
    listsTab.openRow = [this](int row) {
        const LeadList& l = d->listsModel->listAt(row);
        lead_links::openListDetail(l.id, saved_lists::pageTitle(l.name));
    };
    if (QPointer<LeadListController> c = d->lists)
        saved_lists::bindTab(listsTab, c, d->listsModel, kListsDeleted, true);
    addTab(std::move(listsTab));
    // Comes after the last addTab(), when all tabs are bound and complete.
    start();
}

// Defaulted here, where Private is complete, as the deletion through unique_ptr requires.
LeadsScreenDesktop::~LeadsScreenDesktop() = default;

void LeadsScreenDesktop::loadAhead()
{
    // The base class loads first, then the option lists are requested. New stages and remarks
    // reach the chips through the subscriptions made in the constructor, so nothing has to wait
    // for them here.
    DtWorkspacePage::loadAhead();
    if (d->all)
        d->all->loadOptionListsOnce();
}

QWidget* LeadsScreenDesktop::exportButton() const
{
    return d->exportButton;
}
DtFrozenTableShell* LeadsScreenDesktop::leadsTable() const
{
    return d->table;
}
LeadsTableModel* LeadsScreenDesktop::leadsModel() const
{
    return d->model;
}
DtOptionChipDelegate* LeadsScreenDesktop::stageDelegate() const
{
    return d->stageChip;
}
DtOptionChipDelegate* LeadsScreenDesktop::callRemarkDelegate() const
{
    return d->remarkChip;
}
DtFrozenTableShell* LeadsScreenDesktop::listsTable() const
{
    return d->listsTable;
}
LeadListTableModel* LeadsScreenDesktop::listsModel() const
{
    return d->listsModel;
}

QWidget* createLeadsScreenDesktop(QWidget* parent)
{
    return new LeadsScreenDesktop(parent);
}

namespace {
// The home area shows this screen under its "leads" tab.
const bool kLeadsScreenRegistered = [] {
    // Runs while the program's static objects are initialised, so no other code has to call it.
    // The order of such initialisers across source files is not fixed, so registerScreen() must
    // not depend on another file's having run. The bool serves only to give the lambda an
    // initialiser to run in.
    hometabs::registerScreen(QStringLiteral("leads"), [](QWidget* parent) { return createLeadsScreenDesktop(parent); });
    return true;
}();
} // namespace
