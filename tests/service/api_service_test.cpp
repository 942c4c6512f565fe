/*
 * Runs ApiService against the fixture's local test server and checks both ends of each exchange:
 * the answer handed back to the caller, and the request as the server recorded it. A typical test
 * calls signIn() to put tokens in place, scripts the server with failNext() or delayNext(), awaits
 * the call, then reads lastRequest() and callCount(). The scripting has to come before the
 * request, because it applies to the next arrivals on that path. Much of what is checked is
 * process-wide: the session, stored preferences, env settings, the navigator route and the log.
 * The main themes are the 401, refresh and repeat cycle, transport failures returned as values,
 * and what may appear in logs and toasts.
 */
#include "service_fixture.h"

#include "controller/list/record_profile_load.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"

#include <QUrl>

#include <algorithm>

using namespace testing_support;

namespace {

// The bulk-upload form needs a mapping with a name column to be taken.
const QString kNameMapping = QStringLiteral(R"({"name":{"attribute":"name","countryCode":null}})");

// An absent header and an empty one both come back as "", so a comparison with "" cannot tell them
// apart. Where absence itself matters, a test looks at headers.count() instead. Names are matched
// as spelled, and the callers here pass lower case.
std::string header(const devserver::SeenRequest& r, const std::string& name)
{
    auto it = r.headers.find(name);
    return it == r.headers.end() ? std::string() : it->second;
}

// A QCoro task starts running when it is created, so the requests are already under way when they
// get here and this loop merely collects them. Results keep the order of the tasks, whichever
// answer arrives first, so answers[0] belongs to tasks[0]. The vector is taken by value so that
// the tasks live in this coroutine's frame until the last one is done.
QCoro::Task<QList<ApiResponse>> runAll(std::vector<QCoro::Task<ApiResponse>> tasks)
{
    QList<ApiResponse> out;
    for (auto& t : tasks)
        out << co_await t;
    co_return out;
}

// Inserts in list order, and a repeated key overwrites the earlier value. The exact-body checks
// below depend on that order being kept.
json::Object obj(std::initializer_list<std::pair<boost::json::string_view, json::Value>> items)
{
    json::Object o;
    for (const auto& [k, v] : items)
        o[k] = v;
    return o;
}

} // namespace

class ApiServiceTest : public ServiceTest { };

