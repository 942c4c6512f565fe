#include "app_base_theme.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "pages/shell/pending_screens.h"
#include "pages/shell/delete_account_dialog.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/workflow/chat/chat_workflow_screen_desktop.h"
#include "pages/workflow/workflow_list/workflow_list_screen_desktop.h"
#include "pages/workflow/workflow_template/workflow_template_screen_desktop.h"
#include "pages/workflow_analysis/workflow_analysis_screen_desktop.h"
#include "pages/shell/sidebar_section.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"
#include "utils/json.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "controller/business_controller.h"
#include "controller/brain/brain_controller.h"
#include "controller/business_list_controller.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "controller/integration_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_contacts.h"
#include "controller/invites_controller.h"
#include "controller/leads_controller.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_screen_desktop.h"
#include "pages/deals/deals_screen_desktop.h"
#include "pages/deals/deals_table_model.h"
#include "controller/meeting_controller.h"
#include "controller/my_companies_controller.h"
#include "controller/partner_list_controller.h"
#include "controller/partners_controller.h"
#include "controller/roles_controller.h"
#include "controller/teams_controller.h"
#include "controller/unsubscribe_list_controller.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "controller/workflow/workflow_list_controller.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/service_locator.h"

#include "shell_nav_fixture.h"

#include <dev_server.h>
#include <core/http.h>
#include <core/router.h>

#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace testing_support;

namespace {

struct RoleCase {
    const SeededUser* user;
    QStringList entries;
    QStringList sections;
};

QStringList split(const char* text)
{
    return QString::fromUtf8(text).split(QStringLiteral(", "));
}

const RoleCase kRoleCases[] = {
    { &kMasterAdmin,
        split("Dashboard, Brain, LinkedIn, Workflow, Find Leads, Email Agent, Outreach Agent, Contacts, Leads, "
              "Deals, Task, Companies, Invoices, Campaigns, Templates, Forms, Meetings, Teams, Partners, Business, "
              "Invites, Master Companies, Master Contacts, Unsubscribe List, Integration, Meta Ads, Academy, "
              "Customization, Delete Data"),
        split("AGENTS, CRM, Marketing, Users, Data, Add Ons") },
    { &kAdmin,
        split("Dashboard, Brain, LinkedIn, Find Leads, Email Agent, Outreach Agent, Contacts, Leads, Deals, Task, "
              "Companies, Invoices, Campaigns, Templates, Forms, Meetings, Teams, Partners, Invites, Integration, "
              "Meta Ads, Academy, Customization, Delete Data"),
        split("AGENTS, CRM, Marketing, Users, Add Ons") },
    { &kSubAdmin,
        split("Brain, LinkedIn, Find Leads, Email Agent, Outreach Agent, Contacts, Leads, Deals, Companies, "
              "Companies, Campaigns, Templates, Forms, Meetings, Teams, Integration, Meta Ads, Academy, "
              "Delete Data"),
        split("AGENTS, CRM, Marketing, Users, Add Ons") },
    { &kPartner,
        split("Brain, LinkedIn, Find Leads, Contacts, Leads, Deals, Task, Companies, Meetings, Invites, "
              "Integration, Meta Ads, Academy, Delete Data"),
        split("AGENTS, CRM, Marketing, Users, Add Ons") },
};

QStringList visibleSections(DesktopSidebar* sidebar)
{
    QStringList out;
    for (SidebarSection* s : sidebar->sections())
        if (!s->isHidden())
            out << s->title();
    return out;
}

struct PageCase {
    const char* key;
    const char* screen;
    const char* title;
};

// Every page entry a master admin has, and the page it opens.
const PageCase kMasterAdminPages[] = {
    { "brain", "BrainScreenDesktop", "Brain" },
    { "linkedin", "LinkedinStatScreenDesktop", "LinkedIn" },
    { "companies2", "CompanyScreenDesktop", "Companies" },
    { "campaigns", "CampaignsScreenDesktop", "Campaigns" },
    { "templates", "TemplatesScreenDesktop", "Templates" },
    { "forms", "FormsScreenDesktop", "Forms" },
    { "meetings", "MeetingsScreenDesktop", "Meetings" },
    { "teams", "TeamsScreenDesktop", "Teams" },
    { "partners", "PartnersScreenDesktop", "Partners" },
    { "business", "BusinessScreenDesktop", "Business" },
    { "invites", "InvitesScreenDesktop", "Invites" },
    { "master_companies", "MasterCompaniesScreenDesktop", "Master Companies" },
    { "master_contacts", "MasterContactsScreenDesktop", "Master Contacts" },
    { "unsubscribe", "UnsubscribeListScreenDesktop", "Unsubscribe List" },
    { "integration", "IntegrationScreenDesktop", "Integration" },
    { "academy", "AcademyScreenDesktop", "Academy" },
    { "customization", "CustomizationScreenDesktop", "Customization" },
};

} // namespace

TEST_F(ShellNavTest, eachRoleSeesExactlyItsEntriesAndSections)
{
    for (const RoleCase& c : kRoleCases) {
        SCOPED_TRACE(c.user->group);
        openShell(*c.user);
        ASSERT_TRUE(sidebar());
        EXPECT_EQ(sidebar()->visibleLabels(), c.entries);
        EXPECT_EQ(visibleSections(sidebar()), c.sections);
        EXPECT_EQ(sidebar()->width(), 220);
        if (c.user == &kMasterAdmin)
            saveScreenshot(window.get(), QStringLiteral("shell_nav_master_admin"));
        if (c.user == &kPartner)
            saveScreenshot(window.get(), QStringLiteral("shell_nav_partner"));
        core::Navigator::instance().clear();
        flushEvents();
    }
}

