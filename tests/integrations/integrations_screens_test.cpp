// The integrations page in the desktop shell, opened from the sidebar and
// driven by clicks: its four tabs, the disconnects, the Gmail connection,
// and the controls that have nothing to start yet.

#include "../shell_nav/shell_nav_fixture.h"
#include "../support/screen_support.h"
#include "../support/time_zone.h"

#include "controller/integration_controller.h"
#include "controller/linkedin/linkedin_leads_controller.h"
#include "controller/linkedin/linkedin_main_controller.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "pages/integration/integration_screen_desktop.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"
#include "utils/env.h"
#include "utils/link_launcher.h"

#include <httplib.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScopeGuard>

using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

namespace {

// Drives the shell window against a local test server, as a user would with clicks. A test opens
// the page through openIntegrations(), moves between tabs with chooseTab(), finds widgets by
// object name among those shown, and waits on the controllers' flags through settled() before it
// checks the screen. Links the app would hand to the system are caught in `opened`. What the
// server itself holds is asked or changed over a separate HTTP client, so the app's own view of it
// can be compared or put out of date.
class IntegrationsPageTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        // The base goes first: the resize below needs `window`, which this class does not create
        // itself.
        ShellNavTest::SetUp();
        // The opener is set through a static call, so it outlives a test unless it is put back;
        // the one it replaces is kept for TearDown. The lambda holds `this`.
        m_previousOpener = LinkLauncher::setOpener([this](const QUrl& url, LaunchMode) {
            opened.append(url);
            return true;
        });
        // The size named in the screenshots. The checks for widgets cut at the sides depend on
        // this width.
        window->resize(1200, 700);
    }
    void TearDown() override
    {
        // Put back before the base tears down, because the lambda writes into this object's
        // `opened` and must not be called once the fixture is gone.
        LinkLauncher::setOpener(m_previousOpener);
        ShellNavTest::TearDown();
    }

    // The shell for user 1, the sidebar's "Integration" clicked, the first
    // answers in.
    IntegrationScreenDesktop* openIntegrations()
    {
        openShell(kMasterAdmin);
        SidebarItem* entry = sidebar()->itemFor(QStringLiteral("integration"));
        // ASSERT_ macros need a function returning void, so each step here records its failure
        // with EXPECT_ and then returns null. The calling test has to assert on the pointer, or at
        // least stop on null, before it goes on.
        EXPECT_TRUE(entry);
        if (!entry)
            return nullptr;
        click(entry);
        auto* page = qobject_cast<IntegrationScreenDesktop*>(rootPage());
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        // A page that does not settle in time is recorded as a failure but still returned, so the
        // test goes on to its own checks.
        EXPECT_TRUE(spinUntil([this] { return settled(); }));
        testing_support::waitUntilStill(window.get());
        return page;
    }
    // True once the integration controller exists, none of its loading, disconnecting or
    // connecting flags is up, and no answer is outstanding. The LinkedIn controller may be
    // missing, which counts as settled. waitForAnswers() stands last so that it runs only after
    // the flags are down.
    bool settled() const
    {
        const auto* c = core::find<IntegrationController>();
        const auto* l = core::find<LinkedinMainController>();
        return c && !c->isLoading.peek() && !c->isWhatsappLoading.peek() && !c->isMetaLoading.peek()
            && !c->isDisconnecting.peek() && !c->isWhatsappDisconnecting.peek() && !c->isMetaDisconnecting.peek()
            && !c->isConnecting.peek() && (!l || !l->isLoading.peek()) && testing_support::waitForAnswers();
    }
    // Picks the tab by its exact text, so a test does not depend on the order of the tabs. A
    // failed ASSERT or FAIL leaves this helper but not the calling test, which goes on with the
    // tab that was showing.
    void chooseTab(const QString& label)
    {
        auto* tabs = window->findChild<DtTabStrip*>(QStringLiteral("integrationTabs"));
        ASSERT_TRUE(tabs);
        for (int i = 0; i < tabs->count(); ++i)
            if (auto* pill = qobject_cast<QAbstractButton*>(tabs->pill(i)); pill && pill->text() == label) {
                click(tabs->pill(i));
                testing_support::waitUntilStill(window.get());
                // Tells a click that selected the tab from one that reached the pill and changed
                // nothing.
                EXPECT_EQ(tabs->selectedIndex(), i);
                return;
            }
        FAIL() << "no tab " << label.toStdString();
    }
    // The one shown widget of that name, or null.
    template <class T = QWidget> T* shown(const QString& name) const
    {
        // Several tabs use the same object names, such as integrationDisconnect, so hidden matches
        // are passed over. isVisibleTo() asks whether the widget would show if the window did,
        // which does not depend on the window being on the screen. Two shown matches are a
        // failure, since a test could not say which one it meant; the later one is returned.
        T* found = nullptr;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get())) {
                if (found)
                    ADD_FAILURE() << "two shown " << name.toStdString();
                found = w;
            }
        return found;
    }
    QString shownText(const QString& name) const
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    QStringList visibleTexts() const
    {
        // The whole text of each shown label is one entry, and contains() on the list compares
        // whole entries: a label reading "10 agents" does not match a search for "0 agents".
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisibleTo(window.get()) && !l->text().isEmpty())
                out << l->text();
        return out;
    }
    QAbstractButton* shownButton(const QString& name) const { return shown<QAbstractButton>(name); }
    int agentsOnTheServer() const
    {
        // Asked with a client of its own, so the expected number does not come from the code being
        // tested. No answer, an unreadable one and one that is no list all give -1, which cannot
        // be taken for an empty list.
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Get(
            "/ai-sdr/agents/", httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
        const auto list = r ? json::parse(QByteArray::fromStdString(r->body)) : std::nullopt;
        return list && list->is_array() ? int(list->get_array().size()) : -1;
    }
    // Changes an account on the server without the app knowing, as another device would. Returns
    // the HTTP status, or 0 when no answer came at all.
    int postStraight(const std::string& path) const
    {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Post(path,
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, "{}", "application/json");
        return r ? r->status : 0;
    }

    // The addresses the app asked to open, in order. It starts empty for each test, since each
    // test gets a new fixture object.
    QList<QUrl> opened;

private:
    LinkLauncher::Opener m_previousOpener;
};

} // namespace