TEST_F(ApiServiceTest, sendsTheExactHeaderSets)
{
    signIn();
    ApiService api;

    await(api.getRequest(url("/user/self_detail/"), true));
    auto seen = server().lastRequest("/user/self_detail/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(header(*seen, "content-type"), "application/json"); // no body, no charset
    EXPECT_EQ(header(*seen, "accept"), "application/json, text/plain, */*");
    EXPECT_EQ(header(*seen, "authorization"), "Bearer " + accessToken.toStdString());

    // A session is signed in at this point, yet the login request must go out without its token.
    await(api.postRequest(obj({ { "email", "nobody@example.test" }, { "password", "x" } }), ApiPath::login()));
    seen = server().lastRequest("/token/obtain/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(header(*seen, "content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(header(*seen, "authorization"), "");
    EXPECT_EQ(seen->body, R"({"email":"nobody@example.test","password":"x"})"); // keys in the order given

    // Both delete calls use the same path, so `seen` has to be read again after each one or the
    // checks would look at the earlier request.
    await(api.deleteRequest(url("/contacts/bulk_delete/")));
    seen = server().lastRequest("/contacts/bulk_delete/");
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->body.empty());
    EXPECT_EQ(header(*seen, "content-type"), "application/json");

    // An empty id list is still a body: ten bytes of JSON are sent, and with them the charset
    // returns to the content type.
    const auto withBody = await(api.deleteRequest(url("/contacts/bulk_delete/"), obj({ { "ids", json::Array {} } })));
    seen = server().lastRequest("/contacts/bulk_delete/");
    EXPECT_EQ(seen->body, R"({"ids":[]})");
    EXPECT_EQ(header(*seen, "content-type"), "application/json; charset=utf-8");

    const auto upload = await(api.multipartRequest(
        { { QStringLiteral("list_name"), QStringLiteral("Q4 leads") }, { QStringLiteral("mapping"), kNameMapping } },
        { { QStringLiteral("file"), QStringLiteral("leads.csv"), QByteArray("name,email\nAda,ada@example.test\n"),
            QStringLiteral("text/csv") } },
        url("/contacts/bulk_upload/")));
    EXPECT_EQ(upload.statusCode, 201);
    seen = server().lastRequest("/contacts/bulk_upload/");
    // rfind() with position 0 can match only at the start, which makes this a prefix test. The
    // boundary text after it is left open.
    EXPECT_EQ(header(*seen, "content-type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_EQ(header(*seen, "authorization"), "Bearer " + accessToken.toStdString());
    // Two text fields and one file make three parts.
    ASSERT_EQ(seen->parts.size(), 3u);
    // Looked up by name, so the test does not fix the order of the parts.
    const auto file
        = std::find_if(seen->parts.begin(), seen->parts.end(), [](const auto& p) { return p.name == "file"; });
    ASSERT_NE(file, seen->parts.end());
    EXPECT_EQ(file->fileName, "leads.csv");
    EXPECT_EQ(file->contentType, "text/csv");
}

// There is no signIn() here, so the authenticated call has no token to add. What matters is the
// header sent, so the answer is not looked at.
TEST_F(ApiServiceTest, emptyTokenStillSendsTheBearerPrefix)
{
    await(ApiService().getRequest(url("/user/self_detail/"), true));
    const auto seen = server().lastRequest("/user/self_detail/");
    ASSERT_TRUE(seen);
    // httplib trims trailing blanks of header values; what was sent is "Bearer ".
    EXPECT_EQ(header(*seen, "authorization").rfind("Bearer", 0), 0u);
}

// Twelve requests are refused with the same old token. They must share one renewal and then go out
// once more each: 12 refused plus 12 repeated gives the 24 calls expected below, with a single
// call to the refresh path.
TEST_F(ApiServiceTest, refreshStormSendsOneRefreshAndRepeatsEachRequestOnce)
{
    signIn();
    // The server no longer takes the token: every request that carries it is
    // refused, whatever order the answers come back in, and each repeat
    // carries the renewed one.
    server().revokeToken(accessToken.toStdString());
    ApiService api;
    constexpr int kRequests = 12;
    std::vector<QCoro::Task<ApiResponse>> tasks;
    // The requests are started here without waiting for any of them, so that they overlap.
    // Awaiting each in turn would let the first one renew the token, and the others would never
    // meet a 401.
    for (int i = 0; i < kRequests; ++i)
        tasks.push_back(api.getRequest(url("/user/self_detail/"), true));
    const auto answers = await(runAll(std::move(tasks)));

    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    EXPECT_EQ(server().callCount("/user/self_detail/"), 2 * kRequests);
    for (const auto& a : answers)
        EXPECT_EQ(a.statusCode, 200);
    EXPECT_NE(storedAccessToken(), accessToken);
    // The renewed token has to reach both places: the stored preference and the copy that Session
    // hands out.
    EXPECT_EQ(Session::accessToken(), storedAccessToken());
}

// A token known to be expired is never sent: the one shared renewal comes
// first, and each request goes out once, with the new token.
TEST_F(ApiServiceTest, anExpiredTokenIsRenewedOnceBeforeAnythingIsSent)
{
    // The negative argument gives a token that has already run out, so the client can tell from
    // the token itself that it is no use.
    signIn(-60);
    const std::string expired = "Bearer " + accessToken.toStdString();
    ApiService api;
    constexpr int kRequests = 6;
    std::vector<QCoro::Task<ApiResponse>> tasks;
    for (int i = 0; i < kRequests; ++i)
        tasks.push_back(api.getRequest(url("/user/self_detail/"), true));
    const auto answers = await(runAll(std::move(tasks)));
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    // Six calls for six requests, against two per request in the storm test above: nothing was
    // sent with the old token and refused.
    EXPECT_EQ(server().callCount("/user/self_detail/"), kRequests);
    for (const auto& a : answers)
        EXPECT_EQ(a.statusCode, 200);
    EXPECT_EQ(header(*server().lastRequest("/user/self_detail/"), "authorization"),
        "Bearer " + storedAccessToken().toStdString());

    // A renewal that fails sends nothing either: the request says why.
    signIn(-60);
    // The first half has already made six calls to this path. Without the reset the expected zero
    // below could not hold.
    server().resetCounts();
    server().failNext("/token/refresh/", 500);
    const auto r = await(api.getRequest(url("/user/self_detail/"), true));
    // With no request sent there is no server answer to return, so the failed renewal shows up as
    // a transport error. When a 401 did arrive first and the refresh then fails, that 401 is
    // returned instead, as a later test checks.
    EXPECT_TRUE(r.hasTransportError());
    EXPECT_EQ(server().callCount("/user/self_detail/"), 0);
    EXPECT_EQ(storedAccessToken(), accessToken);
}

TEST_F(ApiServiceTest, aRetryThatMeets401AgainIsReturnedAsItIs)
{
    signIn();
    // The count of 2 covers the first request and its repeat, so the renewed token is refused as
    // well.
    server().failNext("/user/self_detail/", 401, 2);
    const auto r = await(ApiService().getRequest(url("/user/self_detail/"), true));
    EXPECT_EQ(r.statusCode, 401);
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    // Two calls and no third: a request is repeated at most once, which keeps a server that
    // refuses every token from causing an endless loop.
    EXPECT_EQ(server().callCount("/user/self_detail/"), 2);
    // A second 401 after a successful refresh does not end the session, so the route stays where
    // signIn() left it.
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
}

// A 401 from the sign-in path speaks of the credentials, not of an old token. signIn() makes sure
// a refresh token is at hand, so the missing refresh is a decision and not just a lack of means.
TEST_F(ApiServiceTest, unauthenticatedPostMeeting401GetsNoRefreshNoRetryNoErrorLine)
{
    signIn();
    LogCapture log;
    server().failNext("/token/obtain/", 401);
    const auto r = await(ApiService().postRequest(obj({ { "email", "a@b.co" } }), ApiPath::login()));
    EXPECT_EQ(r.statusCode, 401);
    EXPECT_EQ(server().callCount("/token/obtain/"), 1);
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    EXPECT_FALSE(log.text().contains(QStringLiteral("HTTP error")));
    EXPECT_FALSE(log.text().contains(QStringLiteral("TOKEN EXPIRED")));
}

// The caller did not ask for authentication, so the first try goes out bare. After the 401 the
// token is renewed and the repeat does carry it. lastRequest() returns that repeat, not the first
// try.
TEST_F(ApiServiceTest, plainGetMeeting401IsRefreshedAndRepeatedWithTheBearer)
{
    signIn();
    // Sent without the bearer, the stand-in answers 401 as a real server would.
    const auto r = await(ApiService().getRequest(url("/user/self_detail/")));
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    const auto seen = server().lastRequest("/user/self_detail/");
    EXPECT_EQ(header(*seen, "authorization"), "Bearer " + storedAccessToken().toStdString());
}

TEST_F(ApiServiceTest, a401ArrivingAfterAnotherRefreshRetriesWithTheNewTokenWithoutASecondRefresh)
{
    signIn();
    // The server no longer takes the token; one answer comes late.
    server().failNext("/contacts/", 401);
    // Both requests leave with the same old token. The refusal of this one comes at once and
    // starts the refresh. The one for /contacts/ arrives 400 ms later, when a newer token is
    // already stored, so it needs a repeat but no renewal of its own.
    server().failNext("/user/self_detail/", 401);
    server().delayNext("/contacts/", 400);
    ApiService api;
    std::vector<QCoro::Task<ApiResponse>> tasks;
    tasks.push_back(api.getRequest(url("/contacts/?page=1&page_size=20"), true)); // its 401 comes late
    tasks.push_back(api.getRequest(url("/user/self_detail/"), true)); // refreshes first
    const auto answers = await(runAll(std::move(tasks)));
    EXPECT_EQ(answers[0].statusCode, 200);
    EXPECT_EQ(answers[1].statusCode, 200);
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
}

// A 503 from the refresh path says nothing about whether the refresh token is still good. The user
// therefore stays signed in with both tokens kept, and the caller gets the original 401 rather
// than the 503.
TEST_F(ApiServiceTest, aTransientRefreshFailureKeepsTheSessionAndReturnsTheFirstAnswer)
{
    signIn();
    server().failNext("/user/self_detail/", 401);
    server().failNext("/token/refresh/", 503);
    ToastCapture toasts;
    const auto r = await(ApiService().getRequest(url("/user/self_detail/"), true));
    // Lets pending events run first, so that a toast or a route change queued for later would be
    // seen by the checks that expect none.
    flushEvents();
    EXPECT_EQ(r.statusCode, 401);
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)), refreshToken);
    EXPECT_EQ(storedAccessToken(), accessToken);
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
    EXPECT_TRUE(toasts.messages().isEmpty());
}