TEST_F(ShellNavTest, pageEntriesOpenTheirPageAsTheRootAndShowAsSelected)
{
    openShell(kMasterAdmin);
    for (const PageCase& c : kMasterAdminPages) {
        SCOPED_TRACE(c.key);
        SidebarItem* item = sidebar()->itemFor(QLatin1String(c.key));
        ASSERT_TRUE(item);
        click(item);
        EXPECT_EQ(sidebar()->activeRoute.peek(), QLatin1String(c.key));
        ASSERT_EQ(nav()->entries.peek().size(), 1);
        EXPECT_FALSE(nav()->canPop());
        EXPECT_EQ(nav()->pageTitleValue(), QLatin1String(c.title));
        // A page that has landed is no placeholder any more.
        if (!desktoppages::isRegistered(QLatin1String(c.screen))) {
            EXPECT_EQ(pendingName(rootPage()), QLatin1String(c.screen));
            EXPECT_TRUE(pendingScreenNames().contains(QLatin1String(c.screen)));
        }
        EXPECT_EQ(topBar()->titleLabel()->text(), QLatin1String(c.title));
        for (SidebarItem* other : sidebar()->items()) {
            EXPECT_EQ(other->isActive(), other == item) << other->label().toStdString();
        }
    }
}

// Export draws one icon on every page that offers it, and Import another.
TEST_F(ShellNavTest, exportAndImportDrawOneIconEachOnEveryPage)
{
    openShell(kMasterAdmin);
    QMap<QString, QStringList> icons; // "Export" or "Import", then each page's icon
    for (const char* key : { "contacts", "leads", "business", "invites", "unsubscribe" }) {
        SCOPED_TRACE(key);
        SidebarItem* item = sidebar()->itemFor(QLatin1String(key));
        ASSERT_TRUE(item);
        click(item);
        DtLabelledButton* exportButton = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            for (DtLabelledButton* b : window->findChildren<DtLabelledButton*>())
                if (b->isVisible() && b->text() == u"Export")
                    exportButton = b;
            return exportButton != nullptr;
        }));
        icons[QStringLiteral("Export")] << exportButton->iconName();
        for (DtLabelledButton* b : window->findChildren<DtLabelledButton*>())
            if (b->isVisible() && b->text().startsWith(QStringLiteral("Import")))
                icons[QStringLiteral("Import")] << b->iconName();
        saveScreenshot(window.get(), QStringLiteral("export_icon_%1").arg(QLatin1String(key)));
    }
    ASSERT_EQ(icons.value(QStringLiteral("Export")).size(), 5);
    ASSERT_FALSE(icons.value(QStringLiteral("Import")).isEmpty());
    for (const QString& action : icons.keys())
        EXPECT_EQ(QSet<QString>(icons[action].begin(), icons[action].end()).size(), 1)
            << action.toStdString() << ": " << icons[action].join(u", ").toStdString();
    EXPECT_NE(icons[QStringLiteral("Export")].first(), icons[QStringLiteral("Import")].first());
}

// The sidebar's workflow rows start their names at one place whatever the
// width of the initial before them ("I" or "W").
TEST_F(ShellNavTest, workflowRowsStartTheirNamesInOneColumn)
{
    QWidget holder;
    auto* column = new QVBoxLayout(&holder);
    QList<WorkflowListRow*> rows;
    for (const char* name : { "Inbound replies", "Welcome series", "Mid-funnel nudge", "Lapsed deals" })
        column->addWidget(rows.emplace_back(
            new WorkflowListRow(ActiveWorkflow { QStringLiteral("1"), QString::fromLatin1(name) }, {}, &holder)));
    holder.resize(240, 200);
    holder.show();
    testing_support::flushEvents();
    // The first column of the name's grey ink, its edges included (the
    // initial before it is blue).
    const auto nameStart = [](WorkflowListRow* row) {
        const QImage drawn = row->grab().toImage();
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y) {
                const QColor c = drawn.pixelColor(x, y);
                if (qGray(c.rgb()) < 200 && c.blue() - c.red() < 60)
                    return x;
            }
        return -1;
    };
    QList<int> starts;
    for (WorkflowListRow* row : rows)
        starts << nameStart(row);
    testing_support::saveScreenshot(&holder, QStringLiteral("sidebar_workflow_rows"));
    ASSERT_FALSE(starts.contains(-1));
    for (int x : starts)
        // Within the letters' own side bearings.
        EXPECT_LE(std::abs(x - starts.first()), 2) << "names start at " << x << " and " << starts.first();
}

// A page's opening asks each thing once: no path is asked twice before the
// page has settled (the Teams page asked for its roles twice, the
// integrations for the LinkedIn agents).
TEST_F(ShellNavTest, eachPagesOpeningAsksEachPathOnce)
{
    openShell(kMasterAdmin);
    for (const PageCase& c : kMasterAdminPages) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(waitForAnswers());
        backend().resetControls();
        click(sidebar()->itemFor(QLatin1String(c.key)));
        ASSERT_TRUE(spinUntil(
            [&] { return desktoppages::isRegistered(QLatin1String(c.screen)) && pendingName(rootPage()).isEmpty(); }));
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        ASSERT_TRUE(waitForAnswers());
        for (const auto& [path, count] : backend().callCounts()) {
            std::string asked;
            for (const devserver::SeenRequest& r : backend().requests(path))
                asked += "\n  " + r.method + " " + path + (r.query.empty() ? "" : "?" + r.query);
            EXPECT_EQ(count, 1) << asked;
        }
    }
}

