// The LinkedIn main controller against the stand-in: loading, filters, the
// optimistic switch, removal, disconnect, profile sync and the connection
// flow with its registration and status poll.

#include "linkedin_fixture.h"

#include "../support/grown_rows.h"

#include "controller/linkedin/linkedin_agent_config_draft.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"

#include "utils/json.h"
#include "utils/shared_pref.h"

#include <QRegularExpression>
#include <QUrl>

#include <memory>
#include <vector>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// These paths serve both to arrange the server's next answer and to count the calls it received,
// so they have to match the paths the controllers request.
constexpr const char* kAgents = "/ai-sdr/agents/";
constexpr const char* kStatus = "/api/mobile/linkedin/status/";
constexpr const char* kConnect = "/api/mobile/linkedin/connect/";
constexpr const char* kRegister = "/api/mobile/linkedin/register/";

// Reads the stored preference itself, so a test sees what was persisted and not what the
// controller holds. A key that was never written and one that was cleared both compare equal to
// QString().
QString linkedinPref(const char* key)
{
    return SharedPref::readString(QString::fromLatin1(key));
}

} // namespace

TEST_F(LinkedinTest, aBareListAndAResultsEnvelopeLoadTheSameWay)
{
    LinkedinMainController* c = loaded();
    EXPECT_EQ(c->totalAgents(), 7);
    EXPECT_EQ(c->activeAgents(), 4);
    EXPECT_EQ(c->pausedAgents(), 3);
    EXPECT_EQ(c->connectedAgents(), 6);
    // The first agent is selected after a first load. The assertion stops the test before an empty
    // optional is dereferenced on the next line.
    ASSERT_TRUE(c->selectedAgent.peek());
    EXPECT_EQ(c->selectedAgent.peek()->id, 1);
    EXPECT_EQ(c->agents.peek().front().dailyLeadCap, 250);
    EXPECT_EQ(c->agents.peek().front().sleepStartHour, 0);
    // The registered controller goes before the user changes, so the checks below see a list
    // loaded for user 5 and nothing left from user 1.
    core::ServiceLocator::instance().remove<LinkedinMainController>();

    signInAs(5);
    LinkedinMainController* other = loaded();
    ASSERT_EQ(other->totalAgents(), 1);
    EXPECT_EQ(other->agents.peek().front().agentName, QStringLiteral("Meridian Outreach"));
    EXPECT_EQ(other->selectedAgent.peek()->id, 2);
}

// Covers two different failures, an error status and an answer whose body is malformed. Neither
// may empty the list, move the selection, leave the loading flag set or show a toast.
TEST_F(LinkedinTest, aFailedReloadKeepsTheListAndTheSelection)
{
    LinkedinMainController* c = loaded();
    // Agent 6 is chosen because it is not the first one: a reload that fell back to the default
    // selection would show id 1 here.
    c->selectedAgent = c->getAgentById(6);
    server().failNext(kAgents, 500);
    await(c->fetchAgents());
    EXPECT_EQ(c->totalAgents(), 7);
    EXPECT_EQ(c->selectedAgent.peek()->id, 6);
    server().malformNext(kAgents);
    await(c->fetchAgents());
    EXPECT_EQ(c->totalAgents(), 7);
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_TRUE(toasts->messages().isEmpty());
}