TEST_F(ApiServiceTest, aRefusedRefreshLogsOutAndClearsTheWholeSession)
{
    signIn();
    server().failNext("/user/self_detail/", 401);
    // Puts in session data beyond the tokens, so the checks after the logout can show that this
    // goes too.
    KeyValueBox::write(QString::fromLatin1(boxkeys::invitationCode), QStringLiteral("HPT-7Q2K"));
    Session::userId = 1;
    // A refresh token the server no longer accepts.
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server().issueRefreshToken(1, -5)));
    ToastCapture toasts;
    const auto r = await(ApiService().getRequest(url("/user/self_detail/"), true));
    EXPECT_EQ(r.statusCode, 401);
    // The request returns before the logout has finished. The waits follow its steps: the route
    // changes, the logout reports its end, and then pending writes to the secret store are
    // flushed. Reading the store earlier could still find the old tokens.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    ASSERT_TRUE(spinUntil([] { return !AuthController::isLoggingOut(); }));
    await(SharedPref::flushSecrets());

    EXPECT_EQ(storedAccessToken(), QString());
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)), QString());
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QString());
    EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
    // Asks the secret store directly, in addition to the SharedPref reads above, so a token left
    // behind there would be noticed.
    EXPECT_FALSE(await(SharedPref::secretStore()->read(QString::fromLatin1(prefkeys::userAccessTokenKey))));
    EXPECT_FALSE(await(SharedPref::secretStore()->read(QString::fromLatin1(prefkeys::refreshTokenKey))));
    EXPECT_TRUE(KeyValueBox::isEmpty());
    EXPECT_EQ(Session::accessToken(), QString());
    EXPECT_EQ(Session::userId, 0);
    // The sign-in page is alone on the stack, so there is no page of the ended session to go back
    // to.
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    // The sign-in page says the session ended; the server's token words are not shown.
    EXPECT_TRUE(toasts.failures().isEmpty());
}