// A section page's controllers, and the answers they keep, go with the page:
// once another section is open nothing holds them, and the next opening of
// the page starts afresh.
TEST_F(ShellNavTest, aSectionsControllersGoWhenAnotherSectionOpens)
{
    openShell(kMasterAdmin);
    struct Case {
        const char* key;
        std::function<bool()> held;
    };
    const Case cases[] = {
        { "teams", [] { return core::isRegistered<TeamsController>() || core::isRegistered<RolesController>(); } },
        { "partners",
            [] { return core::isRegistered<PartnersController>() || core::isRegistered<PartnerListController>(); } },
        { "business",
            [] { return core::isRegistered<BusinessController>() || core::isRegistered<BusinessListController>(); } },
        { "invites", [] { return core::isRegistered<InvitesController>(); } },
        { "unsubscribe", [] { return core::isRegistered<UnsubscribeListController>(); } },
        { "meetings",
            [] { return core::isRegistered<MeetingController>() || core::isRegistered<IntegrationController>(); } },
        { "brain", [] { return core::isRegistered<BrainController>(); } },
        { "integration",
            [] {
                return core::isRegistered<IntegrationController>() || core::isRegistered<LinkedinMainController>();
            } },
        { "companies2",
            [] {
                return core::isRegistered<CompaniesController>() || core::isRegistered<MyCompaniesController>()
                    || core::isRegistered<CompanyListController>();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        click(sidebar()->itemFor(QLatin1String(c.key)));
        ASSERT_TRUE(waitForAnswers());
        EXPECT_TRUE(c.held());
        click(sidebar()->itemFor(QStringLiteral("campaigns")));
        ASSERT_TRUE(waitForAnswers());
        EXPECT_TRUE(spinUntil([&] { return !c.held(); }));
    }
}

bool companiesControllersHeld()
{
    return core::isRegistered<CompaniesController>() || core::isRegistered<MyCompaniesController>()
        || core::isRegistered<CompanyListController>();
}

// Once the home is built, the Companies page's lists are asked for ahead of
// its opening (the page itself is built on the click): the click shows the
// rows held and asks for none of its lists again, and the controllers then
// go with the page.
TEST_F(ShellNavTest, theCompaniesPageShowsTheRowsHeldAheadOfItsOpening)
{
    openShell(kMasterAdmin);
    ASSERT_TRUE(spinUntil([] {
        return core::ServiceLocator::instance().isPrepared<CompaniesController>()
            && core::ServiceLocator::instance().isPrepared<MyCompaniesController>()
            && core::ServiceLocator::instance().isPrepared<CompanyListController>()
            && core::find<CompaniesController>()->all.state.rowCount() > 0;
    }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(rootPage(), nullptr) << "the page is not built ahead";
    const int companyCalls = server().callCount("/companies/");
    const int listCalls = server().callCount("/lists/");

    click(sidebar()->itemFor(QStringLiteral("companies2")));
    auto* page = qobject_cast<CompanyScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(page->isBusy());
    EXPECT_GT(page->companiesModel()->rowCount(), 0);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(server().callCount("/companies/"), companyCalls);
    EXPECT_EQ(server().callCount("/lists/"), listCalls);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("shell_nav_companies_held_ahead"));

    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(spinUntil([] { return !companiesControllersHeld(); }));
}

// Opened again after the page has gone, with controllers of its own: its
// first page is asked for before the page is made, so that the answer comes
// while the page is built rather than after.
TEST_F(ShellNavTest, theCompaniesPageAsksForItsFirstPageBeforeItIsBuilt)
{
    openShell(kMasterAdmin);
    dropTheCompaniesHeldAhead();

    // The page is made with the page host as its parent: the host hears of
    // its new child as the page's building begins.
    class Watch : public QObject {
    public:
        bool seen = false;
        bool askedFirst = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::ChildAdded && !seen) {
                seen = true;
                askedFirst = core::ServiceLocator::instance().isPrepared<CompaniesController>()
                    && core::find<CompaniesController>()->all.state.isLoading.peek();
            }
            return false;
        }
    } watch;
    QWidget* host = nav()->pageHost();
    ASSERT_TRUE(host);
    host->installEventFilter(&watch);
    click(sidebar()->itemFor(QStringLiteral("companies2")));
    host->removeEventFilter(&watch);
    EXPECT_TRUE(watch.seen);
    EXPECT_TRUE(watch.askedFirst);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(spinUntil([] { return core::find<CompaniesController>()->all.state.rowCount() > 0; }));
}

// The home's tabs are built after the shell has painted, and once built,
// the hidden ones ask for their first page: a tab opened from the sidebar
// shows its rows at once, asking for nothing more.
TEST_F(ShellNavTest, aBuiltHomeLoadsItsHiddenTabsAheadOfTheirOpening)
{
    const int contactCalls = server().callCount("/contacts/");
    const int dealCalls = server().callCount("/deals/");
    openShell(kMasterAdmin);

    struct Case {
        const char* key;
        std::function<core::ListStateBase*()> list;
    };
    const Case cases[] = {
        { "contacts", []() -> core::ListStateBase* { return &HomeContacts::find()->all.state; } },
        { "leads", []() -> core::ListStateBase* { return &core::find<LeadsController>()->all.state; } },
        { "deals", []() -> core::ListStateBase* { return &core::find<DealsController>()->all.state; } },
    };
    // The dashboard shows; the other tabs' lists come while they are hidden.
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(std::begin(cases), std::end(cases), [](const Case& c) {
            const core::ListStateBase* list = c.list();
            return list->wasAskedFor() && !list->isLoading.peek() && list->rowCount() > 0;
        });
    }));
    ASSERT_TRUE(waitForAnswers());
    const int contactsAhead = server().callCount("/contacts/");
    const int dealsAhead = server().callCount("/deals/");
    EXPECT_GT(contactsAhead, contactCalls);
    EXPECT_GT(dealsAhead, dealCalls);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        click(sidebar()->itemFor(QLatin1String(c.key)));
        const auto* slot = window->findChild<QWidget*>(QStringLiteral("__tab_") + QLatin1String(c.key));
        ASSERT_TRUE(slot);
        const auto* page = slot->findChild<DtWorkspacePage*>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(page->isBusy());
        const auto shownRows = [&] {
            for (const DtTableView* table : slot->findChildren<DtTableView*>())
                if (table->isVisible() && table->model() && table->model()->rowCount() > 0)
                    return true;
            return false;
        };
        EXPECT_TRUE(shownRows());
        ASSERT_TRUE(waitForAnswers());
    }
    EXPECT_EQ(server().callCount("/contacts/"), contactsAhead);
    EXPECT_EQ(server().callCount("/deals/"), dealsAhead);
}