// Seven agents of which none can be read are no account without agents:
// the load fails with its reason and the list keeps what it held.
TEST_F(LinkedinTest, anAnswerOfOnlyUnreadableAgentsIsAFailureNotNoAgents)
{
    LinkedinMainController* c = loaded();
    ASSERT_EQ(c->totalAgents(), 7);
    // The real answer is changed on its way out, so its outer shape stays as the server sends it
    // and only the rows become unreadable. A body that does not parse is passed on as it is.
    server().rewriteNext(kAgents, [](const std::string& body) {
        auto v = json::parse(QByteArray::fromStdString(body));
        if (!v)
            return body;
        // The rows are reached through a pointer into the parsed value, so writing to them changes
        // what is serialized below.
        if (json::Array* rows = testing_support::answerRows(*v))
            for (json::Value& row : *rows)
                row = 42; // no agent can be read from a number
        return json::serialize(*v).toStdString();
    });
    await(c->fetchAgents());
    // The reason lands in agentsError. A list with some readable rows is treated differently: the
    // bad rows are dropped and the load succeeds, as the last test shows.
    EXPECT_EQ(c->agentsError.peek(), QStringLiteral("The server's answer could not be read."));
    EXPECT_EQ(c->totalAgents(), 7);
}

// The status filter and the search apply together, and an agent has to pass both. The expected
// names are compared in order, so the narrowing must keep the order of the list.
TEST_F(LinkedinTest, theStatusFilterAndSearchNarrowTheList)
{
    LinkedinMainController* c = loaded();
    // The empty name in the expected lists is a real agent without a name, found by "UNNAMED-"
    // through another field regardless of case. An empty query matches everyone, and an unknown
    // filter value does not hide Marta. "harbor & pine" finds all three paused agents, two of
    // which do not carry "harbor" in their name.
    const struct {
        const char* filter;
        const char* query;
        QStringList names;
    } cases[] = {
        { "Total", "",
            { "Priya's LinkedIn", "Harbor Sales Desk",
                "New LinkedIn outreach for office fit-out firms in Hamburg and Berlin", "", "Marta Kowalczyk",
                "Daniel Okafor", "Luis Fernandez" } },
        { "Active", "", { "Priya's LinkedIn", "", "Marta Kowalczyk", "Daniel Okafor" } },
        { "Paused", "",
            { "Harbor Sales Desk", "New LinkedIn outreach for office fit-out firms in Hamburg and Berlin",
                "Luis Fernandez" } },
        { "Connected", "",
            { "Priya's LinkedIn", "Harbor Sales Desk", "", "Marta Kowalczyk", "Daniel Okafor", "Luis Fernandez" } },
        { "Active", "DANIEL", { "Daniel Okafor" } },
        // The username and the company name match too.
        { "Active", "UNNAMED-", { "" } },
        { "Paused", "harbor & pine",
            { "Harbor Sales Desk", "New LinkedIn outreach for office fit-out firms in Hamburg and Berlin",
                "Luis Fernandez" } },
        { "Something else", "marta", { "Marta Kowalczyk" } },
        // No trimming.
        { "Total", " marta", {} },
    };
    // No await stands between setting the two fields and reading filteredAgents: the result
    // follows from the list already loaded.
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.filter) + " / " + row.query);
        c->statusFilter = QString::fromUtf8(row.filter);
        c->searchQuery = QString::fromUtf8(row.query);
        EXPECT_EQ(namesOf(c->filteredAgents()), row.names);
    }
}