TEST_F(ApiServiceTest, transportFailuresComeBackAsValues)
{
    const auto r = await(ApiService().getRequest(deadAddress() + QStringLiteral("/x/"), true));
    EXPECT_TRUE(r.hasTransportError());
    // Zero is no HTTP status; it marks that no usable answer was received.
    EXPECT_EQ(r.statusCode, 0);
    // The reason a screen shows is the program's, never the socket's.
    EXPECT_EQ(r.transportFailure, TransportFailure::Unreachable);
    EXPECT_EQ(r.transportError, QStringLiteral("Cannot reach the server. Check your connection and try again."));
    // With no base address, the URL is relative and fails rather than reaching another server.
    env::resetForTests();
    env::captureServerAddresses();
    EXPECT_TRUE(await(ApiService().getRequest(ApiPath::userSelfDetail(), true)).hasTransportError());
}

TEST_F(ApiServiceTest, multipartRetryRebuildsTheForm)
{
    signIn();
    // The token itself is still valid; the scripted 401 alone forces the repeat.
    server().failNext("/contacts/bulk_upload/", 401);
    const QByteArray csv("name\nAda\n");
    const auto r = await(ApiService().multipartRequest({ { QStringLiteral("mapping"), kNameMapping } },
        { { QStringLiteral("file"), QStringLiteral("a.csv"), csv, QStringLiteral("text/csv") } },
        url("/contacts/bulk_upload/")));
    EXPECT_EQ(r.statusCode, 201);
    EXPECT_EQ(server().callCount("/contacts/bulk_upload/"), 2);
    // This is the repeat. One field and one file make two parts, and comparing the file's content
    // shows that the second form holds the full data and not an already consumed source.
    const auto seen = server().lastRequest("/contacts/bulk_upload/");
    ASSERT_EQ(seen->parts.size(), 2u);
    const auto file
        = std::find_if(seen->parts.begin(), seen->parts.end(), [](const auto& p) { return p.name == "file"; });
    ASSERT_NE(file, seen->parts.end());
    EXPECT_EQ(file->content, csv.toStdString());
}

