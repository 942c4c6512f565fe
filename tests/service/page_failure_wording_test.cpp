// Every page's failed load says what happened in the program's words, the
// same for the same state on every page: one table of the loads the pages
// show and the failures a server or the network gives them. A page's own
// text for a refusal stays its own; the reader's, the transport's and the
// status's words go to the log, never to the text shown.

#include "controller/academy_controller.h"
#include "controller/account_controller.h"
#include "controller/brain/brain_controller.h"
#include "controller/companies_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/deals_controller.h"
#include "controller/invites_controller.h"
#include "controller/leads_controller.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/meeting_controller.h"
#include "controller/partners_controller.h"
#include "controller/teams_controller.h"
#include "controller/workflow/chat_workflow_controller.h"

#include "../contacts/contacts_fixture.h"

#include <QTcpServer>

#include <functional>
#include <memory>

using testing_support::await;
using testing_support::LogCapture;
using testing_support::spinUntil;

namespace {

// One load a page shows: the stand-in path it reads, the controller made
// for it (its own first loads left to answer), the load, and the text the
// page shows of its failure.
struct PageLoad {
    const char* page;
    std::string path;
    std::function<std::shared_ptr<QObject>()> make;
    std::function<QCoro::Task<>(QObject*)> load;
    std::function<QString(QObject*)> shown;
    // The page's own words for a refusal the server gave a reason for (a
    // 500 with "A server error occurred."), and for a failure raised before
    // or while reading (no answer, an unreadable body) where the page words
    // that itself; empty: the program's words.
    QString refused;
    QString raised;
};

template <class C> std::shared_ptr<QObject> made()
{
    return std::make_shared<C>();
}

template <class C> C* as(QObject* o)
{
    return static_cast<C*>(o);
}

const QString kUnreadable = QStringLiteral("The server's answer could not be read.");
const QString kSessionExpired = QStringLiteral("Your session has expired. Sign in again.");
const QString kUnreachable = QStringLiteral("Cannot reach the server. Check your connection and try again.");

// Words that are the reader's, the transport's or a status's own, never the
// program's: none of them may show.
const QStringList kRawWords { QStringLiteral("incomplete JSON"), QStringLiteral("syntax error"),
    QStringLiteral("expected an integer"), QStringLiteral("status 401"), QStringLiteral("(401)"),
    QStringLiteral(": 401"), QStringLiteral("Error: 401"), QStringLiteral("Given token not valid"),
    QStringLiteral("the session could not be renewed"), QStringLiteral("the server did not answer."),
    QStringLiteral("Exception: Cannot"), QStringLiteral("Exception: The"), QStringLiteral("Exception: Your") };

std::vector<PageLoad> pageLoads()
{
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
        // Its own texts: "Failed to load data (<status>)" for a refusal,
        // "Something went wrong" for anything raised.
        { "LinkedIn dashboard", "/ai-sdr/dashboard/stats/", made<LinkedinDashboardController>,
            [](QObject* c) { return as<LinkedinDashboardController>(c)->fetchStats(); },
            [](QObject* c) { return as<LinkedinDashboardController>(c)->errorText.peek(); },
            QStringLiteral("Failed to load data (500)"), QStringLiteral("Something went wrong") },
        // "Error: <status>" for a refusal, "Failed to load chats" for anything raised.
        { "Workflow chat", "/workflow-chats/", made<ChatWorkflowController>,
            [](QObject* c) { return as<ChatWorkflowController>(c)->getChatList(); },
            [](QObject* c) { return as<ChatWorkflowController>(c)->errorMessage.peek(); }, QStringLiteral("Error: 500"),
            QStringLiteral("Failed to load chats") },
        // "Exception: " and the server's message for a refusal.
        { "Account", "/business/", made<AccountController>,
            [](QObject* c) { return as<AccountController>(c)->fetchAccountDetails(); },
            [](QObject* c) { return as<AccountController>(c)->loadError.peek(); },
            QStringLiteral("Exception: A server error occurred.") },
        { "Meetings: event types", "/event-types/", made<MeetingController>,
            [](QObject* c) -> QCoro::Task<> { co_await as<MeetingController>(c)->getEventType(); },
            [](QObject* c) { return as<MeetingController>(c)->eventTypesError.peek(); },
            QStringLiteral("Failed to fetch event types") },
        { "Academy", "/academy_videos/", made<AcademyController>,
            [](QObject* c) { return as<AcademyController>(c)->fetchVideos(); },
            [](QObject* c) { return as<AcademyController>(c)->error.peek(); } },
        // "Server error" for a refusal.
        { "Teams: list", "/partners/", made<TeamsController>,
            [](QObject* c) { return as<TeamsController>(c)->teams.load(); },
            [](QObject* c) { return as<TeamsController>(c)->teams.state.error.peek(); },
            QStringLiteral("Server error") },
        { "Partners: list", "/partners/", made<PartnersController>,
            [](QObject* c) { return as<PartnersController>(c)->fetchPartners(); },
            [](QObject* c) { return as<PartnersController>(c)->list.state.error.peek(); },
            QStringLiteral("Server error") },
        // "Error loading company details: " before every reason; the desktop
        // profile shows the reason alone.
        { "Company profile", "/companies/1/", made<CompaniesController>,
            [](QObject* c) { return as<CompaniesController>(c)->fetchCompanyById(1, true); },
            [](QObject* c) { return as<CompaniesController>(c)->errorMessage.peek(); },
            QStringLiteral("Error loading company details: Failed to load company details") },
        // The desktop profile shows the reason; "Something went wrong while
        // loading lead" stays the controller's own.
        { "Lead profile", "/records/1/", made<LeadsController>,
            [](QObject* c) { return as<LeadsController>(c)->fetchLeadById(1); },
            [](QObject* c) { return as<LeadsController>(c)->leadLoadFailure.peek(); },
            QStringLiteral("A server error occurred.") },
    };
}