// The option lists the contacts', leads' and deals' tabs label their cells
// by are not asked for at the start (the dashboard shows none of them) but
// with the tabs' lists, once the home is built, each once; the cells then
// show the options' labels.
TEST_F(ShellNavTest, aHomeTabsOptionListsLoadWithItsList)
{
    struct Case {
        const char* key;
        std::vector<std::string> lists;
    };
    const Case cases[] = {
        { "deals",
            { "/deals/deal_stage/", "/deals/pipeline/", "/deals/priority/", "/deals/type/",
                "/deals/referral_source/" } },
        { "leads", { "/leads/lead_stage/", "/leads/call_remark/" } },
        { "contacts", { "/contacts/call_status/", "/contacts/call_remark/" } },
    };
    std::map<std::string, int> before;
    for (const Case& c : cases)
        for (const std::string& path : c.lists)
            before[path] = server().callCount(path);
    const auto asks = [&](const std::string& path) { return server().callCount(path) - before[path]; };

    openShell(kMasterAdmin);
    for (const Case& c : cases)
        for (const std::string& path : c.lists)
            EXPECT_TRUE(spinUntil([&] { return asks(path) == 1; })) << path;
    ASSERT_TRUE(waitForAnswers());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        click(sidebar()->itemFor(QLatin1String(c.key)));
        ASSERT_TRUE(waitForAnswers());
        for (const std::string& path : c.lists)
            EXPECT_EQ(asks(path), 1) << path;
        if (std::string_view(c.key) != "deals")
            continue;
        // A deal's type shows as its option's label.
        auto* deals = window->findChild<DealsScreenDesktop*>();
        ASSERT_TRUE(deals);
        DealsTableModel* model = deals->dealsModel();
        EXPECT_TRUE(spinUntil([&] {
            if (model->rowCount() == 0)
                return false;
            const QString type = model->dealAt(0).type;
            const QString shown = model->data(model->index(0, DealsTableModel::Type)).toString();
            return !type.isEmpty() && shown != type && shown == core::find<DealsController>()->getDealTypeLabel(type);
        }));
    }
}

namespace {

// Counts the style changes a page gets once it is built (the page stack
// names a page's screen as soon as its builder returns it).
class RestyleAfterBuild : public QObject {
public:
    RestyleAfterBuild() { qApp->installEventFilter(this); }
    ~RestyleAfterBuild() override { qApp->removeEventFilter(this); }
    int of(const QWidget* page) const { return int(m_restyled.count(page)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "desktopScreen")
            m_built.insert(watched);
        else if (event->type() == QEvent::StyleChange && m_built.contains(watched))
            m_restyled.append(watched);
        return false;
    }

private:
    QSet<const QObject*> m_built;
    QList<const QObject*> m_restyled;
};

} // namespace

// A page is built inside the stack that shows it: moved in once built, it
// and every widget in it were styled again (a fifth of opening a page).
TEST_F(ShellNavTest, aPageOpenedFromTheSidebarIsStyledOnceWhereItStays)
{
    // The program's own look: under its style sheet a widget moved to
    // another parent is styled again.
    const QString sheet = qApp->styleSheet();
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    AppBaseTheme::apply(*qApp);
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(sheet);
        QApplication::setPalette(palette);
        QApplication::setFont(font);
    });
    openShell(kMasterAdmin);
    for (const PageCase& c : kMasterAdminPages) {
        SCOPED_TRACE(c.key);
        SidebarItem* item = sidebar()->itemFor(QLatin1String(c.key));
        ASSERT_TRUE(item);
        RestyleAfterBuild restyles;
        click(item);
        QWidget* page = rootPage();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->parentWidget(), window->findChild<QWidget*>(QStringLiteral("desktopContent")));
        EXPECT_EQ(restyles.of(page), 0);
    }
}

// The pending list names only what is still a placeholder: a page that has
// landed leaves it.
TEST_F(ShellNavTest, thePendingListHoldsNoBuiltPage)
{
    openShell(kMasterAdmin);
    for (const QString& name : pendingScreenNames())
        EXPECT_FALSE(desktoppages::isRegistered(name)) << name.toStdString();
}

TEST_F(ShellNavTest, tabEntriesCloseThePageAndSelectTheirTab)
{
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("brain")));
    ASSERT_TRUE(nav()->hasActivePage());

    const struct {
        const char* key;
        int index;
        const char* title;
    } tabs[] = { { "contacts", 1, "Contacts" }, { "leads", 3, "Leads" }, { "deals", 4, "Deals Management" },
        { "tasks", 2, "Task" }, { "dashboard", 0, "Dashboard" } };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.key);
        click(sidebar()->itemFor(QLatin1String(t.key)));
        EXPECT_FALSE(nav()->hasActivePage());
        EXPECT_EQ(bottom()->selectedIndex.peek(), t.index);
        EXPECT_EQ(sidebar()->activeRoute.peek(), QString());
        EXPECT_TRUE(sidebar()->itemFor(QLatin1String(t.key))->isActive());
        EXPECT_FALSE(sidebar()->itemFor(QStringLiteral("brain"))->isActive());
        EXPECT_EQ(topBar()->titleLabel()->text(), QLatin1String(t.title));
    }
}