TEST_F(ApiServiceTest, theLogOfASignInRefreshAndRetryHoldsNoTokenAndNoPassword)
{
    // Capture starts before the login, because the password in the request and the tokens in the
    // answer pass through ApiService there. For the same reason the test signs in through the real
    // call and not through signIn().
    LogCapture log;
    const QString password = QStringLiteral("kestrum-dev");
    ApiService api;
    const auto login = await(api.postRequest(
        obj({ { "email", "priya.raman@harborpine.example" }, { "password", json::fromQString(password) } }),
        ApiPath::login()));
    ASSERT_EQ(login.statusCode, 200);
    const auto tokens = json::parseObject(login.body);
    ASSERT_TRUE(tokens);
    const QString access = json::Reader(*tokens).string("access");
    const QString refresh = json::Reader(*tokens).string("refresh");
    // Stored by hand, since postRequest() only returns the login answer here. The next call needs
    // the access token for its header and the refresh token for the renewal.
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), access);
    SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), refresh);

    server().failNext("/user/self_detail/", 401);
    const auto me = await(api.getRequest(url("/user/self_detail/"), true));
    ASSERT_EQ(me.statusCode, 200);
    const QString renewed = storedAccessToken();
    // If the renewal returned the same token, searching the log for `renewed` would prove nothing
    // beyond the search for `access`.
    ASSERT_NE(renewed, access);

    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral("TOKEN REFRESHED"))); // the log was really captured
    EXPECT_TRUE(text.contains(QStringLiteral("RESPONSE BODY")));
    // A failure message shows no more than the first 12 characters, enough to tell which value was
    // found without printing a whole token.
    for (const QString& secret : { access, refresh, renewed, password })
        EXPECT_FALSE(text.contains(secret)) << secret.left(12).toStdString();
    // The searches above look for complete tokens and would miss one that was cut short. JSON Web
    // Tokens begin with "ey", so this catches the beginning of one after the prefix.
    EXPECT_FALSE(text.contains(QStringLiteral("Bearer ey")));
}

TEST_F(ApiServiceTest, aConnectionDroppedMidBodyIsAnErrorWhateverTheStatusLineSaid)
{
    // Content-Length 100, six bytes, then the connection closes.
    RawHttpPeer peer("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"id\":");
    const auto r = await(ApiService().getRequest(peer.baseUrl() + QStringLiteral("/contacts/1/"), true));
    // A dropped answer is not asked for again behind the caller's back.
    EXPECT_EQ(peer.requestCount(), 1);
    EXPECT_TRUE(r.hasTransportError());
    EXPECT_EQ(r.transportFailure, TransportFailure::Interrupted);
    EXPECT_EQ(
        r.transportError, QStringLiteral("The connection broke off before the answer was complete. Please try again."));
    // The peer did send 200 and the start of a body. Both are discarded, so a caller that looks
    // only at the status or the body cannot take the fragment for a complete answer.
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_FALSE(r.isOk());
}

