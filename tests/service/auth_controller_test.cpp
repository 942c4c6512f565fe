/*
 * Drives token refresh and logout from a stored session through to what the user ends up seeing. A
 * case usually signs in, arranges how the refresh endpoint will answer, awaits a call on the
 * controller, then checks stored tokens, route, toasts and request counts together. Refused, met
 * here when the server turns the token down or none is stored, ends a signed-in session; Failed
 * and an unreachable server leave it alone. The refresh in flight is shared state, so several
 * cases depend on tasks overlapping in a set order.
 */
#include "service_fixture.h"

#include "core/controller.h"
#include "service/api_service.h"
#include "service/endpoint.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>

using namespace testing_support;

class AuthControllerTest : public ServiceTest { };

// Nobody has signed in here, so there is no access token either. That is what separates this quiet
// refusal from the last case in the file, where a stored access token turns the same outcome into
// a logout.
TEST_F(AuthControllerTest, noStoredRefreshTokenAnswersFalseWithoutARequestToastOrLogout)
{
    ToastCapture toasts;
    EXPECT_EQ(await(auth()->refreshTokenOutcome()), RefreshOutcome::Refused);
    EXPECT_FALSE(await(auth()->refreshToken()));
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
    EXPECT_FALSE(AuthController::isRefreshing());
}

TEST_F(AuthControllerTest, successStoresTheNewAccessTokenAndKeepsTheRefreshToken)
{
    signIn(-60);
    EXPECT_TRUE(await(auth()->refreshToken()));
    EXPECT_NE(storedAccessToken(), accessToken);
    // The session's own copy and the stored one must move together, or requests would go on
    // carrying the old token after a refresh.
    EXPECT_EQ(Session::accessToken(), storedAccessToken());
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)), refreshToken);
    const auto seen = server().lastRequest("/token/refresh/");
    // The body is compared byte for byte, so an added field or a space after the colon fails here.
    EXPECT_EQ(seen->body, "{\"refresh\":\"" + refreshToken.toStdString() + "\"}");
    EXPECT_EQ(seen->headers.count("authorization"), 0u);
}

TEST_F(AuthControllerTest, aRequestWhoseRenewalFindsNoServerIsUnansweredAndTheSessionStays)
{
    signIn();
    ToastCapture toasts;
    // The request is refused for its old token; then the server is gone:
    // every later connection closes unanswered.
    RawHttpPeer peer;
    peer.queueAnswers({ RawHttpPeer::answer(401, "application/json", R"({"detail":"Token expired"})") });
    // The renewal has to go to the peer as well. Left on the fixture's server it would be
    // answered, and the unreachable case would not arise.
    useBaseUrl(peer.baseUrl());
    const EndpointReply reply
        = await(endpoint::get(peer.baseUrl() + QStringLiteral("/contacts/"), QStringLiteral("Server error")));
    // A lower bound, because a transport may try a closed connection again and raise the count.
    EXPECT_GE(peer.requestCount(), 2); // the request, then the renewal
    EXPECT_TRUE(reply.unanswered());
    EXPECT_TRUE(reply.error.startsWith(QStringLiteral("Cannot reach the server"))) << reply.error.toStdString();
    // Silence from the server is no verdict on the token, so the session is kept.
    EXPECT_EQ(storedAccessToken(), accessToken);
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
    useBaseUrl(QString::fromStdString(server().baseUrl()));
}

TEST_F(AuthControllerTest, transientAndMalformedAnswersFailWithoutTouchingTheSession)
{
    signIn(-60);
    ToastCapture toasts;
    // The fault is spent on the next request to that path, so it is armed right before the call
    // meant to meet it.
    server().failNext("/token/refresh/", 500);
    EXPECT_EQ(await(auth()->refreshTokenOutcome()), RefreshOutcome::Failed);
    server().malformNext("/token/refresh/");
    EXPECT_EQ(await(auth()->refreshTokenOutcome()), RefreshOutcome::Failed);
    EXPECT_EQ(storedAccessToken(), accessToken);
    // A logout wipes the user name, so finding it intact shows that none ran.
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QStringLiteral("Priya Raman"));
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
}

TEST_F(AuthControllerTest, concurrentCallersShareOneRefreshAndALateJoinerStartsAFreshOne)
{
    signIn(-60);
    // The delay holds the first refresh open long enough for the other four callers to find it
    // running.
    server().delayNext("/token/refresh/", 200);
    std::vector<QCoro::Task<bool>> calls;
    // QCoro tasks start running when called, not when awaited, so all five have asked before the
    // first await below.
    for (int i = 0; i < 5; ++i)
        calls.push_back(auth()->refreshToken());
    EXPECT_TRUE(AuthController::isRefreshing());
    for (auto& c : calls)
        EXPECT_TRUE(await(std::move(c)));
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    EXPECT_FALSE(AuthController::isRefreshing());
    // The shared refresh is over by now, so this call must send its own request and take the count
    // from 1 to 2.
    EXPECT_TRUE(await(auth()->refreshToken()));
    EXPECT_EQ(server().callCount("/token/refresh/"), 2);
}