// The switch is optimistic: the new state is shown before the server answers and taken back if it
// refuses. The agent is held in the list, in agentDetail and in selectedAgent, and all three have
// to be put back.
TEST_F(LinkedinTest, aRefusedSwitchPutsTheAgentBackEverywhere)
{
    LinkedinMainController* c = loaded();
    LinkedinAccountModel agent = *c->getAgentById(3);
    c->agentDetail = agent;
    c->selectedAgent = agent;
    ASSERT_FALSE(agent.isActive);
    // The delay keeps the answer open long enough to look at the state in between; the failure
    // queued after it then forces the way back.
    server().delayNext("/ai-sdr/agents/3/", 300);
    server().failNext("/ai-sdr/agents/3/", 500);
    // The task is kept and not awaited yet. A QCoro task runs up to its first suspension when it
    // is called, so the flipped state can be checked as soon as the call returns.
    auto task = c->toggleAgentActive(agent, true);
    // The switch shows at once.
    EXPECT_TRUE(c->getAgentById(3)->isActive);
    EXPECT_TRUE(c->agentDetail.peek()->isActive);
    await(std::move(task));
    EXPECT_FALSE(c->getAgentById(3)->isActive);
    EXPECT_FALSE(c->agentDetail.peek()->isActive);
    EXPECT_FALSE(c->selectedAgent.peek()->isActive);
    EXPECT_EQ(toasts->failures(), QStringList { "The server ran into a problem. Try again in a moment." });
    // The request carries just the changed field, so a switch cannot overwrite other settings of
    // the agent.
    EXPECT_EQ(lastBody("/ai-sdr/agents/3/", "PATCH"), json::Object({ { "is_active", true } }));

    // Accepted: kept, no toast, stored on the server.
    await(c->toggleAgentActive(agent, true));
    EXPECT_TRUE(c->getAgentById(3)->isActive);
    // The single message is the failure from before: messages() includes failures, and the
    // accepted switch added nothing.
    EXPECT_EQ(toasts->messages().size(), 1);
    // The reload replaces the list with the server's own data, which proves that the state was
    // stored and not merely shown.
    await(c->fetchAgents());
    EXPECT_TRUE(c->getAgentById(3)->isActive);
}

TEST_F(LinkedinTest, everyAgentSaveTakesTheSameAnswersAsSuccess)
{
    // The switch and the configuration save judge an agent PATCH by one rule:
    // the record sent back or no content is accepted, anything else is not.
    struct Case {
        int status;
        bool accepted;
    };
    // 201 is in the list because it is a success status that is still not accepted, so a plain
    // check for the 2xx range would fail here. failNext is used for 204 and 201 too, as a way to
    // force a status; for 200 the server answers normally.
    for (const Case k : { Case { 200, true }, Case { 204, true }, Case { 201, false }, Case { 500, false } }) {
        SCOPED_TRACE(k.status);
        LinkedinMainController* c = loaded();
        // The agent is read anew in each pass because the accepted switch of the first pass stays
        // on the server. Expectations are therefore relative to the state just loaded, not to a
        // fixed value.
        const LinkedinAccountModel agent = *c->getAgentById(3);
        if (k.status != 200)
            server().failNext("/ai-sdr/agents/3/", k.status);
        await(c->toggleAgentActive(agent, !agent.isActive));
        EXPECT_EQ(c->getAgentById(3)->isActive, k.accepted ? !agent.isActive : agent.isActive);
        // A forced status is used up by one request, so it is arranged again for the configuration
        // save, which goes out without the controller.
        if (k.status != 200)
            server().failNext("/ai-sdr/agents/3/", k.status);
        QString failure;
        EXPECT_EQ(await(linkedin_config::save(3, json::Object({ { "agent_name", "Renamed" } }), &failure)), k.accepted);
        core::ServiceLocator::instance().remove<LinkedinMainController>();
    }
}