TEST_F(IntegrationsPageTest, connectLinkedinAccountOpensTheConnectPageAndItsBackArrowEndsTheFlow)
{
    // The AI service, which hands out the provider's page, is the stand-in too.
    const QString base = QString::fromStdString(server().baseUrl());
    // One arg() call fills both places marked %1, so the two settings get the same address. They
    // are loaded and captured before the shell opens.
    env::loadText(QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1").arg(base));
    env::captureServerAddresses();
    IntegrationScreenDesktop* page = openIntegrations();
    ASSERT_TRUE(page);
    const auto calls = [](const char* path) { return server().callCount(path); };
    // Taken before the click, so the later check is for one request more, whatever the opening of
    // the page had asked for.
    const int asked = calls("/api/mobile/linkedin/connect/");
    click(shownButton(QStringLiteral("connectLinkedin")));
    // The address is asked for, and the provider's page opens over the window.
    QWidget* connect = nullptr;
    // Looked up afresh on each turn, since the page does not exist until the address has come
    // back. Being found is not enough: it has to be visible too.
    ASSERT_TRUE(spinUntil([&] {
        connect = window->findChild<QWidget*>(QStringLiteral("linkedinConnectPage"));
        return connect && connect->isVisible();
    }));
    EXPECT_EQ(calls("/api/mobile/linkedin/connect/"), asked + 1);
    QWidget* view = nullptr;
    // Matched by class name through the meta-object, so the test needs no web engine header of its
    // own.
    for (auto* w : connect->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView"))
            view = w;
    EXPECT_TRUE(view);
    saveScreenshot(window.get(), QStringLiteral("integrations_linkedin_connect_page_1200x700"));
    // Its back arrow closes it; the tab's button is there to try again.
    click(connect->findChild<QWidget*>(QStringLiteral("linkedinConnectBack")));
    // Waits until the page is gone from the object tree. findChild() also finds hidden widgets, so
    // a page that was merely hidden would not pass.
    ASSERT_TRUE(spinUntil([this] { return !window->findChild<QWidget*>(QStringLiteral("linkedinConnectPage")); }));
    // The flow has to end in the controller as well as on the screen: the loading flag is waited
    // for first, and then the button that lets the user try again.
    ASSERT_TRUE(spinUntil([] { return !core::find<LinkedinMainController>()->isLoading.peek(); }));
    ASSERT_TRUE(spinUntil([this] {
        auto* again = shownButton(QStringLiteral("connectLinkedin"));
        return again && again->isEnabled();
    }));
}

// Opened straight after the LinkedIn page's Leads tab, the LinkedIn tab's
// buttons act: the page it came from took its controller with it when it
// closed, and the tab must not keep showing that one.
TEST_F(IntegrationsPageTest, theLinkedinButtonsActOnTheFirstOpeningAfterTheLinkedinLeadsTab)
{
    const QString base = QString::fromStdString(server().baseUrl());
    env::loadText(QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1").arg(base));
    env::captureServerAddresses();
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("linkedin")));
    auto* linkedin = qobject_cast<LinkedinStatScreenDesktop*>(rootPage());
    ASSERT_TRUE(linkedin);
    click(linkedin->tabStrip()->pill(1));
    // The Leads tab has to be really loaded before it is left. Otherwise its controller might not
    // exist yet, and there would be nothing for the closing page to take with it.
    ASSERT_TRUE(spinUntil([] {
        auto* leads = core::find<LinkedinLeadsController>();
        return leads && !leads->leads.state.isLoading.peek() && testing_support::waitForAnswers();
    }));
    testing_support::waitUntilStill(window.get());

    // openIntegrations() cannot be used here: it opens the shell anew, and this test is about a
    // shell that has already shown the LinkedIn page.
    click(sidebar()->itemFor(QStringLiteral("integration")));
    ASSERT_TRUE(qobject_cast<IntegrationScreenDesktop*>(rootPage()));
    ASSERT_TRUE(spinUntil([this] { return settled(); }));
    testing_support::waitUntilStill(window.get());
    const auto calls = [](const char* path) { return server().callCount(path); };
    const int agentsAsked = calls("/ai-sdr/agents/");
    QAbstractButton* refresh = nullptr;
    // The name integrationRefreshStatus is shared with other tabs, so the button is picked by its
    // direct parent, the agents block.
    for (auto* b : window->findChildren<QAbstractButton*>(QStringLiteral("integrationRefreshStatus")))
        if (b->isVisibleTo(window.get()) && b->parentWidget()->objectName() == QStringLiteral("linkedinAgentsBlock"))
            refresh = b;
    ASSERT_TRUE(refresh);
    click(refresh);
    // The count is waited for as well as settled(), which could still be true from before the
    // click took effect.
    ASSERT_TRUE(spinUntil([&] { return calls("/ai-sdr/agents/") > agentsAsked && settled(); }));

    // Counted only now, after the refresh, so that the check below covers the connect click alone.
    const int asked = calls("/api/mobile/linkedin/connect/");
    QAbstractButton* connectButton = nullptr;
    // The button is looked up again on each turn rather than kept from before the refresh, and it
    // must be enabled, since a click on a disabled button does nothing.
    ASSERT_TRUE(spinUntil([&] {
        connectButton = shownButton(QStringLiteral("connectLinkedin"));
        return connectButton && connectButton->isEnabled();
    }));
    click(connectButton);
    QWidget* connect = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        connect = window->findChild<QWidget*>(QStringLiteral("linkedinConnectPage"));
        return connect && connect->isVisible();
    }));
    EXPECT_EQ(calls("/api/mobile/linkedin/connect/"), asked + 1);
    click(connect->findChild<QWidget*>(QStringLiteral("linkedinConnectBack")));
    ASSERT_TRUE(spinUntil([this] { return !window->findChild<QWidget*>(QStringLiteral("linkedinConnectPage")); }));
}