TEST_F(ApiServiceTest, aStalledServerGivesATimeOutErrorInsteadOfAHang)
{
    signIn();
    // The setting is in seconds and may be a fraction: 0.3 becomes 300 ms. The 5000 ms delay below
    // is well past it.
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=0.3"));
    EXPECT_EQ(env::requestTimeoutMs(), 300);
    server().delayNext("/user/self_detail/", 5000);
    const auto r = await(ApiService().getRequest(url("/user/self_detail/"), true));
    EXPECT_TRUE(r.hasTransportError());
    EXPECT_EQ(r.transportFailure, TransportFailure::TimedOut);
    EXPECT_TRUE(r.transportError.contains(QStringLiteral("did not answer within 0.3 s")))
        << r.transportError.toStdString();
    EXPECT_EQ(r.statusCode, 0);
    // The calls to other hosts have the same limit.
    server().delayNext("/user/self_detail/", 5000);
    EXPECT_EQ(await(ApiService().getExternal(url("/user/self_detail/"))).transportFailure, TransportFailure::TimedOut);
}

TEST_F(ApiServiceTest, theTimeOutCountsNoWaitInTheQueueForAConnection)
{
    // Qt keeps six connections to a host. Twelve slow answers fill them
    // twice over, so the profile asked for last waits in the queue for two of
    // their rounds, longer than the time-out; on the wire each request waits
    // less than that.
    signIn();
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=3"));
    // With six connections, the twelve answers finish in two rounds, at about 1600 and 3200 ms.
    // The profile request is sent only after that, beyond the 3000 ms limit if time were counted
    // from the call, while each request spends about 1600 ms on the wire.
    server().delayNext("/contacts/", 1600, 12);
    ApiService api;
    std::vector<QCoro::Task<ApiResponse>> slow;
    for (int i = 0; i < 12; ++i)
        slow.push_back(api.getRequest(url("/contacts/"), true));
    // Has to be created after the slow ones, or it would get a connection straight away and never
    // wait.
    auto profile = api.getRequest(url("/user/self_detail/"), true);
    const ApiResponse me = await(std::move(profile));
    EXPECT_EQ(me.statusCode, 200) << me.transportError.toStdString();
    EXPECT_FALSE(me.hasTransportError());
    // The slow requests went on while the profile was awaited. Collecting them here checks that
    // the second round did not time out either, and leaves none running when the test ends.
    for (auto& task : slow) {
        const ApiResponse r = await(std::move(task));
        EXPECT_EQ(r.statusCode, 200) << r.transportError.toStdString();
    }
}

TEST(RequestTimeoutSetting, defaultsToThirtySecondsForAnythingButAPositiveNumber)
{
    // "1e9" reads as a number but falls back too: as seconds it would be 1e12 ms, far more than a
    // 32-bit int can hold.
    for (const char* text : { "", "0", "-4", "soon", "1e9" }) {
        SCOPED_TRACE(text);
        // Clears the settings of the previous round, so each text is judged from the same starting
        // point.
        env::resetForTests();
        env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=") + QLatin1String(text) + u'\n');
        EXPECT_EQ(env::requestTimeoutMs(), 30000);
    }
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=12\n"));
    EXPECT_EQ(env::requestTimeoutMs(), 12000);
    // The settings outlive the test, so the 12 second limit is removed for those that run later.
    env::resetForTests();
}

TEST_F(ApiServiceTest, nothingIsSentOverPlainHttpToAnotherMachine)
{
    signIn();
    // One numeric address and one host name, so the rule is checked for both ways of naming
    // another machine.
    for (const char* address : { "http://10.255.255.1/token/obtain/", "http://api.example.test/token/obtain/" }) {
        SCOPED_TRACE(address);
        const auto r = await(ApiService().postRequest(
            obj({ { "email", "a@b.co" }, { "password", "x" } }), QString::fromLatin1(address)));
        // NotSent, unlike Unreachable, says that no attempt was made, so the password in the body
        // never left the program.
        EXPECT_EQ(r.transportFailure, TransportFailure::NotSent);
        EXPECT_TRUE(r.transportError.contains(QStringLiteral("https"))) << r.transportError.toStdString();
    }
    // This machine may be reached over http: the stand-in.
    EXPECT_EQ(await(ApiService().getRequest(url("/user/self_detail/"), true)).statusCode, 200);
}