// No answer, a session the server no longer takes and a server error read
// in the words every page uses; a refusal keeps its own text.
TEST_F(LinkedinTest, aSwitchOrRemovalThatFailsSaysWhatHappened)
{
    // Each case names the text for the switch and the text for the removal. They differ in the 400
    // row alone, where the server refused and each action speaks for itself.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString toggled;
        QString removed;
    };
    // The 401 is queued twice, once for the request and once for its repeat after the session was
    // renewed. With a single one the repeat would succeed and no toast would appear.
    const Case cases[] {
        { "no server", [] { testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1")); },
            QStringLiteral("Cannot reach the server. Check your connection and try again."),
            QStringLiteral("Cannot reach the server. Check your connection and try again.") },
        { "a 401 that stands after a good renewal", [] { server().failNext("/ai-sdr/agents/3/", 401, 2); },
            QStringLiteral("Your session has expired. Sign in again."),
            QStringLiteral("Your session has expired. Sign in again.") },
        { "a 500", [] { server().failNext("/ai-sdr/agents/3/", 500); },
            QStringLiteral("The server ran into a problem. Try again in a moment."),
            QStringLiteral("The server ran into a problem. Try again in a moment.") },
        { "a 400", [] { server().failNext("/ai-sdr/agents/3/", 400); },
            QStringLiteral("Failed to update account status."),
            QStringLiteral("Failed to remove account. Please try again.") },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LinkedinMainController* c = loaded();
        const LinkedinAccountModel agent = *c->getAgentById(3);
        // The capture is created inside the loop, after the load, so every case starts with no
        // toasts and the comparison can demand exactly two failures in order.
        testing_support::ToastCapture shown;
        k.arrange();
        await(c->toggleAgentActive(agent, !agent.isActive));
        // The switch has used up the arranged failure, so the removal needs its own.
        k.arrange();
        await(c->deleteAccount(agent));
        EXPECT_EQ(shown.failures(), (QStringList { k.toggled, k.removed }));
        // The first case points the client at an address without a server. The real address has to
        // be back before the next pass calls loaded().
        testing_support::useBaseUrl(QString::fromStdString(server().baseUrl()));
        core::ServiceLocator::instance().remove<LinkedinMainController>();
    }
}

// The controller looks the agent up in its own list before it sends anything, so an unknown id
// ends without a request.
TEST_F(LinkedinTest, switchingAnAgentThatIsNotInTheListSendsNothing)
{
    LinkedinMainController* c = loaded();
    LinkedinAccountModel stranger;
    stranger.id = 2; // user 5's
    await(c->toggleAgentActive(stranger, true));
    EXPECT_EQ(calls("/ai-sdr/agents/2/"), 0);
}

TEST_F(LinkedinTest, removalAsksFirstAndClearsTheSelectionAndTheDetail)
{
    LinkedinMainController* c = loaded();
    const LinkedinAccountModel first = c->agents.peek().front();
    c->agentDetail = first;
    // The answer to the confirmation is set to no first: the question must be asked with the
    // agent's name in it, and no request may follow.
    confirmAnswer = false;
    await(c->deleteAccount(first));
    EXPECT_EQ(
        asked, QStringList { "Remove Account: Remove \"Priya's LinkedIn\" from your connected LinkedIn accounts?" });
    EXPECT_EQ(calls("/ai-sdr/agents/1/"), 0);

    confirmAnswer = true;
    await(c->deleteAccount(first));
    EXPECT_EQ(c->totalAgents(), 6);
    EXPECT_FALSE(c->getAgentById(1));
    // The removed agent was selected by the first load. The selection becomes empty and does not
    // move on to the next agent.
    EXPECT_FALSE(c->selectedAgent.peek());
    EXPECT_FALSE(c->agentDetail.peek());
    EXPECT_EQ(toasts->messages(), QStringList { "Account removed successfully" });
    // Gone on the server too; a second removal is refused.
    await(c->deleteAccount(first));
    // The local copy outlives the list entry, so the removal can be tried again. Unlike the
    // switch, it does not stop at an agent missing from the list, and the user is told of the
    // refusal.
    EXPECT_EQ(toasts->failures(), QStringList { "Failed to remove account. Please try again." });
    await(c->fetchAgents());
    EXPECT_EQ(c->totalAgents(), 6);
}