TEST_F(IntegrationsPageTest, theSidebarEntryOpensTheFourTabsAndEachShowsItsAccount)
{
    // The stand-in's account was connected at 09:14:05 UTC: 14:44:05 in UTC+05:30.
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    IntegrationScreenDesktop* page = openIntegrations();
    ASSERT_TRUE(page);
    EXPECT_EQ(sidebar()->activeRoute.peek(), QStringLiteral("integration"));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Integrations")));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Manage your email and messaging integrations")));

    // LinkedIn first: the agents and their counts.
    const auto* linkedin = core::find<LinkedinMainController>();
    ASSERT_TRUE(linkedin);
    const int total = agentsOnTheServer();
    // Rules out both the -1 of a failed request and an empty list. With no agents, every tile
    // would agree at zero and the sums below would prove nothing.
    ASSERT_GT(total, 0);
    EXPECT_EQ(shownText(QStringLiteral("linkedinAgentCount")), QStringLiteral("%1 agents").arg(total));
    // A missing tile gives -1, so it cannot pass for one showing zero. toInt() itself gives 0 for
    // a text that is no number.
    const auto tile = [this](const char* label) {
        QWidget* t = shown(QStringLiteral("agentStat_") + QLatin1String(label));
        auto* count = t ? t->findChild<QLabel*>(QStringLiteral("agentStatCount")) : nullptr;
        return count ? count->text().toInt() : -1;
    };
    EXPECT_EQ(tile("TOTAL"), total);
    EXPECT_EQ(tile("ACTIVE"), linkedin->activeAgents());
    EXPECT_EQ(tile("PAUSED"), linkedin->pausedAgents());
    // The two add up to the total only while the server states for each agent whether it is
    // active. An agent without that state is in neither count, which
    // anAgentWithoutItsStateIsCountedNeitherActiveNorPaused checks.
    EXPECT_EQ(tile("ACTIVE") + tile("PAUSED"), total);
    EXPECT_EQ(tile("CONNECTED"), linkedin->connectedAgents());
    EXPECT_EQ(tile("CONNECTED") + tile("GHOST"), total);
    EXPECT_TRUE(shownButton(QStringLiteral("connectLinkedin"))->isEnabled());
    // Compared with an empty list rather than by size, so that a failure prints what was cut.
    EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList());
    saveScreenshot(window.get(), QStringLiteral("integrations_linkedin_1200x700"));

    chooseTab(QStringLiteral("Email (Gmail)"));
    ASSERT_TRUE(shown(QStringLiteral("gmailConnected")));
    EXPECT_EQ(shownText(QStringLiteral("gmailConnectedEmail")), QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(shownText(QStringLiteral("integrationAliasCount")), QStringLiteral("Email Aliases (2)"));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("sales@harborpine.example")));
    EXPECT_TRUE(
        shownText(QStringLiteral("integrationConnectedOn")) == QStringLiteral("Connected on: 02/11/2026, 14:44:05"))
        << shownText(QStringLiteral("integrationConnectedOn")).toStdString();
    EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList());
    saveScreenshot(window.get(), QStringLiteral("integrations_gmail_1200x700"));

    chooseTab(QStringLiteral("WhatsApp Business"));
    ASSERT_TRUE(shown(QStringLiteral("whatsappConnected")));
    EXPECT_EQ(shownText(QStringLiteral("whatsappBusinessName")), QStringLiteral("Harbor Pine Trading Co."));
    EXPECT_EQ(shownText(QStringLiteral("whatsappPhone")), QStringLiteral("+91 98450 12345"));
    saveScreenshot(window.get(), QStringLiteral("integrations_whatsapp_1200x700"));

    chooseTab(QStringLiteral("Meta Ads"));
    ASSERT_TRUE(shown(QStringLiteral("metaConnected")));
    EXPECT_EQ(shownText(QStringLiteral("metaAccountName")), QStringLiteral("Harbor Pine - Lead Ads"));
    EXPECT_EQ(shownText(QStringLiteral("metaCurrency")), QStringLiteral("INR"));
    EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList());
    saveScreenshot(window.get(), QStringLiteral("integrations_meta_ads_1200x700"));

    // The same page is resized while open, to see that the layout follows. chooseTab() then waits
    // for the window to be still, so the check does not meet a layout halfway through.
    window->resize(1280, 800);
    chooseTab(QStringLiteral("Email (Gmail)"));
    EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList());
    saveScreenshot(window.get(), QStringLiteral("integrations_gmail_1280x800"));
    chooseTab(QStringLiteral("LinkedIn"));
    saveScreenshot(window.get(), QStringLiteral("integrations_linkedin_1280x800"));
}

