#include "pages/teams/teams_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/country_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop/custom_text_button.h"
#include "utils/toast.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/teams/teams_tables.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum TeamsBodyPage { TeamsBodyLoading, TeamsBodyEmpty, TeamsBodyEmptyPage, TeamsBodyTable };

} // namespace

struct TeamsScreenDesktop::Private {
    TeamsScreenDesktop* q = nullptr;
    TeamsController* teams = nullptr;
    RolesController* roles = nullptr;

    struct TabState {
        TextEditingController search;
        int pageSize = 20;
        int page = 1;
        bool loading = false;
        DtSortState sort;
        DtSearchToolbar* toolbar = nullptr;
        DtSelectionBar* selection = nullptr;
        DtPagedListBody* scaffold = nullptr;
        TeamsTableView* table = nullptr;
    };
    TabState tabs[2];
    int tab = TeamsTab;
    bool rowDelete = false; // the dialog was asked for by a row's own bin
    DtTabStrip* strip = nullptr;
    QStackedWidget* tabStack = nullptr;
    DtPrimaryButton* headerButton = nullptr;
    TeamTableModel* teamModel = nullptr;
    RoleTableModel* roleModel = nullptr;

    qint64 totalOf(int t) const { return t == TeamsTab ? teams->totalCount.peek() : roles->totalCount.peek(); }
    qsizetype loadedOf(int t) const { return t == TeamsTab ? teams->teams.peek().size() : roles->roles.peek().size(); }

    void updateBody(int t)
    {
        TabState& s = tabs[t];
        const bool firstLoading = t == TeamsTab ? teams->isLoading.peek() && teams->teams.peek().isEmpty()
                                                : roles->isLoading.peek() && roles->roles.peek().isEmpty();
        if (firstLoading) {
            s.scaffold->showLoading(s.pageSize);
            return;
        }
        if (loadedOf(t) == 0) {
            s.scaffold->stack()->setCurrentIndex(TeamsBodyEmpty);
            return;
        }
        const qsizetype start = qsizetype(s.page - 1) * s.pageSize;
        bool empty = true;
        if (t == TeamsTab) {
            const QList<Team> sorted = TeamTableModel::sorted(teams->teams.peek(), s.sort.key, s.sort.ascending);
            const QList<Team> rows = start >= sorted.size() ? QList<Team>() : sorted.mid(start, s.pageSize);
            empty = rows.isEmpty();
            teamModel->setRows(rows, int(start));
            teamModel->setSelection(teams->selectedTeamIds.peek());
            s.table->setSortState(s.sort.key.isEmpty() ? -1 : TeamTableModel::columnOf(s.sort.key), s.sort.ascending);
        } else {
            const QList<RoleModel> sorted = RoleTableModel::sorted(roles->roles.peek(), s.sort.key, s.sort.ascending);
            const QList<RoleModel> rows = start >= sorted.size() ? QList<RoleModel>() : sorted.mid(start, s.pageSize);
            empty = rows.isEmpty();
            roleModel->setRows(rows, int(start));
            roleModel->setSelection(roles->selectedRoleIds.peek());
            s.table->setSortState(s.sort.key.isEmpty() ? -1 : RoleTableModel::columnOf(s.sort.key), s.sort.ascending);
        }
        s.scaffold->stack()->setCurrentIndex(empty ? TeamsBodyEmptyPage : TeamsBodyTable);
    }

    void updateSelection(int t)
    {
        const QList<qint64>& ids = t == TeamsTab ? teams->selectedTeamIds.peek() : roles->selectedRoleIds.peek();
        tabs[t].selection->setCount(int(ids.size()));
        tabs[t].selection->setVisible(!ids.isEmpty());
        if (t == TeamsTab)
            teamModel->setSelection(ids);
        else
            roleModel->setSelection(ids);
    }

    void updateFooter(int t)
    {
        DtTableFooter* footer = tabs[t].scaffold->footer();
        footer->setTotal(totalOf(t));
        footer->setPageSize(tabs[t].pageSize);
        footer->setCurrentPage(tabs[t].page);
    }

    void backToFirstPage(int t)
    {
        tabs[t].page = 1;
        updateFooter(t);
        updateBody(t);
    }