TEST_F(LinkedinTest, disconnectRemovesOnlyOnSuccess)
{
    LinkedinMainController* c = loaded();
    LinkedinAccountModel agent = *c->getAgentById(6);
    c->selectedAgent = agent;
    c->agentDetail = agent;
    await(c->disconnectAccount(agent));
    EXPECT_EQ(asked.value(0), QStringLiteral("Disconnect Account: Disconnect \"Marta Kowalczyk\" from LinkedIn?"));
    // The request names the LinkedIn account, not the agent's own id 6. An agent without an
    // account therefore has nothing valid to send, which is the case tried below.
    EXPECT_EQ(lastBody("/api/linkedin/disconnect/"), json::Object({ { "account_id", "unp_marta-kowalczyk-hpt" } }));
    EXPECT_FALSE(c->getAgentById(6));
    EXPECT_FALSE(c->selectedAgent.peek());
    EXPECT_FALSE(c->agentDetail.peek());
    EXPECT_EQ(toasts->messages(), QStringList { "Account disconnected successfully" });

    // The unconnected agent has no account to disconnect: refused, kept.
    const LinkedinAccountModel pending = *c->getAgentById(4);
    await(c->disconnectAccount(pending));
    // The agent leaves the list after the server agreed, never before, so a refused disconnect has
    // nothing to put back.
    EXPECT_TRUE(c->getAgentById(4));
    EXPECT_EQ(toasts->failures(), QStringList { "Failed to disconnect account. Please try again." });
}

// The dashboard controller loads on its own once it is put in place and, unlike the main
// controller, selects no agent afterwards.
TEST_F(LinkedinTest, aProfileSyncReloadsThroughTheOverride)
{
    auto* c = core::put<LinkedinDashboardController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek(); }));
    EXPECT_EQ(c->totalAgents(), 7);
    EXPECT_FALSE(c->selectedAgent.peek());
    // An agent is selected by hand so that the empty selection after the sync shows that the
    // reload cleared it.
    c->selectedAgent = c->getAgentById(3);
    const int before = calls(kAgents);
    EXPECT_TRUE(await(c->syncAgentProfile(3)));
    EXPECT_EQ(calls(kAgents), before + 1);
    EXPECT_FALSE(c->selectedAgent.peek());
    EXPECT_EQ(toasts->messages(), QStringList { "Profile updated successfully." });
    // Agent 2 belongs to user 5, so for this user it does not exist and the sync reports it as
    // gone.
    EXPECT_FALSE(await(c->syncAgentProfile(2)));
    EXPECT_EQ(toasts->failures(), QStringList { "It is no longer on the server: it may have been deleted." });
}

TEST_F(LinkedinTest, cardsOpenTheirRoutesAndOthersNothing)
{
    LinkedinMainController* c = loaded();
    // Seven taps for five cards: 0 to 4 open their routes in order, while -1 and 5 lie just
    // outside and must open nothing.
    for (int i = -1; i <= 5; ++i)
        c->onCardTap(i);
    EXPECT_EQ(routes,
        QStringList(
            { "/linkedin-dashboard", "/linkedin-leads", "/linkedin-add-lead", "/grow-your-page", "/auto-post" }));
    EXPECT_EQ(LinkedinMainController::featureCards().size(), 5);
}

// The full way with an account id: fetch an address, open the page, register the id, reload the
// agents, open the setup. The page is replaced by a hook that returns the result a user would have
// reached.
TEST_F(LinkedinTest, aRegisteredAccountReloadsOpensTheSetupAndClearsTheCache)
{
    LinkedinMainController* c = loaded();
    QString opened;
    // The hook captures local variables by reference. That holds because the flow is awaited to
    // its end inside this test, while they still exist.
    LinkedinMainController::ui().openConnectPage
        = [&](QString address) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        opened = address;
        // The account id is read from the hosted page itself, so the registration sends an id the
        // server issued for this session.
        co_return linkedin_connect::Result { true, linkedinAccountOnPage(rawGet(linkedinPathOf(address))) };
    };
    await(c->handleLinkedinConnect());
    EXPECT_TRUE(opened.contains(QStringLiteral("/api/mobile/linkedin/hosted/?session=")));
    EXPECT_EQ(calls(kRegister), 1);
    EXPECT_EQ(c->totalAgents(), 8);
    EXPECT_EQ(setupOpened, 1);
    EXPECT_TRUE(linkedinPref(prefkeys::linkedinAccountId).startsWith(QStringLiteral("unp_new_1_")));
    EXPECT_EQ(linkedinPref(prefkeys::linkedinAuthUrl), QString());
    EXPECT_EQ(linkedinPref(prefkeys::linkedinAuthUrlTs), QString());
    EXPECT_FALSE(c->isLoading.peek());
    // An id in the result makes the status poll unnecessary, so nothing was waited for.
    EXPECT_TRUE(waits.isEmpty());
    // The cache was cleared: the next connection asks for a new address.
    LinkedinMainController::ui().openConnectPage
        = [](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> { co_return std::nullopt; };
    await(c->handleLinkedinConnect());
    // One call from the first connection and one from this one. The count is still 2 after the
    // third connection below, which reused the cached address.
    EXPECT_EQ(calls(kConnect), 2);
    // Left without a result: silent, and this address is kept for an hour.
    EXPECT_TRUE(toasts->failures().isEmpty());
    EXPECT_FALSE(linkedinPref(prefkeys::linkedinAuthUrl).isEmpty());
    await(c->handleLinkedinConnect());
    EXPECT_EQ(calls(kConnect), 2);
}