// Agents that could not be read (an object in place of their list) are told
// with a Retry in place of the counts, never as "0 agents" and tiles of
// zeros; the Retry shows them once the server answers, and a reload that is
// refused keeps them under the reason.
TEST_F(IntegrationsPageTest, agentsThatCouldNotBeLoadedAreToldWithARetryNotCountedAsNone)
{
    // Set before the page opens, so that the first load already meets it. The 20 leaves room for
    // the list being asked for more than once before the Retry.
    server().rewriteNext(
        "/ai-sdr/agents/", [](const std::string&) { return std::string(R"({"items": 7})"); }, 20);
    ASSERT_TRUE(openIntegrations());
    // Gives the text and not a number: here a tile that is absent is the right result and a tile
    // showing 0 the wrong one.
    const auto tileCount = [this](const char* label) {
        QWidget* t = shown(QStringLiteral("agentStat_") + QLatin1String(label));
        auto* count = t ? t->findChild<QLabel*>(QStringLiteral("agentStatCount")) : nullptr;
        return count ? count->text() : QStringLiteral("<none>");
    };
    QWidget* block = shown(QStringLiteral("linkedinAgentsBlock"));
    ASSERT_TRUE(block);
    EXPECT_EQ(tileCount("TOTAL"), QStringLiteral("<none>"));
    EXPECT_FALSE(visibleTexts().contains(QStringLiteral("0 agents")));
    QWidget* failure = shown(QStringLiteral("workspaceErrorPage"));
    ASSERT_TRUE(failure);
    // The failure has to sit inside the agents block, in the place of the counts, and not over the
    // whole tab.
    EXPECT_TRUE(block->isAncestorOf(failure));
    EXPECT_EQ(
        shownText(QStringLiteral("workspaceErrorText")), QStringLiteral("The server's answer could not be read."));
    saveScreenshot(window.get(), QStringLiteral("integrations_linkedin_agents_unreadable"));

    // Ends the rewriting before the Retry. Left in place, it could turn the Retry's answer into
    // the same object again, and agentsOnTheServer() would then read no list and give -1.
    server().resetControls();
    click(shown(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("agentStat_TOTAL")) && settled(); }));
    flushEvents();
    const int total = agentsOnTheServer();
    EXPECT_EQ(shownText(QStringLiteral("linkedinAgentCount")), QStringLiteral("%1 agents").arg(total));
    EXPECT_FALSE(shown(QStringLiteral("workspaceErrorPage")));

    // Here the load fails after a good one, so there are counts to keep. The failure then shows as
    // a band beside them (workspaceErrorBand), where the first load had the error page in their
    // place.
    server().failNext("/ai-sdr/agents/", 500);
    QAbstractButton* refresh = nullptr;
    for (auto* b : window->findChildren<QAbstractButton*>(QStringLiteral("integrationRefreshStatus")))
        if (b->isVisibleTo(window.get()) && b->parentWidget()->objectName() == QStringLiteral("linkedinAgentsBlock"))
            refresh = b;
    ASSERT_TRUE(refresh);
    click(refresh);
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("workspaceErrorBand")) && settled(); }));
    flushEvents();
    // `total` was read before the refused reload, so this shows that the earlier counts stayed.
    EXPECT_EQ(tileCount("TOTAL"), QString::number(total));
    saveScreenshot(window.get(), QStringLiteral("integrations_linkedin_agents_reload_failed"));
}