TEST_F(ApiServiceTest, callsToAnotherHostCarryNoSessionHeaderAndAreNeverRefreshed)
{
    signIn();
    const auto r = await(ApiService().getExternal(url("/user/self_detail/")));
    EXPECT_EQ(r.statusCode, 401); // no bearer: refused, as a real server would
    const auto seen = server().lastRequest("/user/self_detail/");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->headers.count("authorization"), 0u);
    EXPECT_EQ(seen->headers.count("content-type"), 0u);
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    // The same URL through plain getRequest() would be refreshed and repeated after its 401.
    // getExternal() hands the 401 back after a single call.
    EXPECT_EQ(server().callCount("/user/self_detail/"), 1);
}

TEST_F(ApiServiceTest, aMultipartFileNameCannotEndItsHeader)
{
    signIn();
    // Written raw, the quote would close the file name inside its header, and the line break would
    // start a header of its own. With no fields passed, the form should be read as exactly one
    // part.
    const auto r = await(ApiService().multipartRequest({},
        { { QStringLiteral("file"), QStringLiteral("q4\"; name=\"evil\r\nX-Injected: 1.csv"), QByteArray("name\nAda\n"),
            QStringLiteral("text/csv") } },
        url("/contacts/bulk_upload/")));
    EXPECT_EQ(r.statusCode, 400) << "refused for its missing mapping, read as one file part";
    const auto seen = server().lastRequest("/contacts/bulk_upload/");
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->parts.size(), 1u);
    EXPECT_EQ(seen->parts[0].name, "file");
    // The quote becomes %22, the carriage return %0D and the line feed %0A. Semicolons, spaces and
    // equals signs stay as they are, being harmless inside the quotes.
    EXPECT_EQ(seen->parts[0].fileName, "q4%22; name=%22evil%0D%0AX-Injected: 1.csv");
    EXPECT_EQ(multipartFileName(QStringLiteral("a\"b")), QStringLiteral("a%22b"));
}

TEST_F(ApiServiceTest, aFileThatCannotBeReadFailsBeforeAnythingIsSent)
{
    signIn();
    MultipartFile picture;
    picture.fieldName = QStringLiteral("picture");
    picture.fileName = QStringLiteral("logo.png");
    // The other uploads here hold their bytes in memory. This one names a path, so reading it can
    // fail, and that has to come out before a connection is used.
    picture.sourcePath = QStringLiteral("/nonexistent/logo.png");
    const auto r = await(ApiService().publicMultipartRequest({}, { picture }, url("/business/sign_up/")));
    EXPECT_EQ(r.transportFailure, TransportFailure::NotSent);
    EXPECT_EQ(server().callCount("/business/sign_up/"), 0);
}