// A write a page sends and the text it shows of its failure; `refused` is
// the page's own words for a 500.
struct PageWrite {
    const char* page;
    std::string path;
    std::function<std::shared_ptr<QObject>()> make;
    std::function<QCoro::Task<>(QObject*)> send;
    std::function<QString(QObject*)> shown;
    QString refused;
};

std::vector<PageWrite> pageWrites()
{
    return {
        { "Deals: a new deal", "/deals/", made<DealsController>,
            [](QObject* c) -> QCoro::Task<> {
                json::Object body;
                body["deal_name"] = "Wording deal";
                body["deal_amount"] = 4000;
                co_await as<DealsController>(c)->createDeal(std::move(body));
            },
            [](QObject* c) { return as<DealsController>(c)->errorMessage.peek(); },
            QStringLiteral("Failed to create deal (500)") },
        { "Invites: send", "/invitation/", made<InvitesController>,
            [](QObject* c) -> QCoro::Task<> {
                co_await as<InvitesController>(c)->sendInvitations(
                    InvitesController::emailBody({ QStringLiteral("ann@x.example") }));
            },
            [](QObject* c) { return as<InvitesController>(c)->errorMessage.peek(); },
            QStringLiteral("Failed to send invitations: 500") },
        { "Academy: add a video", "/academy_videos/", made<AcademyController>,
            [](QObject* c) -> QCoro::Task<> {
                co_await as<AcademyController>(c)->createVideo(
                    QStringLiteral("Wording"), QString(), QStringLiteral("3:00"), false, QStringLiteral("dQw4w9WgXcQ"));
            },
            [](QObject* c) { return as<AcademyController>(c)->error.peek(); },
            QStringLiteral("Failed to add video (500)") },
    };
}

// How a load fails, and what the page must then say when it has no words
// of its own for it.
struct Failure {
    const char* what;
    enum Kind { Cut, StandingUnauthorized, NoServer, Refused, TooLarge, Dropped, Stopped } kind;
};

const Failure kFailures[] {
    { "a body cut off mid-way", Failure::Cut },
    { "a 401 that stands after a good renewal", Failure::StandingUnauthorized },
    { "no server while the session is due for renewal", Failure::NoServer },
    { "a 500 with the server's reason", Failure::Refused },
    { "a compressed answer that inflates past the limit", Failure::TooLarge },
    { "a connection dropped in the middle of the answer", Failure::Dropped },
    { "a status line and part of the body, then nothing", Failure::Stopped },
};

// A deflated body of 16 MB: some kilobytes on the wire.
QByteArray inflatingAnswer()
{
    static const QByteArray deflated = [] {
        QByteArray json = "{\"count\":1,\"next\":null,\"results\":[],\"padding\":\"";
        json += QByteArray(16 * 1024 * 1024, 'x');
        json += "\"}";
        return qCompress(json, 9).mid(4);
    }();
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: deflate\r\nContent-Length: "
        + QByteArray::number(deflated.size()) + "\r\nConnection: close\r\n\r\n" + deflated;
}

// An address where nothing listens.
QString deadAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace

class PageFailureWordingTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        Session::businessId = QStringLiteral("1");
        Session::userId = 1;
    }

    // Both services at `base`, the stall time-out its default unless given.
    void pointAt(const QString& base, const QString& stallSeconds = QString())
    {
        env::loadText(
            QStringLiteral("BASE_URL=%1\nAI_BASE_URL=%1\nREQUEST_TIMEOUT_SECONDS=%2").arg(base, stallSeconds));
        env::captureServerAddresses();
    }

    // Makes the load meet `failure`; the stand-in answers everything else.
    void arrange(const Failure& failure, const std::string& path)
    {
        switch (failure.kind) {
        case Failure::Cut:
            server().rewriteNext(path, [](const std::string& body) { return body.substr(0, body.size() / 2); });
            break;
        case Failure::StandingUnauthorized:
            // The answer and its repeat with the renewed token.
            server().failNext(path, 401, 2);
            break;
        case Failure::NoServer:
            signIn(-5);
            pointAt(deadAddress());
            break;
        case Failure::Refused:
            server().failNext(path, 500);
            break;
        case Failure::TooLarge:
            peer = std::make_unique<testing_support::RawHttpPeer>(inflatingAnswer());
            pointAt(peer->baseUrl());
            break;
        case Failure::Dropped:
            peer = std::make_unique<testing_support::RawHttpPeer>(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n{\"count\": 3, ");
            pointAt(peer->baseUrl());
            break;
        case Failure::Stopped:
            stopped = std::make_unique<testing_support::TricklingHttpPeer>(600000);
            pointAt(stopped->baseUrl(), QStringLiteral("0.5"));
            break;
        }
    }

    std::unique_ptr<testing_support::RawHttpPeer> peer;
    std::unique_ptr<testing_support::TricklingHttpPeer> stopped;

    static QString expected(const Failure& failure, const PageLoad& row)
    {
        switch (failure.kind) {
        case Failure::Cut:
            return row.raised.isEmpty() ? kUnreadable : row.raised;
        case Failure::StandingUnauthorized:
            return kSessionExpired;
        case Failure::NoServer:
            return row.raised.isEmpty() ? kUnreachable : row.raised;
        case Failure::Refused:
            return row.refused.isEmpty() ? QStringLiteral("A server error occurred.") : row.refused;
        case Failure::TooLarge:
            return row.raised.isEmpty() ? QStringLiteral("The server's answer is larger than 8 MB") : row.raised;
        case Failure::Dropped:
            return row.raised.isEmpty() ? QStringLiteral("The connection broke off") : row.raised;
        case Failure::Stopped:
            return row.raised.isEmpty() ? QStringLiteral("The server did not send its whole answer") : row.raised;
        }
        return {};
    }
};

TEST_F(PageFailureWordingTest, everyPageSaysWhatHappenedInTheProgramsWordsAndLogsTheDetail)
{
    for (const PageLoad& row : pageLoads()) {
        for (const Failure& failure : kFailures) {
            SCOPED_TRACE(std::string(row.page) + ": " + failure.what);
            server().resetControls();
            signIn();
            pointAt(QString::fromStdString(server().baseUrl()));
            const std::shared_ptr<QObject> controller = row.make();
            ASSERT_TRUE(testing_support::waitForAnswers());

            LogCapture log;
            arrange(failure, row.path);
            await(row.load(controller.get()));
            ASSERT_TRUE(testing_support::waitForAnswers());
            const QString shown = row.shown(controller.get());
            EXPECT_TRUE(shown.contains(expected(failure, row))) << shown.toStdString();
            for (const QString& raw : kRawWords)
                EXPECT_FALSE(shown.contains(raw, Qt::CaseInsensitive)) << shown.toStdString();
            if (failure.kind == Failure::Cut && row.raised.isEmpty())
                EXPECT_TRUE(log.text().contains(QStringLiteral("incomplete JSON"))
                    || log.text().contains(QStringLiteral("syntax error")))
                    << "the reader's words go to the log";
            pointAt(QString::fromStdString(server().baseUrl()));
            peer.reset();
            stopped.reset();
        }
    }
}

TEST_F(PageFailureWordingTest, everyWriteSaysWhatHappenedInTheSameWordsAsTheLoads)
{
    for (const PageWrite& row : pageWrites()) {
        for (const Failure& failure : kFailures) {
            if (failure.kind != Failure::StandingUnauthorized && failure.kind != Failure::NoServer
                && failure.kind != Failure::Refused)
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
            const QString want = failure.kind == Failure::StandingUnauthorized ? kSessionExpired
                : failure.kind == Failure::NoServer                            ? kUnreachable
                                                                               : row.refused;
            EXPECT_TRUE(shown.contains(want)) << shown.toStdString();
            for (const QString& raw : kRawWords)
                EXPECT_FALSE(shown.contains(raw, Qt::CaseInsensitive)) << shown.toStdString();
            pointAt(QString::fromStdString(server().baseUrl()));
        }
    }
}