    // Loads server pages until the desktop page is filled; a load that adds
    // nothing (a failure) ends the loop, and a later page change tries again.
    QCoro::Task<> ensureLoadedForPage(int t, int p)
    {
        const int size = tabs[t].pageSize;
        QPointer<TeamsController> tc(teams);
        QPointer<RolesController> rc(roles);
        while (tc && rc && loadedOf(t) < qsizetype(p) * size) {
            const bool more = t == TeamsTab ? tc->hasMore.peek() : rc->hasMore.peek();
            const bool busy = t == TeamsTab ? tc->isLoadingMore.peek() : rc->isLoadingMore.peek();
            if (!more || busy)
                break;
            const qsizetype before = loadedOf(t);
            bool ok = false;
            if (t == TeamsTab)
                ok = co_await tc->fetchTeams(true);
            else
                ok = co_await rc->fetchRoles(true);
            if (!ok || !tc || !rc || loadedOf(t) == before)
                break;
        }
    }

    void toggleSelectAll(int t)
    {
        QList<qint64> shown;
        DtRecordTableModel* model = t == TeamsTab ? static_cast<DtRecordTableModel*>(teamModel) : roleModel;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data(dt::RowIdRole).toLongLong();
        if (shown.isEmpty())
            return;
        QList<qint64> ids = t == TeamsTab ? teams->selectedTeamIds.peek() : roles->selectedRoleIds.peek();
        const bool all = std::all_of(shown.cbegin(), shown.cend(), [&ids](qint64 id) { return ids.contains(id); });
        for (qint64 id : shown) {
            if (all)
                ids.removeAll(id);
            else if (!ids.contains(id))
                ids.append(id);
        }
        if (t == TeamsTab)
            teams->selectedTeamIds.assign(ids);
        else
            roles->selectedRoleIds.assign(ids);
    }

