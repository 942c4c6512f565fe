/*
 * Joins the team and role tables to the list workspace: each tab gets its texts, a table with its
 * model, and callbacks that fetch rows from its controller, open a row and delete. The constructor
 * makes the header button and tables first, then the tabs that use them, and calls start() last.
 * Row numbers from a table refer to the page now in its model, so the callbacks look up the record
 * at the moment of the click. The filter drawer edits fields of the same TeamsController whose
 * list the Teams tab shows.
 */
#include "pages/teams/teams_screen_desktop.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/list/bulk_action.h"
#include "controller/country_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/teams/teams_tables.h"

#include <QPointer>

namespace {

// Role 7 opened for editing gets the argument "id=7&edit=1", and for viewing "id=7&edit=0"; the
// role's name goes along as the third argument.
void openRoleProfile(const RoleModel& role, bool editable)
{
    contact_links::openFreshPage(QStringLiteral("RoleProfileScreenDesktop"),
        QStringLiteral("id=%1&edit=%2").arg(role.id).arg(editable ? 1 : 0), role.name);
}

} // namespace

// Plain pointers that Private never deletes. The tables array is indexed by TabIndex, so its order
// must stay Teams, then Roles.
struct TeamsScreenDesktop::Private {
    DtPrimaryButton* headerButton = nullptr;
    TeamTableModel* teamModel = nullptr;
    RoleTableModel* roleModel = nullptr;
    TeamsTableView* tables[2] = { nullptr, nullptr };
};

TeamsScreenDesktop::TeamsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("teamsScreenDesktop"), QStringLiteral("Manage Teams"),
                          QStringLiteral("Browse, search, and manage teams"), QStringLiteral("teamsCard"),
                          QStringLiteral("teamsBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // Held weakly because the callbacks below keep copies and may run after a controller is gone.
    QPointer<TeamsController> tc(core::findOrPut<TeamsController>());
    QPointer<RolesController> rc(core::findOrPut<RolesController>());
    tabStrip()->setObjectName(QStringLiteral("teamsTabs"));

    // The tab is looked up at the click, so one button serves both; the tabs' opened callbacks
    // change its text only.
    d->headerButton = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New Team"),
        [this] {
            if (activeTab() == TeamsTab)
                contact_links::openPage(
                    QStringLiteral("AddTeamMemberScreenDesktop"), QStringLiteral("Add Team Member"));
            else
                core::Navigator::instance().to(QStringLiteral("/add-edit-role"));
        },
        40);
    d->headerButton->setObjectName(QStringLiteral("teamsHeaderButton"));
    addHeaderAction(d->headerButton);

    // Created without a parent: TeamsTableView makes itself the model's parent, so the table
    // deletes it.
    d->teamModel = new TeamTableModel;
    d->tables[TeamsTab] = new TeamsTableView(d->teamModel, TeamTableModel::kFrozenColumns, TeamTableModel::kFrozenWidth,
        TeamTableModel::kScrollWidth, TeamTableModel::kRowHeight, TeamTableModel::Name, TeamTableModel::Actions, this);
    adoptTable(d->tables[TeamsTab], d->tables[TeamsTab]->shell(), d->teamModel,
        { QStringLiteral("teamsTable"), 0, 0, 0, 0, TeamTableModel::Name });
    d->roleModel = new RoleTableModel;
    d->tables[RolesTab] = new TeamsTableView(d->roleModel, RoleTableModel::kFrozenColumns, RoleTableModel::kFrozenWidth,
        RoleTableModel::kScrollWidth, RoleTableModel::kRowHeight, RoleTableModel::Name, RoleTableModel::Actions, this);
    adoptTable(d->tables[RolesTab], d->tables[RolesTab]->shell(), d->roleModel,
        { QStringLiteral("rolesTable"), 0, 0, 0, 0, RoleTableModel::Name });

    // A row's bin deletes that row alone; View and Edit open the role.
    connect(d->tables[TeamsTab], &TeamsTableView::actionClicked, this,
        [this](int row, const QString&) { deleteRow(d->teamModel->teamAt(row).id); });
    // System roles offer View alone, the others also Edit and Delete. The action text is the label
    // set in RoleTableModel::styled, so renaming "Delete" or "Edit" there must be matched here, or
    // the click falls through to viewing.
    connect(d->tables[RolesTab], &TeamsTableView::actionClicked, this, [this](int row, const QString& action) {
        const RoleModel& role = d->roleModel->roleAt(row);
        if (action == u"Delete")
            deleteRow(role.id);
        else
            openRoleProfile(role, action == u"Edit");
    });

    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    // The Roles tab opens the same drawer; what it applies changes the members.
    auto openFilters = [this] { QCoro::connect(showTeamFilterDrawerDesktop(this), this, [] {}); };

    Tab teamsTab = held_rows::tab(d->tables[TeamsTab]->shell(), d->teamModel,
        { QStringLiteral("Teams"), QStringLiteral("No team members yet"), QStringLiteral("No teams on this page"),
            QStringLiteral("groups"), QStringLiteral("team members"), QStringLiteral("team member"),
            QStringLiteral("No team members match this search or filter") },
        hint, openFilters);
    teamsTab.openRow = [this](int row) {
        const Team& m = d->teamModel->teamAt(row);
        contact_links::openFreshPage(QStringLiteral("TeamProfileScreenDesktop"), QString::number(m.id), m.name);
    };
    teamsTab.opened = [this] { d->headerButton->setText(QStringLiteral("Add New Team")); };
    // Without a controller the tab is still added, with its texts and table but no list, fill,
    // search or chips.
    if (tc) {
        teamsTab.list = &tc->teams;
        teamsTab.fill
            = held_rows::sortedPages(d->teamModel, tc, [](TeamsController& t) { return t.teams.state.rows.peek(); });
        held_rows::bindSearchAndDelete(teamsTab, tc, &TeamsController::deleteRows, TeamsController::deleteTexts());
        teamsTab.chips = &tc->appliedFilters;
        teamsTab.chipsName = QStringLiteral("teamsChips");
        teamsTab.removeChip = [tc](const QString& key, const QVariant& value) {
            if (tc)
                tc->removeAppliedFilter(key, value);
        };
        teamsTab.clearChips = [tc] {
            if (!tc)
                return;
            // Clear before apply, so that the apply works on the emptied filters. The task is
            // started and not waited for.
            tc->clearTeamFilter();
            // The toolbar search stays in force.
            QCoro::connect(tc->applyTeamFilters(), tc.data(), [] {});
        };
    }
    addTab(std::move(teamsTab));

    Tab rolesTab = held_rows::tab(d->tables[RolesTab]->shell(), d->roleModel,
        { QStringLiteral("Roles"), QStringLiteral("No roles yet"), QStringLiteral("No roles on this page"),
            QStringLiteral("admin_panel_settings"), QStringLiteral("roles"), QStringLiteral("role"),
            QStringLiteral("No roles match this search") },
        hint, openFilters);
    // A click on the row opens the role for viewing; editing is reached through the Edit icon
    // alone.
    rolesTab.openRow = [this](int row) { openRoleProfile(d->roleModel->roleAt(row), false); };
    rolesTab.opened = [this] { d->headerButton->setText(QStringLiteral("Add New Role")); };
    if (rc) {
        rolesTab.list = &rc->roles;
        rolesTab.fill
            = held_rows::sortedPages(d->roleModel, rc, [](RolesController& r) { return r.roles.state.rows.peek(); });
        held_rows::bindSearchAndDelete(rolesTab, rc, &RolesController::deleteRows, RolesController::deleteTexts());
    }
    addTab(std::move(rolesTab));
    // Must come after both addTab calls, when the tables, the button and the callbacks the tabs
    // rely on all exist.
    start();
}

