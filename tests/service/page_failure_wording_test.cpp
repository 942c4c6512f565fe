// Every page's failed load says what happened in the program's words, the
// same for the same state on every page: one table of the loads the pages
// show and the failures a server or the network gives them, each state
// said in the sentence `failure_text` gives it. The reader's, the
// transport's and the status's words go to the log, never to the text shown.

#include "controller/academy_controller.h"
#include "controller/account_controller.h"
#include "controller/brain/brain_controller.h"
#include "controller/companies_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/deals_controller.h"
#include "controller/invites_controller.h"
#include "controller/leads_controller.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/meeting_controller.h"
#include "controller/partners_controller.h"
#include "controller/teams_controller.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "service/failure_text.h"

#include "../contacts/contacts_fixture.h"

#include <functional>
#include <memory>

using testing_support::await;
using testing_support::LogCapture;
using testing_support::spinUntil;

using testing_support::deadAddress;

namespace {

// One load a page shows: the stand-in path it reads, the controller made
// for it (its own first loads left to answer), the load, and the text the
// page shows of its failure.
struct PageLoad {
    // Goes into the trace message alone, so that a failed check inside the nested loops names its
    // row.
    const char* page;
    std::string path;
    // Held as a QObject so that unlike controllers fit in one table. The shared_ptr comes from
    // make_shared of the real class, so it still destroys the object as that class.
    std::function<std::shared_ptr<QObject>()> make;
    // Takes a bare pointer and keeps nothing alive. The test holds the shared_ptr until the task
    // has been awaited and the text read.
    std::function<QCoro::Task<>(QObject*)> load;
    std::function<QString(QObject*)> shown;
    // A profile that shows its own page for a record the server no longer
    // has (a 404): whether it does.
    std::function<bool(QObject*)> missing = {};
};

// A row stores the function, not an object, so a new controller is made for each failure and no
// error text is left over from the case before.
template <class C> std::shared_ptr<QObject> made()
{
    return std::make_shared<C>();
}

// The cast is not checked. A row has to name the same class in `make` and in its other functions,
// or the behaviour is undefined.
template <class C> C* as(QObject* o)
{
    return static_cast<C*>(o);
}

// Words that are the reader's, the transport's or a status's own, never the
// program's: none of them may show.
const QStringList kRawWords { QStringLiteral("incomplete JSON"), QStringLiteral("syntax error"),
    QStringLiteral("expected an integer"), QStringLiteral("status 401"), QStringLiteral("(401)"),
    QStringLiteral(": 401"), QStringLiteral("Error: 401"), QStringLiteral("Given token not valid"),
    QStringLiteral("the session could not be renewed"), QStringLiteral("the server did not answer."),
    QStringLiteral("Exception: "), QStringLiteral("Error: 4"), QStringLiteral("Error: 5"),
    QStringLiteral("Server error"), QStringLiteral("Something went wrong"), QStringLiteral("Request was throttled"),
    QStringLiteral("(500)"), QStringLiteral(": 500"), QStringLiteral("(429)"), QStringLiteral(": 429"),
    QStringLiteral("permission to perform"), QStringLiteral("Not found."), QStringLiteral("A server error occurred") };

// The texts need not be equal to the expected sentence, as the test looks for it inside them. That
// lets a page put its own words in front. A row that leaves `missing` out holds an empty function,
// which the test reads as false.
std::vector<PageLoad> pageLoads()
{
    // Most rows hand back the controller's own task. The event types row is a coroutine of its
    // own, which awaits the call and drops what it yields, since the column holds tasks without a
    // value.
    return {
        { "Dashboard: figures", "/dashboard/stats/", made<DashboardController>,
            [](QObject* c) { return as<DashboardController>(c)->fetchStats(); },
            [](QObject* c) { return as<DashboardController>(c)->statsError.peek(); } },
        { "Dashboard: contact sources", "/dashboard/contact-sources/", made<DashboardController>,
            [](QObject* c) { return as<DashboardController>(c)->fetchSources(); },
            [](QObject* c) { return as<DashboardController>(c)->sourcesError.peek(); } },
        { "Dashboard: team performance", "/dashboard/team-performance/", made<DashboardController>,
            [](QObject* c) { return as<DashboardController>(c)->team.load(); },
            [](QObject* c) { return as<DashboardController>(c)->team.state.error.peek(); } },
        { "Brain: ICPs", "/leads/user-icps/", made<BrainController>,
            [](QObject* c) { return as<BrainController>(c)->fetchUserIcps(); },
            [](QObject* c) { return as<BrainController>(c)->icpsError.peek(); } },
        { "LinkedIn dashboard", "/ai-sdr/dashboard/stats/", made<LinkedinDashboardController>,
            [](QObject* c) { return as<LinkedinDashboardController>(c)->fetchStats(); },
            [](QObject* c) { return as<LinkedinDashboardController>(c)->errorText.peek(); } },
        { "Workflow chat", "/workflow-chats/", made<ChatWorkflowController>,
            [](QObject* c) { return as<ChatWorkflowController>(c)->getChatList(); },
            [](QObject* c) { return as<ChatWorkflowController>(c)->errorMessage.peek(); } },
        { "Account", "/business/", made<AccountController>,
            [](QObject* c) { return as<AccountController>(c)->fetchAccountDetails(); },
            [](QObject* c) { return as<AccountController>(c)->loadError.peek(); } },
        { "Meetings: event types", "/event-types/", made<MeetingController>,
            [](QObject* c) -> QCoro::Task<> { co_await as<MeetingController>(c)->getEventType(); },
            [](QObject* c) { return as<MeetingController>(c)->eventTypesError.peek(); } },
        { "Academy", "/academy_videos/", made<AcademyController>,
            [](QObject* c) { return as<AcademyController>(c)->fetchVideos(); },
            [](QObject* c) { return as<AcademyController>(c)->error.peek(); } },
        { "Teams: list", "/partners/", made<TeamsController>,
            [](QObject* c) { return as<TeamsController>(c)->teams.load(); },
            [](QObject* c) { return as<TeamsController>(c)->teams.state.error.peek(); } },
        { "Partners: list", "/partners/", made<PartnersController>,
            [](QObject* c) { return as<PartnersController>(c)->fetchPartners(); },
            [](QObject* c) { return as<PartnersController>(c)->list.state.error.peek(); } },
        // "Error loading company details: " before every reason; the desktop
        // profile shows the reason alone.
        { "Company profile", "/companies/1/", made<CompaniesController>,
            [](QObject* c) { return as<CompaniesController>(c)->fetchCompanyById(1, true); },
            [](QObject* c) { return as<CompaniesController>(c)->errorMessage.peek(); } },
        { "Lead profile", "/records/1/", made<LeadsController>,
            [](QObject* c) { return as<LeadsController>(c)->fetchLeadById(1); },
            [](QObject* c) { return as<LeadsController>(c)->leadLoadFailure.peek(); },
            [](QObject* c) { return as<LeadsController>(c)->leadMissing.peek(); } },
        { "Contact profile", "/contacts/1/", made<ContactDetailController>,
            [](QObject* c) { return as<ContactDetailController>(c)->fetchContactDetails(1); },
            [](QObject* c) { return as<ContactDetailController>(c)->errorMessage.peek(); } },
        // The phone's Add via list and the home's Lists tab.
        { "Contact lists", "/lists/", made<ContactListController>,
            [](QObject* c) { return as<ContactListController>(c)->fetchContactLists(); },
            [](QObject* c) { return as<ContactListController>(c)->lists.state.error.peek(); } },
    };
}

// A write a page sends and the text it shows of its failure.
struct PageWrite {
    const char* page;
    std::string path;
    // The same scheme as for the loads: one fresh controller for each failure, made before the
    // failure is armed.
    std::function<std::shared_ptr<QObject>()> make;
    std::function<QCoro::Task<>(QObject*)> send;
    std::function<QString(QObject*)> shown;
};

// The send functions are coroutines that capture nothing, so what they use lies in their
// parameters and locals and lives until the task ends.
std::vector<PageWrite> pageWrites()
{
    return {
        {
            "Deals: a new deal",
            "/deals/",
            made<DealsController>,
            [](QObject* c) -> QCoro::Task<> {
                // A local of the coroutine, moved into the call below. Each run builds it anew, so
                // a row can be sent once for each failure.
                json::Object body;
                body["deal_name"] = "Wording deal";
                body["deal_amount"] = 4000;
                co_await as<DealsController>(c)->createDeal(std::move(body));
            },
            [](QObject* c) { return as<DealsController>(c)->errorMessage.peek(); },
        },
        {
            "Invites: send",
            "/invitation/",
            made<InvitesController>,
            [](QObject* c) -> QCoro::Task<> {
                co_await as<InvitesController>(c)->sendInvitations(
                    InvitesController::emailBody({ QStringLiteral("ann@x.example") }));
            },
            [](QObject* c) { return as<InvitesController>(c)->errorMessage.peek(); },
        },
        {
            "Academy: add a video",
            "/academy_videos/",
            made<AcademyController>,
            [](QObject* c) -> QCoro::Task<> {
                co_await as<AcademyController>(c)->createVideo(
                    QStringLiteral("Wording"), QString(), QStringLiteral("3:00"), false, QStringLiteral("dQw4w9WgXcQ"));
            },
            [](QObject* c) { return as<AcademyController>(c)->error.peek(); },
        },
    };
}

// How a load fails.
struct Failure {
    const char* what;
    // arrange() and expected() both switch over the kinds without a default, so a new kind needs a
    // case in each, and a row in kFailures to be run at all.
    enum Kind {
        Cut,
        StandingUnauthorized,
        NoServer,
        ServerError,
        TooManyRequests,
        Forbidden,
        NotFound,
        TooLarge,
        Dropped,
        Stopped
    } kind;
};

const Failure kFailures[] {
    { "a body cut off mid-way", Failure::Cut },
    { "a 401 that stands after a good renewal", Failure::StandingUnauthorized },
    { "no server while the session is due for renewal", Failure::NoServer },
    { "a 500 with the server's reason", Failure::ServerError },
    { "a 429 with the server's reason", Failure::TooManyRequests },
    { "a 403 that stands after a good renewal", Failure::Forbidden },
    { "a 404", Failure::NotFound },
    { "a compressed answer that inflates past the limit", Failure::TooLarge },
    { "a connection dropped in the middle of the answer", Failure::Dropped },
    { "a status line and part of the body, then nothing", Failure::Stopped },
};

// A deflated body of 16 MB: some kilobytes on the wire.
QByteArray inflatingAnswer()
{
    // Static, so the 16 MB are built and compressed once and shared by the pages that meet this
    // failure.
    static const QByteArray deflated = [] {
        // The text is whole, well-formed JSON once inflated, so its size is the one thing that can
        // make the load fail.
        QByteArray json = "{\"count\":1,\"next\":null,\"results\":[],\"padding\":\"";
        json += QByteArray(16 * 1024 * 1024, 'x');
        json += "\"}";
        // qCompress puts four bytes with the unpacked length before the zlib stream. HTTP's
        // deflate coding is the bare zlib stream, so they are cut off.
        return qCompress(json, 9).mid(4);
    }();
    // The declared length counts the compressed bytes. Nothing in the header gives the 16 MB away,
    // so the limit has to act while the body is inflated.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: deflate\r\nContent-Length: "
        + QByteArray::number(deflated.size()) + "\r\nConnection: close\r\n\r\n" + deflated;
}

} // namespace