    void openHeaderAction()
    {
        if (tab == TeamsTab)
            contact_links::openPage(QStringLiteral("AddTeamMemberScreenDesktop"), QStringLiteral("Add Team Member"));
        else
            core::Navigator::instance().to(QStringLiteral("/add-edit-role"));
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Teams"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage teams"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles, 1);
        headerButton = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add New Team"), [this] { openHeaderAction(); }, 40, header);
        headerButton->setObjectName(QStringLiteral("teamsHeaderButton"));
        row->addWidget(headerButton);
        return header;
    }

    QWidget* buildTab(int t, QWidget* parent)
    {
        TabState& s = tabs[t];
        auto* page = new QWidget(parent);
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        QPointer<TeamsScreenDesktop> guard(q);
        QPointer<TeamsController> tc(teams);
        QPointer<RolesController> rc(roles);
        s.toolbar
            = new DtSearchToolbar({ &s.search,
                                      [this, t](const QString& text) {
                                          if (t == TeamsTab)
                                              teams->onSearchChanged(text);
                                          else
                                              roles->onSearchChanged(text);
                                          backToFirstPage(t);
                                      },
                                      QStringLiteral("Search by name, email, phone, designation"),
                                      [guard] {
                                          if (guard)
                                              QCoro::connect(showTeamFilterDrawerDesktop(guard), guard.data(), [] {});
                                      },
                                      [this, t, tc, rc] {
                                          backToFirstPage(t);
                                          if (t == TeamsTab && tc)
                                              QCoro::connect(tc->fetchTeams(false), tc.data(), [](bool) {});
                                          else if (t == RolesTab && rc)
                                              QCoro::connect(rc->fetchRoles(false), rc.data(), [](bool) {});
                                      } },
                page);
        s.toolbar->setObjectName(t == TeamsTab ? QStringLiteral("teamsToolbar") : QStringLiteral("rolesToolbar"));
        col->addWidget(s.toolbar);
        if (t == TeamsTab) {
            auto* chips = new DtAppliedFiltersBar(
                &teams->appliedFilters,
                [tc](const QString& key, const QVariant& value) {
                    if (tc)
                        tc->removeAppliedFilter(key, value);
                },
                [tc] {
                    if (!tc)
                        return;
                    tc->clearTeamFilter();
                    // The toolbar search stays in force.
                    QCoro::connect(tc->applyTeamFilters(), tc.data(), [] {});
                },
                QMargins(16, 10, 16, 10), page);
            chips->setObjectName(QStringLiteral("teamsChips"));
            col->addWidget(chips);
        }
        s.selection = new DtSelectionBar(
            0,
            [this, t] {
                if (t == TeamsTab)
                    teams->clearTeamSelection();
                else
                    roles->clearRoleSelection();
            },
            [guard, t] {
                if (guard)
                    QCoro::connect(guard->deleteSelected(t), guard.data(), [] {});
            },
            page);
        s.selection->floatOver(s.toolbar);
        s.selection->hide();
        s.scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, s.pageSize, s.page,
                [guard, t](int size) {
                    if (guard)
                        QCoro::connect(guard->changePageSize(t, size), guard.data(), [] {});
                },
                [guard, t](int p) {
                    if (guard)
                        QCoro::connect(guard->goToPage(t, p), guard.data(), [] {});
                },
                20 },
            page);
        s.scaffold->addNotice(t == TeamsTab ? QStringLiteral("No team members yet") : QStringLiteral("No roles yet"),
            t == TeamsTab ? QStringLiteral("groups") : QStringLiteral("admin_panel_settings"));
        s.scaffold->addNotice(
            t == TeamsTab ? QStringLiteral("No teams on this page") : QStringLiteral("No roles on this page"));
        if (t == TeamsTab) {
            teamModel = new TeamTableModel;
            s.table = new TeamsTableView(teamModel, TeamTableModel::kFrozenColumns, TeamTableModel::kFrozenWidth,
                TeamTableModel::kScrollWidth, TeamTableModel::kRowHeight, TeamTableModel::Name, TeamTableModel::Actions,
                s.scaffold->stack());
            teamModel->onToggle = [tc](qint64 id) {
                if (tc)
                    tc->toggleTeamSelection(id);
            };
        } else {
            roleModel = new RoleTableModel;
            s.table = new TeamsTableView(roleModel, RoleTableModel::kFrozenColumns, RoleTableModel::kFrozenWidth,
                RoleTableModel::kScrollWidth, RoleTableModel::kRowHeight, RoleTableModel::Name, RoleTableModel::Actions,
                s.scaffold->stack());
            roleModel->onToggle = [rc](qint64 id) {
                if (rc)
                    rc->toggleRoleSelection(id);
            };
        }
        s.table->setObjectName(t == TeamsTab ? QStringLiteral("teamsTable") : QStringLiteral("rolesTable"));
        s.scaffold->addPage(s.table);
        col->addWidget(s.scaffold, 1);

        QObject::connect(s.table, &TeamsTableView::sortClicked, q, [this, t](int column) {
            q->onSort(t, t == TeamsTab ? TeamTableModel::sortKey(column) : RoleTableModel::sortKey(column));
        });
        QObject::connect(s.table, &TeamsTableView::selectAllClicked, q, [this, t] { toggleSelectAll(t); });
        QObject::connect(s.table, &TeamsTableView::nameClicked, q, [this, t](int row) {
            if (t == TeamsTab) {
                if (!core::isRegistered<DesktopNavController>())
                    return;
                const Team& m = teamModel->teamAt(row);
                contact_links::pushPage(
                    desktoppages::freshPage(QStringLiteral("TeamProfileScreenDesktop"), QString::number(m.id), m.name),
                    m.name);
            } else {
                openRole(roleModel->roleAt(row), false);
            }
        });
        QObject::connect(s.table, &TeamsTableView::actionClicked, q, [this, t, guard](int row, const QString& action) {
            if (action == u"View" || action == u"Edit") {
                openRole(roleModel->roleAt(row), action == u"Edit");
                return;
            }
            if (t == TeamsTab)
                teams->selectedTeamIds.assign({ teamModel->teamAt(row).id });
            else
                roles->selectedRoleIds.assign({ roleModel->roleAt(row).id });
            rowDelete = true;
            if (guard)
                QCoro::connect(guard->deleteSelected(t), guard.data(), [] {});
        });
        return page;
    }

    void openRole(const RoleModel& role, bool editable)
    {
        if (!core::isRegistered<DesktopNavController>())
            return;
        contact_links::pushPage(desktoppages::freshPage(QStringLiteral("RoleProfileScreenDesktop"),
                                    QStringLiteral("id=%1&edit=%2").arg(role.id).arg(editable ? 1 : 0), role.name),
            role.name);
    }

    void build()
    {
        q->setObjectName(QStringLiteral("teamsScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(24, 22, 24, 28);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);
        auto* card = new DtPageCard(q);
        outer->addWidget(card, 1);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        strip = new DtTabStrip(
            { { QStringLiteral("Teams"), std::nullopt }, { QStringLiteral("Roles"), std::nullopt } }, 0,
            [this](int i) { q->selectTab(i); }, card);
        strip->setObjectName(QStringLiteral("teamsTabs"));
        col->addWidget(strip);
        tabStack = new QStackedWidget(card);
        tabStack->addWidget(buildTab(TeamsTab, tabStack));
        tabStack->addWidget(buildTab(RolesTab, tabStack));
        col->addWidget(tabStack, 1);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

TeamsScreenDesktop::TeamsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->teams = core::findOrPut<TeamsController>();
    d->roles = core::findOrPut<RolesController>();
    d->build();
    d->tabs[TeamsTab].search.setText(d->teams->searchQuery.peek());
    d->tabs[RolesTab].search.setText(d->roles->searchQuery.peek());
    auto teamRows = [this] { d->updateBody(TeamsTab); };
    auto roleRows = [this] { d->updateBody(RolesTab); };
    core::onChange(d->teams->teams.notifier(), d->lifetime, teamRows);
    core::onChange(d->teams->isLoading.notifier(), d->lifetime, teamRows);
    core::onChange(d->roles->roles.notifier(), d->lifetime, roleRows);
    core::onChange(d->roles->isLoading.notifier(), d->lifetime, roleRows);
    core::onChange(d->teams->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(TeamsTab); });
    core::onChange(d->roles->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(RolesTab); });
    core::onChange(d->teams->selectedTeamIds.notifier(), d->lifetime, [this] { d->updateSelection(TeamsTab); });
    core::onChange(d->roles->selectedRoleIds.notifier(), d->lifetime, [this] { d->updateSelection(RolesTab); });
    d->teams->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
        if (d->tabs[TeamsTab].page != 1)
            d->backToFirstPage(TeamsTab);
    });
    for (int t : { TeamsTab, RolesTab }) {
        d->updateBody(t);
        d->updateSelection(t);
        d->updateFooter(t);
    }
}

