// Starting with a stored session whose access token has expired while the
// server is down: the splash says so with Retry and keeps the session; only a
// refused refresh opens the sign-in page.

#include "auth_fixture.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "splash/kestrum_splash_screen.h"

using namespace testing_support;

class StartupOutageTest : public AuthScreenTest {
protected:
    // The root view on the splash, which does not leave on its own.
    void openOnTheSplash()
    {
        app = std::make_unique<kestrum::MyApp>();
        app->resize(1280, 800);
        app->show();
        toasts = std::make_unique<ToastCapture>();
    }
    QWidget* shownFailure() const
    {
        auto* splash = qobject_cast<KestrumSplashScreen*>(page());
        auto* band = splash ? splash->findChild<QWidget*>(QStringLiteral("workspaceErrorBand")) : nullptr;
        return band && band->isVisible() ? band : nullptr;
    }
};

TEST_F(StartupOutageTest, aServerThatCannotAnswerTheRefreshIsShownWithRetryAndTheSessionStays)
{
    enum class Outage { ServerError, Unavailable, NotReachable };
    for (const Outage outage : { Outage::ServerError, Outage::Unavailable, Outage::NotReachable }) {
        SCOPED_TRACE(int(outage));
        signIn(-60);
        const QString base = env::baseUrl();
        RawHttpPeer down; // every connection dropped
        if (outage == Outage::NotReachable)
            useBaseUrl(down.baseUrl());
        else
            server().failNext("/token/refresh/", outage == Outage::ServerError ? 500 : 503, 1000);
        openOnTheSplash();

        ASSERT_TRUE(spinUntil([&] { return shownFailure() != nullptr; }));
        EXPECT_EQ(route(), QStringLiteral("/splash"));
        auto* text = shownFailure()->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
        ASSERT_TRUE(text);
        // A server that answered is not one that cannot be reached.
        EXPECT_EQ(text->text().startsWith(QStringLiteral("Cannot reach the server")), outage == Outage::NotReachable)
            << text->text().toStdString();
        // In the words every page uses for the same state.
        EXPECT_EQ(text->text(),
            outage == Outage::NotReachable
                ? QStringLiteral("Cannot reach the server. Check your connection and try again.")
                : QStringLiteral("Your session could not be renewed. Try again in a moment."));
        saveScreenshot(app.get(), QStringLiteral("startup_outage_%1").arg(int(outage)));
        // The session is kept for when the server is back.
        EXPECT_EQ(storedAccessToken(), accessToken);
        EXPECT_FALSE(SharedPref::readString(QString::fromLatin1(prefkeys::refreshTokenKey)).isEmpty());

        // Retry while still down: asked again, then the same state, no sign-in page.
        // (Other start-up requests meet the expired token too and share the refresh.)
        const auto settled = [&] { return shownFailure() != nullptr && !AuthController::isRefreshing(); };
        const auto asked = [&] {
            return outage == Outage::NotReachable ? down.requestCount() : server().callCount("/token/refresh/");
        };
        ASSERT_TRUE(spinUntil(settled));
        const int before = asked();
        click(shownFailure()->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        ASSERT_TRUE(spinUntil([&] { return asked() > before; }));
        ASSERT_TRUE(spinUntil(settled));
        EXPECT_EQ(route(), QStringLiteral("/splash"));
        EXPECT_EQ(storedAccessToken(), accessToken);

        // The server is back: Retry goes on to the shell with a new token.
        if (outage == Outage::NotReachable)
            useBaseUrl(base);
        else
            server().resetControls();
        ASSERT_TRUE(spinUntil(settled));
        click(shownFailure()->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
        ASSERT_TRUE(spinUntil([&] { return route() == QStringLiteral("/home"); }));
        EXPECT_NE(storedAccessToken(), accessToken);
        EXPECT_FALSE(storedAccessToken().isEmpty());
        ASSERT_TRUE(waitForAnswers());
        toasts.reset();
        app.reset();
        core::Navigator::instance().clear();
        core::ServiceLocator::instance().reset();
        flushEvents();
    }
}

// The server comes back while the splash tells that it cannot be reached:
// the splash asks again on its own and goes on to the shell, without a click.
TEST_F(StartupOutageTest, theSplashGoesOnByItselfOnceTheServerIsBack)
{
    signIn(-60);
    const QString base = env::baseUrl();
    RawHttpPeer down; // every connection dropped
    useBaseUrl(down.baseUrl());
    openOnTheSplash();
    ASSERT_TRUE(spinUntil([&] { return shownFailure() != nullptr; }));
    const int asked = down.requestCount();
    // Still down: asked again with no click, and still told.
    ASSERT_TRUE(spinUntil([&] { return down.requestCount() > asked; }));
    EXPECT_EQ(route(), QStringLiteral("/splash"));
    EXPECT_EQ(storedAccessToken(), accessToken);

    useBaseUrl(base);
    ASSERT_TRUE(spinUntil([&] { return route() == QStringLiteral("/home"); }));
    EXPECT_NE(storedAccessToken(), accessToken);
    ASSERT_TRUE(waitForAnswers());
}

// The start's renewal fails (500) and another request renews the session
// just after: the splash goes on to the shell without a click. Nothing of the
// start was sent with the expired token.
TEST_F(StartupOutageTest, aRenewalThatSucceedsAfterAFailedOneGoesOnWithoutAClick)
{
    signIn(-60);
    const std::string expired = "Bearer " + accessToken.toStdString();
    server().failNext("/token/refresh/", 500);
    openOnTheSplash();
    ASSERT_TRUE(spinUntil([&] { return shownFailure() != nullptr || route() == QStringLiteral("/home"); }));
    if (shownFailure()) {
        auto* text = shownFailure()->findChild<QLabel*>(QStringLiteral("workspaceErrorText"));
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->text().startsWith(QStringLiteral("Cannot reach the server"))) << text->text().toStdString();
        saveScreenshot(app.get(), QStringLiteral("startup_renewal_failed"));
        // Another request of the program renews the session.
        ApiService api;
        const ApiResponse r = await(api.getRequest(ApiPath::userSelfDetail(), true));
        EXPECT_EQ(r.statusCode, 200);
    }
    ASSERT_TRUE(spinUntil([&] { return route() == QStringLiteral("/home"); }));
    EXPECT_NE(storedAccessToken(), accessToken);
    ASSERT_TRUE(waitForAnswers());
    for (const char* path : { "/business/1/", "/user_preference/", "/user/self_detail/" })
        if (const auto seen = server().lastRequest(path)) {
            SCOPED_TRACE(path);
            EXPECT_NE(seen->headers.at("authorization"), expired);
            EXPECT_EQ(seen->headers.at("authorization"), "Bearer " + storedAccessToken().toStdString());
        }
}

TEST_F(StartupOutageTest, aRefreshTheServerRefusesOpensSignIn)
{
    for (const int status : { 400, 401, 403 }) {
        SCOPED_TRACE(status);
        signIn(-60);
        server().failNext("/token/refresh/", status);
        openOnTheSplash();
        ASSERT_TRUE(spinUntil([&] { return route() == QStringLiteral("/login"); }));
        EXPECT_EQ(shownFailure(), nullptr);
        EXPECT_TRUE(spinUntil([] { return !AuthController::isLoggingOut(); }));
        EXPECT_EQ(storedAccessToken(), QString());
        ASSERT_TRUE(waitForAnswers());
        toasts.reset();
        app.reset();
        core::Navigator::instance().clear();
        core::ServiceLocator::instance().reset();
        flushEvents();
    }
}