TEST_F(ShellNavTest, aPartnersTabsAreCountedWithoutTheDashboard)
{
    openShell(kPartner);
    EXPECT_TRUE(sidebar()->itemFor(QStringLiteral("contacts"))->isActive()); // the first tab
    click(sidebar()->itemFor(QStringLiteral("deals")));
    EXPECT_EQ(bottom()->selectedIndex.peek(), 3);
    click(sidebar()->itemFor(QStringLiteral("companies1")));
    ASSERT_NE(rootPage(), nullptr);
    EXPECT_EQ(rootPage()->objectName(), QStringLiteral("companyScreenDesktop"));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Companies"));
    EXPECT_TRUE(sidebar()->itemFor(QStringLiteral("companies2"))->isHidden());
}

TEST_F(ShellNavTest, bothCompaniesEntriesOfASubAdminOpenTheSamePageButOnlyTheChosenOneIsSelected)
{
    openShell(kSubAdmin);
    SidebarItem* first = sidebar()->itemFor(QStringLiteral("companies1"));
    SidebarItem* second = sidebar()->itemFor(QStringLiteral("companies2"));
    ASSERT_FALSE(first->isHidden());
    ASSERT_FALSE(second->isHidden());
    click(first);
    QPointer<QWidget> page = rootPage();
    EXPECT_TRUE(first->isActive());
    EXPECT_FALSE(second->isActive());
    click(second);
    flushEvents();
    EXPECT_EQ(rootPage(), page.data()); // the same constant page
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    // The sub-admin's first tab is the dashboard, with no entry of its own.
    click(sidebar()->itemFor(QStringLiteral("contacts")));
    EXPECT_EQ(bottom()->selectedIndex.peek(), 1);
}

TEST_F(ShellNavTest, choosingTheRootPageAgainKeepsItAndDropsWhatWasPushedAboveIt)
{
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    QPointer<QWidget> campaigns = rootPage();
    QPointer<QWidget> detail = new QWidget;
    nav()->push(detail, QStringLiteral("Campaign"));
    EXPECT_TRUE(topBar()->backButton()->isVisibleTo(topBar()));
    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    flushEvents();
    EXPECT_TRUE(campaigns);
    EXPECT_FALSE(detail);
    EXPECT_EQ(rootPage(), campaigns.data());
    // Another section discards the old root.
    click(sidebar()->itemFor(QStringLiteral("templates")));
    flushEvents();
    EXPECT_FALSE(campaigns);
}

// A section opened over a page that registered a controller the section
// also uses (the new deal's form asks for the companies) holds that
// controller: the page it replaces takes nothing the section works on.
TEST_F(ShellNavTest, aSectionOpenedOverThePageThatMadeItsControllerKeepsThatController)
{
    openShell(kMasterAdmin);
    dropTheCompaniesHeldAhead();
    click(sidebar()->itemFor(QStringLiteral("deals")));
    QWidget* add = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        add = window->findChild<QWidget*>(QStringLiteral("addDealButton"));
        return add && add->isVisible();
    }));
    ASSERT_FALSE(core::isRegistered<CompaniesController>());
    click(add);
    ASSERT_TRUE(spinUntil([&] {
        const auto* form = window->findChild<QWidget*>(QStringLiteral("AddDealScreenDesktop"));
        return form && form->isVisible();
    }));
    ASSERT_TRUE(waitForAnswers());
    QPointer<CompaniesController> companies = core::find<CompaniesController>();
    ASSERT_TRUE(companies);

    click(sidebar()->itemFor(QStringLiteral("companies2")));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("AddDealScreenDesktop")));
    ASSERT_TRUE(companies);
    EXPECT_FALSE(companies->isClosed());
    EXPECT_EQ(core::find<CompaniesController>(), companies.data());
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("shell_nav_companies_over_the_new_deal_form"));
    // Leaving the section lets it go.
    click(sidebar()->itemFor(QStringLiteral("campaigns")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(spinUntil([&] { return !companies; }));
}

namespace {

// The shown sidebar entry at `at` of the sidebar's scrolling view.
SidebarItem* sidebarItemAt(DesktopSidebar* sidebar, QWidget* viewport, QPoint at)
{
    for (SidebarItem* item : sidebar->items())
        if (item->isVisibleTo(sidebar) && item->rect().contains(item->mapFrom(viewport, at)))
            return item;
    return nullptr;
}

// The shell at 1200 × 700, where the sidebar's entries scroll, and the
// middle of the sidebar's scrolling view.
class SidebarWheelTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        window->resize(1200, 700);
        openShell(kMasterAdmin);
        scroll = sidebar()->findChild<QScrollArea*>(QStringLiteral("sidebarScroll"));
        ASSERT_TRUE(scroll);
        viewport = scroll->viewport();
        middle = QPoint(viewport->width() / 2, viewport->height() / 2);
    }

    QScrollArea* scroll = nullptr;
    QWidget* viewport = nullptr;
    QPoint middle;
};

} // namespace

// A wheel turned over the sidebar moves its entries under a still pointer:
// the grey highlight goes with the pointer onto the entry now under it, and
// the entry it was on loses it.
TEST_F(SidebarWheelTest, aWheelScrollMovesTheHoverHighlightToTheEntryUnderThePointer)
{
    const auto itemAt = [&] { return sidebarItemAt(sidebar(), viewport, middle); };
    SidebarItem* before = itemAt();
    ASSERT_TRUE(before);
    QTest::mouseMove(viewport, middle);
    ASSERT_TRUE(spinUntil([&] { return before->isHovered(); }));
    wheel(viewport, 2);
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    SidebarItem* after = itemAt();
    ASSERT_TRUE(after);
    ASSERT_NE(after, before);
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("shell_nav_sidebar_hover_after_wheel_1200x700"));
    EXPECT_FALSE(before->isHovered()) << before->label().toStdString();
    EXPECT_TRUE(after->isHovered()) << after->label().toStdString();
    QStringList hovered;
    for (SidebarItem* item : sidebar()->items())
        if (item->isHovered())
            hovered << item->label();
    EXPECT_EQ(hovered, QStringList { after->label() });
}