TeamsScreenDesktop::~TeamsScreenDesktop() = default;

void TeamsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF7, 0xF7, 0xF7));
}

int TeamsScreenDesktop::selectedTab() const
{
    return d->tab;
}

void TeamsScreenDesktop::selectTab(int tab)
{
    d->tab = tab == RolesTab ? RolesTab : TeamsTab;
    d->strip->setSelectedIndex(d->tab);
    d->tabStack->setCurrentIndex(d->tab);
    d->headerButton->setText(d->tab == TeamsTab ? QStringLiteral("Add New Team") : QStringLiteral("Add New Role"));
}

int TeamsScreenDesktop::currentPage(int tab) const
{
    return d->tabs[tab].page;
}
int TeamsScreenDesktop::pageSize(int tab) const
{
    return d->tabs[tab].pageSize;
}
QString TeamsScreenDesktop::sortKey(int tab) const
{
    return d->tabs[tab].sort.key;
}
bool TeamsScreenDesktop::sortAscending(int tab) const
{
    return d->tabs[tab].sort.ascending;
}
DtTabStrip* TeamsScreenDesktop::tabStrip() const
{
    return d->strip;
}
QWidget* TeamsScreenDesktop::headerButton() const
{
    return d->headerButton;
}
DtSearchToolbar* TeamsScreenDesktop::searchToolbar(int tab) const
{
    return d->tabs[tab].toolbar;
}
DtSelectionBar* TeamsScreenDesktop::selectionBar(int tab) const
{
    return d->tabs[tab].selection;
}
QStackedWidget* TeamsScreenDesktop::body(int tab) const
{
    return d->tabs[tab].scaffold->stack();
}
TeamsTableView* TeamsScreenDesktop::table(int tab) const
{
    return d->tabs[tab].table;
}
TeamTableModel* TeamsScreenDesktop::teamModel() const
{
    return d->teamModel;
}
RoleTableModel* TeamsScreenDesktop::roleModel() const
{
    return d->roleModel;
}
DtTableFooter* TeamsScreenDesktop::footer(int tab) const
{
    return d->tabs[tab].scaffold->footer();
}

void TeamsScreenDesktop::onSort(int tab, const QString& key)
{
    if (d->tabs[tab].sort.clicked(key))
        d->updateBody(tab);
}

QCoro::Task<> TeamsScreenDesktop::goToPage(int tab, int page)
{
    QPointer<TeamsScreenDesktop> self(this);
    d->tabs[tab].page = page;
    d->updateFooter(tab);
    d->updateBody(tab);
    co_await d->ensureLoadedForPage(tab, page);
    if (self)
        d->updateBody(tab);
}