// Defined here, where Private is complete; the unique_ptr couldn't delete it from the header,
// which only declares it.
TeamsScreenDesktop::~TeamsScreenDesktop() = default;

QWidget* TeamsScreenDesktop::headerButton() const
{
    return d->headerButton;
}
// A value other than RolesTab gives the Teams table, so table(5) stays within the array.
TeamsTableView* TeamsScreenDesktop::table(int tab) const
{
    return d->tables[tab == RolesTab ? RolesTab : TeamsTab];
}
TeamTableModel* TeamsScreenDesktop::teamModel() const
{
    return d->teamModel;
}
RoleTableModel* TeamsScreenDesktop::roleModel() const
{
    return d->roleModel;
}

QWidget* createTeamsScreenDesktop(QWidget* parent)
{
    return new TeamsScreenDesktop(parent);
}

// The rows are bound to the controller's own filter fields, so nothing has to be copied back when
// the drawer closes. Clearing and applying go through the two callbacks given to the drawer body.
// The coroutine stays suspended until showFilterDrawer completes.
QCoro::Task<> showTeamFilterDrawerDesktop(QWidget* context)
{
    TeamsController* ctrl = core::findOrPut<TeamsController>();
    CountryController* countries = core::findOrPut<CountryController>();
    // Fetched only while the list is empty, and not awaited, so the drawer needn't wait for the
    // server. The Business row reads the names when it asks for options, not when it is built.
    if (ctrl->businessNames.peek().isEmpty())
        QCoro::connect(ctrl->fetchAllBusinessNames(), ctrl, [] {});
    QPointer<TeamsController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c, [](TeamsController& t) { t.clearTeamFilter(); },
        [](TeamsController& t) { QCoro::connect(t.applyTeamFilters(), &t, [] {}); });
    body->addRow(new FilterTextRow(QStringLiteral("Name"), ctrl->filterNameController));
    body->addRow(new FilterTextRow(QStringLiteral("Business Name"), ctrl->filterBusinessNameController));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), ctrl->filterEmailController));
    body->addRow(new FilterTextRow(QStringLiteral("Status Count"), ctrl->filterPhoneController));
    // The country names are read once here; a list that arrives later shows up at the next
    // opening.
    body->addRow(
        new FilterCsvMultiSelectRow(QStringLiteral("Country"), countries->countryNames.peek(), &ctrl->filterCountries));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Business"), &ctrl->selectedFilterBusinesses, [](const QString& s) { return s; },
        [c](int page, QString search) -> QCoro::Task<QList<QString>> {
            QStringList out;
            // Page 1 already returns every match, so later pages are empty and end the paging.
            if (!c || page > 1)
                co_return out;
            // Matches anywhere in the name, ignoring case: "TRA" finds names with "tra" in the
            // middle. An empty search keeps them all.
            const QString needle = search.toLower();
            for (const QString& name : c->businessNames.peek())
                if (needle.isEmpty() || name.toLower().contains(needle))
                    out << name;
            co_return out;
        },
        [](const QString& s) { return s; }));
    co_await showFilterDrawer(context, body);
}