TEST_F(LinkedinTest, anotherUsersAccountIsRefusedAndNothingIsStored)
{
    signInAs(5);
    // The address is fetched while user 5 is signed in, which ties the account behind it to that
    // user. Signing in as user 1 before this step would make the id a valid one for the later
    // registration.
    const auto page = rawGet("/api/mobile/linkedin/connect/");
    ASSERT_TRUE(page);
    const QString theirs = linkedinAccountOnPage(rawGet(linkedinPathOf(QString::fromStdString(
        json::parseObject(QByteArray::fromStdString(page->body))->at("auth_url").as_string().c_str()))));
    ASSERT_FALSE(theirs.isEmpty());
    signInAs(1);
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage
        = [&](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        co_return linkedin_connect::Result { true, theirs };
    };
    // Counted after the first load, so an equal number at the end means that the refused
    // registration triggered no reload.
    const int loads = calls(kAgents);
    await(c->handleLinkedinConnect());
    EXPECT_EQ(toasts->failures(), QStringList { "LinkedIn registration failed. Please try again." });
    EXPECT_EQ(calls(kAgents), loads);
    EXPECT_EQ(setupOpened, 0);
    EXPECT_EQ(linkedinPref(prefkeys::linkedinAccountId), QString());
    // The cached address is dropped after a successful registration; a refused one leaves it in
    // place for another attempt.
    EXPECT_FALSE(linkedinPref(prefkeys::linkedinAuthUrl).isEmpty());
}

TEST_F(LinkedinTest, aSuccessWithoutAnIdPollsUntilTheAccountShowsUp)
{
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage
        = [&](QString address) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        // The page's checkpoint link: the provider finishes on its own.
        const QString html = QString::fromStdString(rawGet(linkedinPathOf(address))->body);
        // The link may carry a scheme and host in front, which the pattern skips: group 1 is the
        // bare path that rawGet needs.
        const auto m
            = QRegularExpression(QStringLiteral("href=\"[^\"]*(/api/mobile/linkedin/hosted/complete/[^\"]+)\""))
                  .match(html);
        // The account is completed on the server before the hook returns, so the first readable
        // status answer already reports it.
        rawGet(m.captured(1).toStdString());
        co_return linkedin_connect::Result { true, std::nullopt };
    };
    // The first two polls are spoiled, one by an error status and one by a malformed body. Neither
    // ends the poll, so the third call is the one that connects.
    server().failNext(kStatus, 500);
    server().malformNext(kStatus);
    await(c->handleLinkedinConnect());
    EXPECT_EQ(calls(kStatus), 3);
    // There is one wait per call, so each attempt, the first included, comes after a pause of 3000
    // ms.
    EXPECT_EQ(waits, QList<qint64>({ 3000, 3000, 3000 }));
    EXPECT_EQ(c->totalAgents(), 8);
    // The polled way ends differently from the registered one: a toast in place of the setup page.
    // The agents are reloaded and the account id is stored in both.
    EXPECT_EQ(setupOpened, 0);
    EXPECT_EQ(toasts->messages(), QStringList { "LinkedIn Connected Successfully" });
    EXPECT_TRUE(linkedinPref(prefkeys::linkedinAccountId).startsWith(QStringLiteral("unp_new_1_")));
}