// The window system sends a wheel turn at the pointer with no move, and the
// pointer's next move may land far off in one step, as X delivers a quick
// move: the entry the wheel brought under the pointer is the one the window
// takes the pointer to be over, so the move takes its highlight away.
TEST_F(SidebarWheelTest, afterAWheelScrollThePointersNextMoveLeavesNoHighlightBehind)
{
    const auto itemAt = [&](QPoint inViewport) { return sidebarItemAt(sidebar(), viewport, inViewport); };
    const auto hovered = [&] {
        QStringList out;
        for (SidebarItem* item : sidebar()->items())
            if (item->isHovered() || item->underMouse())
                out << item->label();
        return out;
    };
    const struct {
        const char* where;
        QPoint to; // in the window
    } moves[] = {
        { "onto the page", window->mapFromGlobal(sidebar()->mapToGlobal(QPoint(sidebar()->width() + 300, 300))) },
        { "onto an entry higher up", window->mapFromGlobal(viewport->mapToGlobal(QPoint(middle.x(), 60))) },
    };
    for (const auto& move : moves) {
        scroll->verticalScrollBar()->setValue(0);
        flushEvents();
        SidebarItem* before = itemAt(middle);
        ASSERT_TRUE(before) << move.where;
        // The pointer rests in the entry's middle, where the wheel turns.
        const QPoint spot = before->mapTo(viewport, QPoint(before->width() / 2, before->height() / 2));
        QTest::mouseMove(window.get(), window->mapFromGlobal(viewport->mapToGlobal(spot)));
        ASSERT_TRUE(spinUntil([&] { return before->isHovered(); })) << move.where;
        wheelOver(before, 2);
        ASSERT_GT(scroll->verticalScrollBar()->value(), 0) << move.where;
        SidebarItem* after = itemAt(spot);
        ASSERT_TRUE(after && after != before) << move.where;
        EXPECT_EQ(hovered(), QStringList { after->label() }) << move.where;
        EXPECT_TRUE(after->underMouse()) << move.where;

        QTest::mouseMove(window.get(), move.to);
        waitUntilStill(window.get());
        const QString at = QString::fromLatin1(move.where).replace(QLatin1Char(' '), QLatin1Char('_'));
        saveScreenshot(window.get(), QStringLiteral("shell_nav_sidebar_hover_moved_") + at);
        SidebarItem* now = itemAt(viewport->mapFromGlobal(window->mapToGlobal(move.to)));
        EXPECT_EQ(hovered(), now ? QStringList { now->label() } : QStringList()) << move.where;
    }
}

TEST_F(ShellNavTest, sectionsCollapseAndExpandFromTheirHeader)
{
    openShell(kMasterAdmin);
    SidebarSection* crm = nullptr;
    for (SidebarSection* s : sidebar()->sections())
        if (s->title() == QStringLiteral("CRM"))
            crm = s;
    ASSERT_TRUE(crm);
    EXPECT_TRUE(crm->isExpanded());
    click(crm->header());
    EXPECT_FALSE(crm->isExpanded());
    EXPECT_TRUE(spinUntil([&] { return crm->body()->isHidden(); }));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_crm_collapsed"));
    click(crm->header());
    EXPECT_TRUE(crm->isExpanded());
    EXPECT_FALSE(crm->body()->isHidden());
    EXPECT_TRUE(spinUntil([&] { return !crm->body()->graphicsEffect(); }));
}

// A workflow whose name is 2 MB long opens from the sidebar with its name
// cut to the page's header: the title ends in "…" inside the header, left of
// its buttons, and the whole header stays in the window.
TEST_F(ShellNavTest, aWorkflowOfAHugeNameOpensWithItsTitleCutInTheHeader)
{
    openShell(kMasterAdmin);
    std::string huge;
    while (huge.size() < 2 * 1024 * 1024)
        huge += "Quarterly newsletter for returning customers ";
    server().rewriteNext("/workflows/101/", [huge](const std::string& body) {
        auto o = json::parseObject(QByteArray::fromStdString(body));
        if (!o)
            return body;
        (*o)["name"] = huge;
        return json::serialize(*o).toStdString();
    });
    account()->sidebarWorkflows.assign({ { QStringLiteral("101"), QString::fromStdString(huge) } });
    WorkflowAgentExpandable* workflow = sidebar()->workflowEntry();
    ASSERT_TRUE(workflow);
    click(workflow->head());
    ASSERT_EQ(workflow->workflowRows().size(), 1);
    // The row keeps what one line shows of the name, and a screen reader's share of it.
    const WorkflowListRow* row = workflow->workflowRows()[0];
    EXPECT_TRUE(row->accessibleName().startsWith(QStringLiteral("Quarterly newsletter")));
    EXPECT_LE(row->accessibleName().size(), shown_text::kMostSpoken);
    EXPECT_TRUE(row->text().startsWith(QStringLiteral("Quarterly newsletter")));
    EXPECT_LE(row->text().size(), shown_text::kMaxShownCharacters + 1);
    click(workflow->workflowRows()[0]);
    auto* page = qobject_cast<WorkflowAnalysisScreenDesktop*>(rootPage());
    ASSERT_TRUE(page);
    QLabel* title = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        title = page->findChild<QLabel*>(QStringLiteral("wfTitle"));
        return title && title->isVisible() && title->text().startsWith(QStringLiteral("Quarterly newsletter"));
    }));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitUntilStill(window.get()));
    title = page->findChild<QLabel*>(QStringLiteral("wfTitle"));
    ASSERT_TRUE(title);
    QWidget* header = page->findChild<QWidget*>(QStringLiteral("wfHeader"));
    QWidget* status = page->findChild<QWidget*>(QStringLiteral("wfStatusButton"));
    ASSERT_TRUE(header && status);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().right(20).toStdString();
    // What it shows fits the label, and the label the header, left of the buttons.
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
    const QRect titleBox(title->mapTo(window.get(), QPoint()), title->size());
    const QRect headerBox(header->mapTo(window.get(), QPoint()), header->size());
    EXPECT_TRUE(headerBox.contains(titleBox))
        << titleBox.x() << "+" << titleBox.width() << " in " << headerBox.x() << "+" << headerBox.width();
    EXPECT_LT(titleBox.right(), status->mapTo(window.get(), QPoint()).x());
    EXPECT_LE(headerBox.right(), window->width());
    EXPECT_TRUE(status->isVisible());
    saveScreenshot(window.get(), QStringLiteral("shell_nav_workflow_huge_name"));
}