// An agent whose state the answer does not give (null, a text, a list) is
// counted neither active nor paused: the tiles never call it paused.
TEST_F(IntegrationsPageTest, anAgentWithoutItsStateIsCountedNeitherActiveNorPaused)
{
    // The rewrite changes one key in each agent and leaves the length of the list alone, so
    // agentsOnTheServer() gives the same total whether or not its own request is rewritten.
    server().rewriteNext(
        "/ai-sdr/agents/",
        [](const std::string& body) {
            std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
            // An answer that is no list is passed on as it came, such as an error body.
            if (!parsed || !parsed->is_array())
                return body;
            // Each is valid JSON of a kind other than true or false. They are dealt out in turn by
            // i % 3: the first agent gets null, the second "n/a", the third [1], the fourth null
            // again.
            const char* states[] = { "null", "\"n/a\"", "[1]" };
            std::size_t i = 0;
            for (json::Value& agent : parsed->as_array())
                if (agent.is_object())
                    agent.as_object()["is_active"] = *json::parse(QByteArray(states[i++ % 3]));
            return json::serialize(*parsed).toStdString();
        },
        20);
    ASSERT_TRUE(openIntegrations());
    const auto tile = [this](const char* label) {
        QWidget* t = shown(QStringLiteral("agentStat_") + QLatin1String(label));
        auto* count = t ? t->findChild<QLabel*>(QStringLiteral("agentStatCount")) : nullptr;
        return count ? count->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(tile("TOTAL"), QString::number(agentsOnTheServer()));
    EXPECT_EQ(tile("ACTIVE"), QStringLiteral("0"));
    EXPECT_EQ(tile("PAUSED"), QStringLiteral("0"));
}

// While the agents are awaited the block shows a ring, never "0 agents" and
// tiles of zeros; their counts come with the answer.
TEST_F(IntegrationsPageTest, theAgentsAwaitedShowARingNotZeroCounts)
{
    openShell(kMasterAdmin);
    // Set after the shell has opened, so the delay falls on what the integrations page asks for,
    // and before the click that makes it ask.
    server().delayNext("/ai-sdr/agents/", 2000, 5);
    click(sidebar()->itemFor(QStringLiteral("integration")));
    // Waits only for the block to appear. settled() would wait for the very answer this test wants
    // to look at the screen without.
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("linkedinAgentsBlock")) != nullptr; }));
    flushEvents();
    const auto* linkedin = core::find<LinkedinMainController>();
    ASSERT_TRUE(linkedin);
    // These two make sure the test really looks during a first load. With agents already held, or
    // the load already over, the missing tiles and the ring would say nothing about waiting.
    ASSERT_TRUE(linkedin->agents.peek().isEmpty()) << "the shell had loaded the agents before";
    ASSERT_TRUE(linkedin->isLoading.peek());
    EXPECT_TRUE(shown(QStringLiteral("linkedinAgentsLoading")));
    EXPECT_FALSE(shown(QStringLiteral("agentStat_TOTAL")));
    EXPECT_FALSE(visibleTexts().contains(QStringLiteral("0 agents")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("agentStat_TOTAL")) && settled(); }));
    EXPECT_FALSE(shown(QStringLiteral("linkedinAgentsLoading")));
    EXPECT_EQ(shownText(QStringLiteral("linkedinAgentCount")), QStringLiteral("%1 agents").arg(agentsOnTheServer()));
}