// The sign-in page's notice of why it opened, when it shows one.
QString signInNotice()
{
    QWidget* page = core::Navigator::instance().currentPage();
    const auto* notice = page ? page->findChild<QLabel*>(QStringLiteral("sessionEndNotice")) : nullptr;
    // isVisibleTo asks whether the label would show if its page did, so the answer holds even when
    // no window is on screen. No page, no label and a hidden label all give an empty string.
    return notice && notice->isVisibleTo(page) ? notice->text() : QString();
}

TEST_F(AuthControllerTest, aRefusalLogsOutAndTheSignInPageSaysTheSessionEndedNotTheServersTokenText)
{
    signIn();
    // Spoils just the refresh token; the access token stays stored, so there is a session for the
    // refusal to end.
    SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), QStringLiteral("not-a-token"));
    ToastCapture toasts;
    EXPECT_FALSE(await(auth()->refreshToken()));
    EXPECT_TRUE(toasts.failures().isEmpty()) << toasts.failures().join(u'|').toStdString();
    // Comparing the whole stack shows that /home is gone too, so there is no page of the ended
    // session to go back to.
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList { QStringLiteral("/login") });
    EXPECT_EQ(storedAccessToken(), QString());
    EXPECT_EQ(signInNotice(), QStringLiteral("Your session has expired. Sign in again."));

    // A sign-out of the user's own opens the page without it.
    core::Navigator::instance().to(QStringLiteral("/home"));
    signIn();
    await(auth()->logout());
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/login"));
    // Also shows that the notice from the expired session above does not carry over to a later
    // sign-in page.
    EXPECT_EQ(signInNotice(), QString());
}

namespace {
// A secret store that answers a little later, as the system keychain does.
class SlowSecretStore final : public SecretStore {
public:
    QString name() const override { return QStringLiteral("slow"); }
    // The key arrives by value, so the coroutine frame owns it across the sleep; a reference could
    // dangle by the time the inner store is asked.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Suspends without blocking the thread, which lets a second logout start while the first
        // waits on the store.
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_inner->read(key);
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_inner->write(key, value);
    }
    QCoro::Task<bool> remove(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        co_return co_await m_inner->remove(key);
    }

private:
    std::unique_ptr<SecretStore> m_inner = makeMemorySecretStore();
};
} // namespace

TEST_F(AuthControllerTest, logoutLeavesOnlyTheFirstLaunchFlagAndOverlappingLogoutsOpenOneSignInPage)
{
    // Installed before signing in, so that the session is built on the slow store and not on one
    // that is then replaced.
    SharedPref::setSecretStore(std::make_unique<SlowSecretStore>());
    signIn();
    KeyValueBox::write(QString::fromLatin1(boxkeys::partnerIdKey), 7);
    int ended = 0;
    QObject::connect(auth(), &AuthController::sessionEnded, [&] { ++ended; });
    auto first = auth()->logout();
    // Started before the first is awaited, so the two overlap. The single sessionEnded signal
    // below shows that they end the session once between them.
    auto second = auth()->logout();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList { QStringLiteral("/login") });
    EXPECT_FALSE(SharedPref::contains(QString::fromLatin1(prefkeys::userNameKey)));
    EXPECT_FALSE(SharedPref::contains(QString::fromLatin1(prefkeys::userAccessTokenKey)));
    // Checked apart from the value, since a false read alone could not tell a stored false from a
    // missing key.
    EXPECT_TRUE(SharedPref::contains(QString::fromLatin1(prefkeys::isFirstLaunch)));
    EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
    EXPECT_TRUE(KeyValueBox::isEmpty());

    // A logout while the sign-in page shows wipes again and opens nothing new.
    QPointer<QWidget> loginPage = core::Navigator::instance().currentPage();
    await(auth()->logout());
    // Lets pending deletions run first; a login page that had been replaced would then be gone and
    // the pointer null.
    flushEvents();
    EXPECT_TRUE(loginPage);
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
}

namespace {
// A controller that loads over the network and writes the answer into itself.
class LoadingController : public core::Controller {
public:
    QCoro::Task<> load(QString url)
    {
        // Taken before the first suspension, while the object is surely alive. The frame outlives
        // the controller, and QPointer turns null when the controller is destroyed, so the check
        // after the await can tell.
        QPointer<LoadingController> self(this);
        // The temporary ApiService lives until the full expression ends, which includes the
        // suspension.
        const ApiResponse r = co_await ApiService().getRequest(url, true);
        if (!self)
            co_return; // the route went while the request was in flight
        status = r.statusCode;
    }
    int status = 0;
};
} // namespace