TEST_F(ShellNavTest, workflowEntryExpandsIntoItsPagesAndTheActiveWorkflows)
{
    openShell(kMasterAdmin);
    // A workflow without its name is shown as "Untitled" and opens by its id;
    // entries the preference could not read are told under the rows.
    account()->sidebarWorkflowsUnreadable = 1;
    account()->sidebarWorkflows.assign(
        { { QStringLiteral("12"), QStringLiteral("Cold outreach Q3") }, { QStringLiteral("13"), std::nullopt } });
    WorkflowAgentExpandable* workflow = sidebar()->workflowEntry();
    ASSERT_TRUE(workflow);
    EXPECT_FALSE(workflow->isExpanded());
    EXPECT_FALSE(workflow->head()->isActive());
    click(workflow->head());
    EXPECT_TRUE(workflow->isExpanded());
    EXPECT_TRUE(workflow->head()->isActive()); // expanded: drawn in the accent colours
    ASSERT_EQ(workflow->workflowRows().size(), 2);
    ASSERT_TRUE(workflow->divider());
    EXPECT_EQ(WorkflowListRow::initialOf(workflow->workflowRows()[0]->workflow()), QStringLiteral("C"));
    // The whole name, cut with "…" where the row ends, and all of it as the tooltip.
    EXPECT_EQ(workflow->workflowRows()[0]->text(), QStringLiteral("Cold outreach Q3"));
    EXPECT_EQ(workflow->workflowRows()[0]->toolTip(), QStringLiteral("Cold outreach Q3"));
    EXPECT_EQ(WorkflowListRow::initialOf(workflow->workflowRows()[1]->workflow()), QStringLiteral("U"));
    EXPECT_EQ(workflow->workflowRows()[1]->text(), QStringLiteral("Untitled"));
    ASSERT_TRUE(workflow->unreadableNote());
    EXPECT_TRUE(workflow->unreadableNote()->isVisible());
    EXPECT_EQ(workflow->unreadableNote()->text(), QStringLiteral("1 record could not be read"));
    ASSERT_TRUE(waitUntilStill(window.get()));
    saveScreenshot(window.get(), QStringLiteral("shell_nav_workflow_expanded"));

    // A workflow row: the current tab stays selected, a new analysis page each time.
    click(workflow->workflowRows()[0]);
    EXPECT_EQ(sidebar()->activeRoute.peek(), QString());
    EXPECT_TRUE(sidebar()->itemFor(QStringLiteral("dashboard"))->isActive());
    QPointer<QWidget> analysis = rootPage();
    EXPECT_TRUE(qobject_cast<WorkflowAnalysisScreenDesktop*>(analysis.data()));
    EXPECT_EQ(analysis->objectName(), QStringLiteral("workflow-12"));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Cold outreach Q3"));
    click(workflow->workflowRows()[0]);
    flushEvents();
    EXPECT_FALSE(analysis);
    click(workflow->workflowRows()[1]);
    EXPECT_EQ(rootPage()->objectName(), QStringLiteral("workflow-13"));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Untitled"));
    // Each opening has an analysis controller of its own, which goes with its page.
    const auto analyses = [] { return core::ServiceLocator::instance().findAll<WorkflowAnalysisController>().size(); };
    EXPECT_TRUE(spinUntil([&] { return analyses() == 1; }));

    // "All Workflow": collapsing it while it is current lasts only until the next update.
    click(workflow->allWorkflowItem());
    EXPECT_EQ(sidebar()->activeRoute.peek(), QStringLiteral("workflow_list"));
    EXPECT_TRUE(qobject_cast<WorkflowListScreenDesktop*>(rootPage()));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Workflow"));
    EXPECT_TRUE(workflow->allWorkflowItem()->isActive());
    EXPECT_TRUE(spinUntil([&] { return analyses() == 0; }));
    EXPECT_TRUE(core::isRegistered<WorkflowListController>());
    // "New Workflow" opens the template gallery on top; it shares the list
    // page's template controller.
    auto* newWorkflow = rootPage()->findChild<QWidget*>(QStringLiteral("newWorkflowButton"));
    ASSERT_TRUE(newWorkflow);
    click(newWorkflow);
    EXPECT_TRUE(spinUntil([&] { return nav()->stackPages().size() == 2; }));
    EXPECT_TRUE(qobject_cast<WorkflowTemplateScreenDesktop*>(nav()->stackPages().last()));
    EXPECT_TRUE(core::isRegistered<WorkflowTemplateController>());
    click(workflow->head());
    EXPECT_FALSE(workflow->isExpanded());
    EXPECT_TRUE(workflow->head()->isActive());
    access()->currentRole.refresh(); // anything that updates the entry list
    EXPECT_TRUE(workflow->isExpanded());

    click(workflow->chatItem());
    EXPECT_EQ(sidebar()->activeRoute.peek(), QStringLiteral("workflow_chat"));
    EXPECT_TRUE(qobject_cast<ChatWorkflowScreenDesktop*>(rootPage()));
    EXPECT_EQ(nav()->pageTitleValue(), QStringLiteral("Chat"));
    EXPECT_TRUE(workflow->chatItem()->isActive());
    EXPECT_FALSE(workflow->allWorkflowItem()->isActive());
    // The list's controller, and the workflows it holds, went with its page.
    EXPECT_TRUE(spinUntil([] { return !core::isRegistered<WorkflowListController>(); }));
    // So did the template gallery's; the chat's goes with the chat.
    EXPECT_TRUE(spinUntil([] { return !core::isRegistered<WorkflowTemplateController>(); }));
    EXPECT_TRUE(core::isRegistered<ChatWorkflowController>());

    // New workflows arrive: the rows follow.
    account()->sidebarWorkflowsUnreadable = 0;
    account()->sidebarWorkflows.assign({});
    flushEvents();
    EXPECT_TRUE(workflow->workflowRows().isEmpty());
    EXPECT_FALSE(workflow->divider());
    EXPECT_FALSE(workflow->unreadableNote());

    click(workflow->allWorkflowItem());
    EXPECT_TRUE(qobject_cast<WorkflowListScreenDesktop*>(rootPage()));
    EXPECT_TRUE(spinUntil([] { return !core::isRegistered<ChatWorkflowController>(); }));
}