TEST_F(IntegrationsPageTest, disconnectingGmailByClickShowsItsSpinnerThenTheConnectView)
{
    ASSERT_TRUE(openIntegrations());
    chooseTab(QStringLiteral("Email (Gmail)"));
    // Begun after the page has loaded, so that the list holds just what the disconnect says.
    testing_support::ToastCapture toasts;
    // Holds the answer back long enough for the spinner to be seen; a quick answer could swap the
    // view before the first look.
    server().delayNext("/gmail/disconnect/", 400);
    click(shownButton(QStringLiteral("integrationDisconnect")));
    ASSERT_TRUE(spinUntil([this] {
        auto* b = qobject_cast<DtLabelledButton*>(shownButton(QStringLiteral("integrationDisconnect")));
        return b && b->isBusy();
    }));
    EXPECT_FALSE(shownButton(QStringLiteral("integrationDisconnect"))->isEnabled());
    // While the answer is out the account still counts as connected: the view turns with the
    // answer and not with the click.
    EXPECT_TRUE(shown(QStringLiteral("gmailConnected")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("gmailDisconnected")) != nullptr; }));
    // The whole list is compared, so a second message would fail as much as a missing one.
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Done") });
    const auto sent = server().lastRequest("/gmail/disconnect/", "POST");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body, "{}");
    saveScreenshot(window.get(), QStringLiteral("integrations_gmail_disconnected_1200x700"));

    // Connecting again goes to the Google sign-in page in the browser.
    click(shownButton(QStringLiteral("connectGmail")));
    // settled() covers the connecting flag too, so the flow is over when the address is read. The
    // ASSERT matters, because first() must not be called on an empty list.
    ASSERT_TRUE(spinUntil([this] { return !opened.isEmpty() && settled(); }));
    // Just the scheme and the host are checked, which leaves the path and the query of the address
    // free to change.
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened.first().host(), QStringLiteral("accounts.google.com"));
}

TEST_F(IntegrationsPageTest, disconnectingWhatsappAndMetaAdsByClickTurnsTheirTabsToConnect)
{
    ASSERT_TRUE(openIntegrations());
    // One row for each tab: its label, the names of its two views, and the path its disconnect
    // posts to. Both tabs use the same name for the button, which shownButton() resolves to the
    // one on the open tab.
    const struct {
        const char* tab;
        const char* connected;
        const char* disconnected;
        const char* path;
    } cases[] = {
        { "WhatsApp Business", "whatsappConnected", "whatsappDisconnected", "/whatsapp/disconnect/" },
        { "Meta Ads", "metaConnected", "metaDisconnected", "/meta-ads/disconnect/" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        chooseTab(QLatin1String(c.tab));
        ASSERT_TRUE(shown(QLatin1String(c.connected)));
        // A new capture for each round, so the second tab's list does not begin with the first
        // tab's message.
        testing_support::ToastCapture toasts;
        const int before = server().callCount(c.path);
        click(shownButton(QStringLiteral("integrationDisconnect")));
        ASSERT_TRUE(spinUntil([&] { return shown(QLatin1String(c.disconnected)) != nullptr && settled(); }));
        EXPECT_EQ(server().callCount(c.path), before + 1);
        EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Done") });
    }
    saveScreenshot(window.get(), QStringLiteral("integrations_meta_ads_disconnected_1200x700"));

    // Another page in its place: both controllers go with the page, and
    // what they hold with them.
    click(sidebar()->itemFor(QStringLiteral("academy")));
    flushEvents();
    EXPECT_FALSE(qobject_cast<IntegrationScreenDesktop*>(rootPage()));
    // Polled rather than checked at once, since the controllers may be let go a little after the
    // page has been replaced.
    EXPECT_TRUE(spinUntil(
        [] { return !core::isRegistered<IntegrationController>() && !core::isRegistered<LinkedinMainController>(); }));
}

TEST_F(IntegrationsPageTest, theControlsWithNothingToStartAreDisabledAndSaySo)
{
    ASSERT_TRUE(openIntegrations());
    chooseTab(QStringLiteral("WhatsApp Business"));
    QAbstractButton* guide = shownButton(QStringLiteral("whatsappDownloadGuide"));
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->isEnabled());
    // Status and disconnect calls are added up before the click on the disabled guide, so the sum
    // checked further down also shows that this click sent neither.
    const int requests = server().callCount("/whatsapp/status/") + server().callCount("/whatsapp/disconnect/");
    click(guide);
    EXPECT_TRUE(shown(QStringLiteral("whatsappConnected")));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("The setup guide is not available yet.")));

    // Both accounts disconnected elsewhere; coming back to the window shows it.
    ASSERT_EQ(postStraight("/whatsapp/disconnect/"), 200);
    ASSERT_EQ(postStraight("/meta-ads/disconnect/"), 200);
    // Leaving and returning are played by emitting the application's own signal, first inactive
    // and then active. No window really loses its focus.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("whatsappDisconnected")) != nullptr && settled(); }));
    // The two are the disconnect posted straight by this test and one status request made on
    // coming back. A third would mean that the return asked twice or that the guide's click sent
    // something.
    EXPECT_EQ(server().callCount("/whatsapp/status/") + server().callCount("/whatsapp/disconnect/"), requests + 2);

    const struct {
        const char* tab;
        const char* button;
        const char* note;
    } cases[] = {
        { "WhatsApp Business", "connectWhatsapp", "Connecting WhatsApp Business from the app is not available yet." },
        { "Meta Ads", "connectMetaAds", "Connecting Meta Ads from the app is not available yet." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        chooseTab(QLatin1String(c.tab));
        QAbstractButton* connect = shownButton(QLatin1String(c.button));
        ASSERT_TRUE(connect);
        EXPECT_FALSE(connect->isEnabled());
        EXPECT_TRUE(visibleTexts().contains(QLatin1String(c.note)));
        // Cleared just before the click, so that the sum of zero below is about this click and not
        // about the opening of the tab.
        server().resetCounts();
        click(connect);
        // Work that a click had merely queued gets its turn, and its requests their answers,
        // before the calls are counted. Counting at once could miss them.
        flushEvents();
        EXPECT_TRUE(testing_support::waitForAnswers());
        EXPECT_EQ(server().callCount("/whatsapp/status/") + server().callCount("/meta-ads/status/")
                + server().callCount("/google/login/"),
            0);
        // No link has been opened by any step of the test so far, since `opened` is not cleared
        // between the rounds.
        EXPECT_TRUE(opened.isEmpty());
    }
    saveScreenshot(window.get(), QStringLiteral("integrations_meta_ads_connect_1200x700"));
    chooseTab(QStringLiteral("WhatsApp Business"));
    saveScreenshot(window.get(), QStringLiteral("integrations_whatsapp_connect_1200x700"));
}