QCoro::Task<> TeamsScreenDesktop::changePageSize(int tab, int size)
{
    Private::TabState& s = d->tabs[tab];
    if (size == s.pageSize || size <= 0)
        co_return;
    QPointer<TeamsScreenDesktop> self(this);
    s.page = dt_paging::pageAfterSizeChange(s.page, s.pageSize, size, d->totalOf(tab));
    s.pageSize = size;
    d->updateFooter(tab);
    d->updateBody(tab);
    co_await d->ensureLoadedForPage(tab, s.page);
    if (self)
        d->updateBody(tab);
}

QCoro::Task<> TeamsScreenDesktop::deleteSelected(int tab)
{
    QPointer<TeamsScreenDesktop> self(this);
    QPointer<TeamsController> tc(d->teams);
    QPointer<RolesController> rc(d->roles);
    const int n = int(tab == TeamsTab ? tc->selectedTeamIds.peek().size() : rc->selectedRoleIds.peek().size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmBulkDelete(this, n,
        tab == TeamsTab ? QStringLiteral("team members") : QStringLiteral("roles"),
        tab == TeamsTab ? QStringLiteral("team member") : QStringLiteral("role"));
    if (!self || !tc || !rc)
        co_return;
    const bool fromRow = d->rowDelete;
    d->rowDelete = false;
    if (!confirmed) {
        // A row's own bin replaced the selection; it goes either way.
        if (fromRow) {
            if (tab == TeamsTab)
                tc->clearTeamSelection();
            else
                rc->clearRoleSelection();
        }
        co_return;
    }
    bool any = false;
    if (tab == TeamsTab)
        any = co_await tc->deleteSelectedTeams();
    else
        any = co_await rc->deleteSelectedRoles();
    if (!self || !tc || !rc)
        co_return;
    const QString error = tab == TeamsTab ? tc->errorMessage.peek() : rc->errorMessage.peek();
    const int left = int(tab == TeamsTab ? tc->selectedTeamIds.peek().size() : rc->selectedRoleIds.peek().size());
    // What failed stays selected; the counts say so.
    if (left > 0)
        customSnackBar(error, any ? ToastType::warning : ToastType::failed);
    else if (any)
        customSnackBar(
            n == 1 ? QStringLiteral("Deleted successfully") : QStringLiteral("%1 deleted").arg(n), ToastType::success);
    d->updateFooter(tab);
}

QWidget* createTeamsScreenDesktop()
{
    return new TeamsScreenDesktop;
}

QCoro::Task<> showTeamFilterDrawerDesktop(QWidget* context)
{
    TeamsController* ctrl = core::findOrPut<TeamsController>();
    CountryController* countries = core::findOrPut<CountryController>();
    if (ctrl->businessNames.peek().isEmpty())
        QCoro::connect(ctrl->fetchAllBusinessNames(), ctrl, [] {});
    QPointer<TeamsController> c(ctrl);
    auto* body = new FilterDrawerBody(QStringLiteral("Filter"),
        [c] {
            if (c)
                c->clearTeamFilter();
        },
        {});
    QPointer<FilterDrawerBody> guard(body);
    body->header()->applyButton()->setAction([guard, c] {
        if (guard)
            closeFilterDrawer(guard);
        if (c)
            QCoro::connect(c->applyTeamFilters(), c.data(), [] {});
    });
    body->addRow(new FilterTextRow(QStringLiteral("Name"), ctrl->filterNameController));
    body->addRow(new FilterTextRow(QStringLiteral("Business Name"), ctrl->filterBusinessNameController));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), ctrl->filterEmailController));
    body->addRow(new FilterTextRow(QStringLiteral("Status Count"), ctrl->filterPhoneController));
    body->addRow(
        new FilterCsvMultiSelectRow(QStringLiteral("Country"), countries->countryNames.peek(), &ctrl->filterCountries));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Business"), &ctrl->selectedFilterBusinesses, [](const QString& s) { return s; },
        [c](int page, QString search) -> QCoro::Task<QList<QString>> {
            QStringList out;
            if (!c || page > 1)
                co_return out;
            const QString needle = search.toLower();
            for (const QString& name : c->businessNames.peek())
                if (needle.isEmpty() || name.toLower().contains(needle))
                    out << name;
            co_return out;
        },
        [](const QString& s) { return s; }));
    co_await showFilterDrawer(context, body);
}