TEST_F(ShellNavTest, deleteDataAsksFirstAndCancelChangesNothing)
{
    openShell(kMasterAdmin);
    SidebarItem* item = sidebar()->itemFor(QStringLiteral("delete"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isDestructive());
    click(item);
    EXPECT_FALSE(item->isActive());
    auto* dialog = qobject_cast<DeleteAccountDialog*>(topLayerContent());
    ASSERT_TRUE(dialog);
    saveScreenshot(window.get(), QStringLiteral("shell_nav_delete_data_dialog"));
    click(dialog->cancelButton());
    flushEvents();
    EXPECT_FALSE(topLayerContent());
    EXPECT_EQ(server().callCount("/user/delete_account/"), 0);
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
}

// Account deletion has no route of the stand-in yet: this one answers it.
class DeleteDataTest : public ShellNavTest {
protected:
    static devserver::DevServer& deletingServer()
    {
        static devserver::DevServer* s = [] {
            auto* srv = new devserver::DevServer();
            srv->addRoutes([](devserver::Router& router, devserver::Context&) {
                router.del("/user/delete_account/", devserver::Access::Bearer,
                    [](devserver::Exchange& ex) { devserver::sendNoContent(ex.res); });
            });
            srv->start();
            return srv;
        }();
        return *s;
    }
    devserver::DevServer& backend() override { return deletingServer(); }
    void SetUp() override
    {
        ShellNavTest::SetUp();
        deletingServer().resetControls();
        env::loadText(QStringLiteral("BASE_URL=") + QString::fromStdString(deletingServer().baseUrl()));
        env::captureServerAddresses();
    }
};

TEST_F(DeleteDataTest, deleteClosesTheDialogThenDeletesTheAccountAndSignsOut)
{
    openShell(kMasterAdmin);
    AccountModel model;
    model.id = 1;
    model.email = QStringLiteral("priya.raman@harborpine.example");
    account()->account = model;

    ToastCapture toasts;
    click(sidebar()->itemFor(QStringLiteral("delete")));
    auto* dialog = qobject_cast<DeleteAccountDialog*>(topLayerContent());
    ASSERT_TRUE(dialog);
    // Nothing is deleted before the password is given again.
    EXPECT_FALSE(dialog->deleteButton()->isEnabled());
    click(dialog->passwordField()->editor());
    typeIntoFocus(QStringLiteral("kestrum-dev"));
    EXPECT_TRUE(dialog->deleteButton()->isEnabled());
    click(dialog->deleteButton());
    // The dialog is gone before the deletion has an answer.
    EXPECT_FALSE(topLayerContent());
    EXPECT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    EXPECT_EQ(deletingServer().callCount("/user/delete_account/"), 1);
    const auto sent = deletingServer().lastRequest("/user/delete_account/");
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->body.find("\"password\":\"kestrum-dev\""), std::string::npos);
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("Account deleted successfully")));
    EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty());
    EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
}

TEST(DesktopPages, aRegisteredPageIsPreparedAndBuiltByItsFactory)
{
    testing_support::resetAppState();
    int prepared = 0;
    desktoppages::registerPage(
        QStringLiteral("TestOnlyScreenDesktop"),
        [](const QString& argument, QWidget* parent) {
            auto* w = new QWidget(parent);
            w->setObjectName(argument);
            return w;
        },
        [&prepared] { ++prepared; });
    std::unique_ptr<QWidget> page(
        desktoppages::freshPage(QStringLiteral("TestOnlyScreenDesktop"), QStringLiteral("42"), QStringLiteral("Test")));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(page->objectName(), QStringLiteral("42"));
    EXPECT_EQ(desktoppages::screenNameOf(page.get()), QStringLiteral("TestOnlyScreenDesktop"));
    // An unregistered page is the placeholder naming its screen.
    std::unique_ptr<QWidget> pending(
        desktoppages::constantPage(QStringLiteral("NeverBuiltScreenDesktop"), QStringLiteral("Never Built")));
    EXPECT_EQ(pending->property("pendingScreen").toString(), QStringLiteral("NeverBuiltScreenDesktop"));
}