TEST_F(IntegrationsPageTest, refreshingAStoredGmailStateKeepsItOnScreenWithRefreshDisabled)
{
    ASSERT_TRUE(openIntegrations());
    chooseTab(QStringLiteral("Email (Gmail)"));
    // The tab confirms its stored state as it opens, and Refresh Status takes
    // no click until that answer is in: wait for the button to come alive.
    const auto refreshAlive = [this] {
        const QAbstractButton* refresh = shownButton(QStringLiteral("integrationRefreshStatus"));
        return shown(QStringLiteral("gmailConnected")) && settled() && refresh && refresh->isEnabled();
    };
    // The tab's own confirming request has to be over before the next one is held. Otherwise that
    // request would be the one caught, and the button would still be disabled for another reason.
    ASSERT_TRUE(spinUntil(refreshAlive));
    // The refresh's answer is held until the screen has been looked at (and
    // let go however the test ends).
    server().holdNext("/gmail/status/");
    const auto letGo = qScopeGuard([] { server().releaseHeld(); });
    const int calledBefore = server().callCount("/gmail/status/");
    click(shownButton(QStringLiteral("integrationRefreshStatus")));
    // Both signs are needed: the controller is loading, and the button has followed it. The button
    // alone could be looked at before the screen had caught up.
    ASSERT_TRUE(spinUntil([this] {
        const QAbstractButton* refresh = shownButton(QStringLiteral("integrationRefreshStatus"));
        return core::find<IntegrationController>()->isLoading.peek() && refresh && !refresh->isEnabled();
    }));
    flushEvents();
    EXPECT_TRUE(shown(QStringLiteral("gmailConnected")));
    // The wait blocks Refresh Status but not the aliases' own refresh.
    EXPECT_TRUE(shownButton(QStringLiteral("integrationRefreshAliases"))->isEnabled());
    server().releaseHeld();
    ASSERT_TRUE(spinUntil(refreshAlive));
    // One request for one click: the answer's arrival did not set off another.
    EXPECT_EQ(server().callCount("/gmail/status/"), calledBefore + 1);
}