class PageFailureWordingTest : public ContactsTest {
protected:
    void SetUp() override
    {
        // The base comes first, so the session values below are the ones in force when a test
        // makes its controllers.
        ContactsTest::SetUp();
        Session::businessId = QStringLiteral("1");
        Session::userId = 1;
    }

    // Both services at `base`, the stall time-out its default unless given.
    void pointAt(const QString& base, const QString& stallSeconds = QString())
    {
        // The two-argument arg() fills both places of %1 and the one of %2 in a single pass. With
        // a base B and "0.5" the text gives B to both services and 0.5 as the time-out; without
        // the second argument the time-out line has no value.
        env::loadText(
            QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1\nREQUEST_TIMEOUT_SECONDS=%2").arg(base, stallSeconds));
        // Has to follow loadText, so that the addresses captured are the new ones.
        env::captureServerAddresses();
    }

    // Makes the load meet `failure`; the stand-in answers everything else.
    void arrange(const Failure& failure, const std::string& path)
    {
        // Called after the controller's first loads are answered. The failures on a path are
        // counted, so an earlier request to the same path would use them up.
        switch (failure.kind) {
        case Failure::Cut:
            // A body of 101 bytes keeps its first 50, so the JSON object is left without its
            // closing brace while the HTTP answer itself is complete.
            server().rewriteNext(path, [](const std::string& body) { return body.substr(0, body.size() / 2); });
            break;
        case Failure::StandingUnauthorized:
            // The answer and its repeat with the renewed token.
            server().failNext(path, 401, 2);
            break;
        case Failure::NoServer:
            // Replaces the sign-in made at the start of the case with one already due for renewal.
            // With the base then moved to a dead address, neither the renewal nor the load finds a
            // server.
            signIn(-5);
            pointAt(deadAddress());
            break;
        case Failure::ServerError:
            server().failNext(path, 500);
            break;
        case Failure::TooManyRequests:
            server().failNext(path, 429);
            break;
        case Failure::Forbidden:
            // A 403 is also followed by a renewal and a repeat, so both answers have to fail. With
            // a count of one the repeat would succeed and the page would show no error.
            server().failNext(path, 403, 2);
            break;
        case Failure::NotFound:
            server().failNext(path, 404);
            break;
        case Failure::TooLarge:
            // The peer has to exist before pointAt, which needs its address. From then on
            // everything goes to the peer, whatever the path.
            peer = std::make_unique<testing_support::RawHttpPeer>(inflatingAnswer());
            pointAt(peer->baseUrl());
            break;
        case Failure::Dropped:
            // 13 bytes of body are sent where 4000 are declared. The difference is what marks the
            // answer as broken off rather than short.
            peer = std::make_unique<testing_support::RawHttpPeer>(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n{\"count\": 3, ");
            pointAt(peer->baseUrl());
            break;
        case Failure::Stopped:
            stopped = std::make_unique<testing_support::TricklingHttpPeer>(600000);
            // Half a second in place of the default, so the case ends soon instead of waiting out
            // the usual time-out.
            pointAt(stopped->baseUrl(), QStringLiteral("0.5"));
            break;
        }
    }

    // A member rather than a local of arrange(), since the peer has to go on serving after
    // arrange() returns. At most one of the two peers is set in a case.
    std::unique_ptr<testing_support::RawHttpPeer> peer;
    std::unique_ptr<testing_support::TricklingHttpPeer> stopped;

    // Seven kinds take their sentence from `failure_text`, so a change of wording there is
    // followed here. The last three are written out as literals and have to be changed by hand
    // along with the program's text.
    static QString expected(const Failure& failure)
    {
        using failure_text::State;
        switch (failure.kind) {
        case Failure::Cut:
            return failure_text::sentence(State::Unreadable);
        case Failure::StandingUnauthorized:
            return failure_text::sentence(State::SessionExpired);
        case Failure::NoServer:
            return failure_text::sentence(State::NoServer);
        case Failure::ServerError:
            return failure_text::sentence(State::ServerError);
        case Failure::TooManyRequests:
            return failure_text::sentence(State::TooManyRequests);
        case Failure::Forbidden:
            return failure_text::sentence(State::NotAllowed);
        case Failure::NotFound:
            return failure_text::sentence(State::NotFound);
        case Failure::TooLarge:
            return QStringLiteral("The server's answer is larger than 8 MB");
        case Failure::Dropped:
            return QStringLiteral("The connection broke off");
        case Failure::Stopped:
            return QStringLiteral("The server did not send its whole answer");
        }
        // Reached only by a kind without a case above. An empty text is contained in any string,
        // so the wording check would then pass without checking anything.
        return {};
    }
};

TEST_F(PageFailureWordingTest, everyPageSaysWhatHappenedInTheProgramsWordsAndLogsTheDetail)
{
    for (const PageLoad& row : pageLoads()) {
        for (const Failure& failure : kFailures) {
            SCOPED_TRACE(std::string(row.page) + ": " + failure.what);
            // Clears failures that the case before armed but did not use up, which would otherwise
            // hit the first loads of this case.
            server().resetControls();
            signIn();
            pointAt(QString::fromStdString(server().baseUrl()));
            const std::shared_ptr<QObject> controller = row.make();
            // Lets those first loads finish before the failure is armed, so that it meets the
            // row's own load. An ASSERT that fails here ends the whole test, not just this case.
            ASSERT_TRUE(testing_support::waitForAnswers());

            // Begins after the first loads, so the text it holds comes from the failed load and
            // what follows it.
            LogCapture log;
            arrange(failure, row.path);
            await(row.load(controller.get()));
            // The awaited task may not be the only request on its way. The text is read, and the
            // peer destroyed, once all are answered.
            ASSERT_TRUE(testing_support::waitForAnswers());
            const QString shown = row.shown(controller.get());
            // A profile with a page of its own for a missing record sets a flag, so the flag is
            // checked in place of the sentence. The check for raw words below still applies to its
            // text.
            if (failure.kind == Failure::NotFound && row.missing)
                EXPECT_TRUE(row.missing(controller.get()));
            else
                EXPECT_TRUE(shown.contains(expected(failure))) << shown.toStdString();
            for (const QString& raw : kRawWords)
                EXPECT_FALSE(shown.contains(raw, Qt::CaseInsensitive)) << shown.toStdString();
            // Either phrase will do, since the place of the cut decides which of them the reader
            // gives.
            if (failure.kind == Failure::Cut)
                EXPECT_TRUE(log.text().contains(QStringLiteral("incomplete JSON"))
                    || log.text().contains(QStringLiteral("syntax error")))
                    << "the reader's words go to the log";
            // The base moves back before the peers go, so no later request is sent to a peer that
            // is gone.
            pointAt(QString::fromStdString(server().baseUrl()));
            peer.reset();
            stopped.reset();
        }
    }
}

// Uses the same arrange() and expected() as the loads, which is what holds both to one wording.
TEST_F(PageFailureWordingTest, everyWriteSaysWhatHappenedInTheSameWordsAsTheLoads)
{
    for (const PageWrite& row : pageWrites()) {
        for (const Failure& failure : kFailures) {
            // None of the four kinds kept here sets a peer, so this loop has no peers to reset.
            if (failure.kind != Failure::StandingUnauthorized && failure.kind != Failure::NoServer
                && failure.kind != Failure::ServerError && failure.kind != Failure::TooManyRequests)
                continue;
            SCOPED_TRACE(std::string(row.page) + ": " + failure.what);
            server().resetControls();
            signIn();
            pointAt(QString::fromStdString(server().baseUrl()));
            const std::shared_ptr<QObject> controller = row.make();
            ASSERT_TRUE(testing_support::waitForAnswers());

            arrange(failure, row.path);
            await(row.send(controller.get()));
            ASSERT_TRUE(testing_support::waitForAnswers());
            const QString shown = row.shown(controller.get());
            EXPECT_TRUE(shown.contains(expected(failure))) << shown.toStdString();
            for (const QString& raw : kRawWords)
                EXPECT_FALSE(shown.contains(raw, Qt::CaseInsensitive)) << shown.toStdString();
            // Matters after the NoServer case, which leaves the base at a dead address. The next
            // round would set it anyway, but nothing in the loop does so after the last one.
            pointAt(QString::fromStdString(server().baseUrl()));
        }
    }
}