TEST(ServerMessages, toastsTakeOnlyAShortTextFromTheAnswer)
{
    struct Case {
        const char* label;
        QByteArray body;
        // What serverMessage() should return; nullopt means the body holds no text fit to show.
        std::optional<QString> message;
        // What toastText() should return. It can differ from `message`: a short JSON body without
        // a usable message is shown as it stands.
        QString toast;
    };
    const QString fallback = QStringLiteral("Failed to save");
    // Length alone does not decide. The field error is 42 bytes and is shown whole, the long JSON
    // body is 311 bytes and gives way to the fallback, yet the markup case is only 40 bytes and is
    // still refused for its content.
    const Case cases[] = {
        { "detail", R"({"detail":"Not found."})", QStringLiteral("Not found."), QStringLiteral("Not found.") },
        { "message when no detail", R"({"message":"Saved nothing"})", QStringLiteral("Saved nothing"),
            QStringLiteral("Saved nothing") },
        { "an HTML traceback", "<html><body>Traceback (most recent call last): ...</body></html>", std::nullopt,
            fallback },
        { "markup inside the detail", R"({"detail":"<font color=red>boom</font>"})", std::nullopt, fallback },
        { "a detail far too long", "{\"detail\":\"" + QByteArray(400, 'x') + "\"}", std::nullopt, fallback },
        { "a detail of several lines", R"({"detail":"File \"x.py\", line 3\nKeyError: 'id'"})", std::nullopt,
            fallback },
        { "a short field error", R"({"email":["Enter a valid email address."]})", std::nullopt,
            QStringLiteral(R"({"email":["Enter a valid email address."]})") },
        { "a long JSON body", "{\"rows\":[" + QByteArray(300, '1') + "]}", std::nullopt, fallback },
        { "an empty body", "", std::nullopt, fallback },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApiResponse r;
        // The same status for each case, so a difference in the result can come only from the
        // body.
        r.statusCode = 500;
        r.body = c.body;
        EXPECT_EQ(r.serverMessage(), c.message);
        EXPECT_EQ(r.toastText(fallback), c.toast);
    }
}

TEST_F(ApiServiceTest, bodiesAndQueryTextsStayOutOfTheLogUnlessDebugLoggingIsOn)
{
    signIn();
    const QString email = QStringLiteral("aisha.bello@coastlinefreight.example");
    {
        LogCapture log;
        const auto r = await(ApiService().getRequest(url("/contacts/?page=1&page_size=20&search=Aisha%20Bello"), true));
        ASSERT_EQ(r.statusCode, 200);
        // Shows that the answer really held the address; otherwise its absence from the log would
        // mean nothing.
        ASSERT_TRUE(r.body.contains(email.toUtf8()));
        EXPECT_TRUE(log.text().contains(QStringLiteral("RESPONSE BODY => (%1 bytes)").arg(r.body.size())));
        // The search text is masked while the paging values stay readable.
        EXPECT_TRUE(log.text().contains(QStringLiteral("page=1&page_size=20&search=***")));
        EXPECT_FALSE(log.text().contains(email));
        EXPECT_FALSE(log.text().contains(QStringLiteral("Aisha")));
    }
    // Changes the setting between two separate captures, so the lines of the first request cannot
    // satisfy the checks on the second.
    env::loadText(QStringLiteral("DEBUG_LOGGING=true"));
    {
        LogCapture log;
        await(ApiService().getRequest(url("/contacts/?page=1&page_size=20&search=Aisha%20Bello"), true));
        EXPECT_TRUE(log.text().contains(email));
        EXPECT_TRUE(log.text().contains(QStringLiteral("search=Aisha%20Bello")));
        // The redaction stays.
        EXPECT_FALSE(log.text().contains(accessToken));
    }
}

// A record read that needs the session goes out once, with the bearer: sent
// bare it would meet a 401, a token refresh and a second copy of itself.
TEST_F(ApiServiceTest, recordProfileReadsCarryTheBearerAndGoOutOnce)
{
    signIn();
    for (const QString& path : { ApiPath::getAccountById(1), ApiPath::getTeamById(1) }) {
        SCOPED_TRACE(path.toStdString());
        // Both rounds hit the refresh counter, and the counts below are meant for one read at a
        // time.
        server().resetCounts();
        // The loaded record is ignored; the checks concern what was sent.
        await(record_profile::fetch(path));
        // ApiPath gives a full URL, while the server keeps its counts by path, so scheme, host and
        // query are dropped.
        const std::string wirePath = QUrl(path).path().toStdString();
        EXPECT_EQ(server().callCount(wirePath), 1);
        EXPECT_EQ(server().callCount("/token/refresh/"), 0);
        const auto seen = server().lastRequest(wirePath);
        ASSERT_TRUE(seen);
        EXPECT_EQ(header(*seen, "authorization"), "Bearer " + storedAccessToken().toStdString());
    }
}