TEST_F(IntegrationsPageTest, aFirstOpeningShowsTheSpinnerUntilTheAnswerAndAMissingAdAccountShowsDashes)
{
    openShell(kMasterAdmin);
    // The test stands on a first opening. A controller left from earlier could already hold a
    // state, and there would be no wait to show a spinner for.
    ASSERT_FALSE(core::isRegistered<IntegrationController>());
    // The delay and the failures are set before the click that opens the page, because the page
    // begins to load as it opens. openIntegrations() is not used, since it waits for the answers
    // this test means to get ahead of.
    server().delayNext("/gmail/status/", 800);
    // The Meta Ads tab asks again for what was loaded before it opened, so
    // the account fails on both of its loads.
    server().failNext("/meta-ads/account/", 500, 2);
    click(sidebar()->itemFor(QStringLiteral("integration")));
    chooseTab(QStringLiteral("Email (Gmail)"));
    EXPECT_TRUE(shown(QStringLiteral("integrationSpinner")));
    EXPECT_FALSE(shown(QStringLiteral("gmailConnected")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("gmailConnected")) != nullptr && settled(); }));
    EXPECT_FALSE(shown(QStringLiteral("integrationSpinner")));

    chooseTab(QStringLiteral("Meta Ads"));
    ASSERT_TRUE(spinUntil([this] { return settled(); }));
    ASSERT_TRUE(shown(QStringLiteral("metaConnected")));
    // The account's answer failed, so there is no name to show, yet the view is still the
    // connected one: that comes from the status, which did load.
    EXPECT_EQ(shownText(QStringLiteral("metaAccountName")), QStringLiteral("—"));
    EXPECT_EQ(shownText(QStringLiteral("metaCurrency")), QStringLiteral("INR")); // the state's
}

// A tab opened after the server went away does not show the state it
// loaded earlier as current: it asks again and says the server cannot be
// reached.
TEST_F(IntegrationsPageTest, aTabOpenedWhileTheServerIsDownShowsNoStaleState)
{
    ASSERT_TRUE(openIntegrations());
    // There has to be a loaded state first, or nothing stale could be shown and the test would
    // pass for no reason.
    ASSERT_TRUE(core::find<IntegrationController>()->gmailStatus.peek());
    // Port 1 on the local machine normally has no listener, so a connection is refused at once
    // instead of running into a timeout.
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    chooseTab(QStringLiteral("Email (Gmail)"));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("integrationStatusFailed")) && settled(); }));
    flushEvents();
    EXPECT_FALSE(shown(QStringLiteral("gmailConnected")));
    EXPECT_EQ(shownText(QStringLiteral("workspaceErrorText")),
        QStringLiteral("The Gmail status could not be loaded: Cannot reach the server. Check your connection and try "
                       "again."));
    // Points the app at the test server again, for whatever it still asks for as the test ends.
    testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
}

// A refresh that cannot reach the server tells it with a Refresh in place of
// the state it could not confirm (no disconnect over it); the Refresh shows
// the state again once the server answers.
TEST_F(IntegrationsPageTest, aRefreshWithoutTheServerIsToldWithARefreshInPlaceOfTheState)
{
    ASSERT_TRUE(openIntegrations());
    const struct {
        const char* tab;
        const char* connected;
    } tabs[] = {
        { "Email (Gmail)", "gmailConnected" },
        { "WhatsApp Business", "whatsappConnected" },
        { "Meta Ads", "metaConnected" },
    };
    for (const auto& t : tabs) {
        chooseTab(QString::fromLatin1(t.tab));
        // The tab asks again for a state it had before it opened, and its
        // Refresh Status takes no click while it does: a user waits for the
        // button to come alive, and so does this.
        ASSERT_TRUE(spinUntil([&] {
            const QAbstractButton* refresh = shownButton(QStringLiteral("integrationRefreshStatus"));
            return shown(QString::fromLatin1(t.connected)) && settled() && refresh && refresh->isEnabled();
        })) << t.tab;
        // The server goes out of reach only once the button is alive, so the failure that follows
        // belongs to the click and not to the tab's own confirming request.
        testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
        click(shownButton(QStringLiteral("integrationRefreshStatus")));
        ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("integrationStatusFailed")) && settled(); }))
            << t.tab;
        flushEvents();
        EXPECT_FALSE(shown(QString::fromLatin1(t.connected))) << t.tab;
        // With the state unconfirmed there must be no disconnect to press; shownButton() gives
        // null when none is shown.
        EXPECT_FALSE(shownButton(QStringLiteral("integrationDisconnect"))) << t.tab;
        EXPECT_TRUE(shownText(QStringLiteral("workspaceErrorText")).contains(QStringLiteral("could not be loaded")));
        // The view's name is part of the file name, so the three rounds do not write over one
        // another.
        saveScreenshot(window.get(), QStringLiteral("integrations_unreachable_%1_1200x700").arg(t.connected));

        // The address goes back before the click: this refresh has to succeed, and the next round
        // needs the server as well.
        testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
        click(shownButton(QStringLiteral("workspaceErrorRefresh")));
        ASSERT_TRUE(spinUntil([&] { return shown(QString::fromLatin1(t.connected)) && settled(); })) << t.tab;
        EXPECT_FALSE(shown(QStringLiteral("integrationStatusFailed")));
    }
}