TEST_F(AuthControllerTest, closingTheRouteWhileALoadIsInFlightNeverTouchesTheDeadController)
{
    signIn();
    core::Navigator::instance().setRoutes({
        { QStringLiteral("/home"), [] { return new QWidget; }, {} },
        { QStringLiteral("/detail"), [] { return new QWidget; },
            [] { core::ServiceLocator::instance().put(std::make_unique<LoadingController>()); } },
    });
    core::Navigator::instance().to(QStringLiteral("/detail"));
    QPointer<LoadingController> ctl = core::find<LoadingController>();
    // Keeps the answer outstanding while the route is closed; a quick one could resume the load
    // before the controller is gone.
    server().delayNext("/user/self_detail/", 300);
    auto task = ctl->load(url("/user/self_detail/"));
    core::Navigator::instance().back();
    flushEvents();
    EXPECT_FALSE(ctl);
    await(std::move(task)); // resumes after the controller is gone
    EXPECT_EQ(server().callCount("/user/self_detail/"), 1);
}

TEST_F(AuthControllerTest, aWaiterResumedByTheRefreshFindsItOverAndCanStartAnother)
{
    signIn(-60);
    server().delayNext("/token/refresh/", 100);
    auto first = auth()->refreshTokenOutcome();
    ASSERT_TRUE(AuthController::isRefreshing());
    bool stillRefreshingWhenResumed = true;
    // The controller and flag are passed as parameters, which are copied into the coroutine frame.
    // Captures would live in the lambda object, which is destroyed at the end of this statement
    // while the coroutine is still suspended.
    auto waiter = [](AuthController* auth, bool* still) -> QCoro::Task<RefreshOutcome> {
        const RefreshOutcome outcome = co_await auth->refreshTokenOutcome();
        *still = AuthController::isRefreshing();
        co_return outcome;
    }(auth(), &stillRefreshingWhenResumed);
    EXPECT_EQ(await(std::move(waiter)), RefreshOutcome::Refreshed);
    EXPECT_EQ(await(std::move(first)), RefreshOutcome::Refreshed);
    // The flag has to drop before waiters resume; otherwise one that asks again at once would join
    // a refresh that is already finished. It starts out true, so a waiter that did not get that
    // far would fail here.
    EXPECT_FALSE(stillRefreshingWhenResumed);
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
}

TEST_F(AuthControllerTest, aRefusedRefreshEndsTheSessionWhoeverAskedAndWithoutADetail)
{
    // The server refuses with no "detail": no toast, but the session ends
    // for a direct caller as for a request that met a 401.
    RawHttpPeer peer(RawHttpPeer::answer(400, "application/json", "{}"));
    for (bool direct : { true, false }) {
        SCOPED_TRACE(direct ? "direct" : "through a request");
        // The first pass ends logged out on the sign-in page, so routes, controller and session
        // are built anew for the second.
        testing_support::resetAppState();
        useBaseUrl(peer.baseUrl());
        core::Navigator::instance().setRoutes(AppPages::routes());
        core::ServiceLocator::instance().putPermanent(std::make_unique<AuthController>());
        core::Navigator::instance().to(QStringLiteral("/home"));
        signIn();
        ToastCapture toasts;
        if (direct) {
            EXPECT_EQ(await(auth()->refreshTokenOutcome()), RefreshOutcome::Refused);
        } else {
            // The request meets a 401, then its refresh the 400.
            peer.setAnswer(RawHttpPeer::answer(401, "application/json", "{}"));
            const int before = peer.requestCount();
            auto request = ApiService().getRequest(peer.baseUrl() + QStringLiteral("/user/self_detail/"), true);
            // Waits for the request to arrive before the answer changes. With 1 request counted
            // before, it ends at 2; switching sooner could give the request itself the 400, and no
            // refresh would follow.
            ASSERT_TRUE(spinUntil([&] { return peer.requestCount() > before; }));
            peer.setAnswer(RawHttpPeer::answer(400, "application/json", "{}"));
            // The caller gets the status of its own request, not the 400 that its refresh met.
            EXPECT_EQ(await(std::move(request)).statusCode, 401);
        }
        ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
        // The route can change before the logout has finished, so both are awaited before the
        // stored token is read or the next pass resets the state.
        ASSERT_TRUE(spinUntil([] { return !AuthController::isLoggingOut(); }));
        EXPECT_TRUE(storedAccessToken().isEmpty());
        EXPECT_TRUE(toasts.messages().isEmpty());
    }
}

TEST_F(AuthControllerTest, aStoredAccessTokenWithoutARefreshTokenIsASessionThatIsOver)
{
    signIn();
    // Blanks the refresh token and leaves the access token, the half session this case is about.
    SharedPref::saveString(QString::fromLatin1(prefkeys::refreshTokenKey), QString());
    EXPECT_EQ(await(auth()->refreshTokenOutcome()), RefreshOutcome::Refused);
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    // The outcome can come back before the logout is done, so the route is polled instead of read
    // once.
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/login"); }));
    EXPECT_TRUE(storedAccessToken().isEmpty());
}