TEST_F(LinkedinTest, aPollThatNeverConnectsEndsAfterTwentyAttempts)
{
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage = [](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        // An empty id is treated like a missing one: it is not registered and the flow goes over
        // to polling.
        co_return linkedin_connect::Result { true, QString() };
    };
    await(c->handleLinkedinConnect());
    EXPECT_EQ(calls(kStatus), 20);
    // Twenty attempts at 3000 ms each make the user wait about a minute before the timeout is
    // reported.
    EXPECT_EQ(waits.size(), 20);
    EXPECT_EQ(toasts->failures(), QStringList { "LinkedIn connection timed out. Please try again." });
    EXPECT_FALSE(c->isLoading.peek());

    // A provider failure and a missing address have their own texts.
    LinkedinMainController::ui().openConnectPage = [](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        co_return linkedin_connect::Result { false, std::nullopt };
    };
    await(c->handleLinkedinConnect());
    // The timeout is failure 0, so this one is at index 1. value() gives an empty string when the
    // entry is missing, so the check fails instead of stopping the program.
    EXPECT_EQ(toasts->failures().value(1), QStringLiteral("LinkedIn Connection Failed"));
    // The earlier connections left a cached address. Without emptying it the flow would go
    // straight to the page, and the failure arranged for the connect call would never be met.
    SharedPref::saveString(QString::fromLatin1(prefkeys::linkedinAuthUrl), QString());
    server().failNext(kConnect, 500);
    await(c->handleLinkedinConnect());
    EXPECT_EQ(toasts->failures().value(2), QStringLiteral("Failed to start LinkedIn connection"));
}

// The flow is a coroutine that can outlive its controller, so after every wait it has to find out
// whether the controller still exists before it touches a member.
TEST_F(LinkedinTest, theFlowAndItsPollTouchNoClosedController)
{
    LinkedinMainController* c = loaded();
    LinkedinMainController::ui().openConnectPage = [](QString) -> QCoro::Task<std::optional<linkedin_connect::Result>> {
        co_return linkedin_connect::Result { true, QString() };
    };
    // The wait of the third attempt outlives the controller.
    LinkedinMainController::ui().wait = [this](std::chrono::milliseconds) -> QCoro::Task<> {
        waits << 0;
        if (waits.size() == 3)
            core::ServiceLocator::instance().remove<LinkedinMainController>();
        co_return;
    };
    // The flow is started without awaiting it, with the application as its context and not the
    // controller, so the context does not disappear in the middle of the flow. From here on c must
    // not be used.
    QCoro::connect(c->handleLinkedinConnect(), qApp, [] {});
    ASSERT_TRUE(spinUntil([&] { return !core::isRegistered<LinkedinMainController>(); }));
    // Outstanding answers are let in before counting, so a late call or toast would still be
    // noticed.
    ASSERT_TRUE(waitForAnswers());
    // The first two attempts each made a call; the third ended in its wait, before its own.
    EXPECT_EQ(calls(kStatus), 2);
    EXPECT_TRUE(toasts->messages().isEmpty());
}

// Speaks to the test server directly, because the controller would not send such values. It pins
// down the server behaviour that the other tests lean on.
TEST_F(LinkedinTest, theStandInChecksTheTypesOfAPatchAndRefusesForeignAgents)
{
    LinkedinMainController* c = loaded();
    httplib::Client client("127.0.0.1", server().port());
    const httplib::Headers auth { { "Authorization", "Bearer " + accessToken.toStdString() } };
    const auto bad = client.Patch("/ai-sdr/agents/1/", auth,
        R"({"daily_lead_cap": "many", "icp_titles": [1], "is_active": "yes", "partner": null})", "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    const auto errors = json::parseObject(QByteArray::fromStdString(bad->body));
    ASSERT_TRUE(errors);
    // Four fields are sent and three are reported: null is accepted for partner, while a list
    // holding a number is as wrong as a text for a number.
    EXPECT_EQ(errors->size(), 3u);
    // Another user's agent answers 404, the same status as the id 999 that does not exist.
    EXPECT_EQ(client.Patch("/ai-sdr/agents/2/", auth, R"({"is_active": true})", "application/json")->status, 404);
    EXPECT_EQ(client.Delete("/ai-sdr/agents/2/", auth)->status, 404);
    EXPECT_EQ(client.Get("/ai-sdr/agents/999/", auth)->status, 404);
    await(c->fetchAgentById(1));
    ASSERT_TRUE(c->agentDetail.peek());
    // The cap is still 250, so the refused PATCH changed nothing here.
    EXPECT_EQ(c->agentDetail.peek()->dailyLeadCap, 250);
    await(c->fetchAgentById(2));
    // A failed detail load empties agentDetail, in contrast to the list, which keeps its content.
    // Otherwise agent 1 would still be shown for a request about agent 2.
    EXPECT_FALSE(c->agentDetail.peek());
    EXPECT_FALSE(c->isDetailLoading.peek());
}

// An agent that cannot be read (no object, or without its id) is left out
// and the agents beside it stay; a name that is a list is no name, never
// its JSON shown as one.
TEST_F(LinkedinTest, anUnreadableAgentIsLeftOutAndANameOfAnotherShapeIsNoName)
{
    LinkedinMainController* c = loaded();
    ASSERT_EQ(c->totalAgents(), 7);
    // The ids are filled in by the rewrite while the server answers and read afterwards by the
    // test, so both share ownership of the vector.
    auto ids = std::make_shared<std::vector<qint64>>();
    server().rewriteNext(kAgents, [ids](const std::string& body) {
        std::optional<json::Value> parsed = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        if (!parsed)
            return body;
        // Stays null when the answer is neither a list nor an object with a results list; the body
        // then passes unchanged.
        json::Array* rows = nullptr;
        if (parsed->is_array())
            rows = &parsed->as_array();
        else if (parsed->is_object() && parsed->as_object().contains("results")
            && parsed->as_object()["results"].is_array())
            rows = &parsed->as_object()["results"].as_array();
        if (!rows || rows->size() < 3)
            return body;
        // The ids are noted before the rows are damaged, since two of the three rows no longer
        // hold one afterwards.
        for (std::size_t i = 0; i < 3; ++i)
            ids->push_back(json::Reader((*rows)[i]).integer("id"));
        (*rows)[0].as_object()["agent_name"] = json::Array { 1, json::Object { { "a", 2 } } };
        (*rows)[1].as_object().erase("id");
        (*rows)[2] = 5;
        return json::serialize(*parsed).toStdString();
    });
    await(c->fetchAgents());
    // If the rewrite gave up early this is 0, and the test stops here before at() would throw.
    ASSERT_EQ(ids->size(), 3u);
    // Seven agents less the one without an id and the one that is a number. The agent with the odd
    // name still counts, with an empty name.
    EXPECT_EQ(c->totalAgents(), 5);
    const std::optional<LinkedinAccountModel> named = c->getAgentById(ids->at(0));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->agentName, QString());
    EXPECT_FALSE(c->getAgentById(ids->at(1)));
    EXPECT_FALSE(c->getAgentById(ids->at(2)));
    EXPECT_TRUE(toasts->messages().isEmpty());
}
