/*
 * Runs the splash route against the test server and checks where it leads: onboarding on a first
 * launch, sign-in without a usable session, home otherwise. The stored preferences and tokens are
 * the input, so each test writes them before it opens the splash. The results are read from the
 * navigator's route, the registered controllers and the server's call counts. The splash's wait is
 * shared by the whole process: it is shortened for each test and set back afterwards.
 */
#include "controller/access/access_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/templates/whatsapp_template_controller.h"
#include "splash/splash_screen.h"
#include "utils/svg_gen_image.h"

#include "../service/service_fixture.h"

#include <QPixmapCache>
#include <QPointer>

using namespace testing_support;

namespace {
// Builds a token in JWT form, header.payload.signature, with a payload of the test's choosing. The
// signature is just "x", so it only suits code that reads the payload without verifying it.
QString unsignedToken(const QByteArray& payload)
{
    const auto enc = [](const QByteArray& b) {
        // JWT parts use the URL alphabet of Base64 and carry no "=" padding.
        return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    return enc(R"({"alg":"HS256"})") + u'.' + enc(payload) + QStringLiteral(".x");
}
} // namespace

class SplashTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        core::Navigator::instance().clear();
        splash::setWait(std::chrono::milliseconds(50));
    }
    void TearDown() override
    {
        splash::setWait(std::chrono::milliseconds(3000));
        ServiceTest::TearDown();
    }

    // Opens /splash and waits until it has left for another route.
    QString runSplash()
    {
        auto& nav = core::Navigator::instance();
        nav.to(QStringLiteral("/splash"));
        EXPECT_TRUE(spinUntil([&] { return nav.currentRoute() != QStringLiteral("/splash"); }));
        flushEvents();
        return nav.currentRoute();
    }
    // Replaces only the stored access token; the refresh token left by signIn() stays, so a
    // refresh can still succeed.
    void storeAccessToken(const QString& token)
    {
        SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), token);
    }
};

TEST_F(SplashTest, firstLaunchWithoutASessionOpensOnboardingAndSendsNothing)
{
    EXPECT_EQ(runSplash(), QStringLiteral("/onboarding"));
    // An absent flag reads as true, so false here means that the splash has written it and the
    // next start skips onboarding.
    EXPECT_FALSE(SharedPref::readBool(QString::fromLatin1(prefkeys::isFirstLaunch)));
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    EXPECT_FALSE(core::isRegistered<DashboardController>());
    // No stored token: nothing of the dashboard or templates was loaded.
    EXPECT_EQ(server().callCount("/templates/"), 0);
}

TEST_F(SplashTest, firstLaunchWithAValidSessionStillOpensOnboardingWithTheHomeDataPrepared)
{
    signIn();
    // A first launch finds no flag: it reads as true.
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), true);
    EXPECT_EQ(runSplash(), QStringLiteral("/onboarding"));
    // The home data is prepared because there is a session, even though the route opened is
    // onboarding.
    EXPECT_TRUE(core::isRegistered<AccessController>());
    EXPECT_TRUE(core::isRegistered<DashboardController>());
    EXPECT_TRUE(core::isRegistered<WhatsAppTemplateController>());
}

TEST_F(SplashTest, noTokenOpensSignIn)
{
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    EXPECT_EQ(runSplash(), QStringLiteral("/login"));
    // A missing token is not treated as an expired one: no refresh is tried.
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
}

TEST_F(SplashTest, validTokenOpensHomeWithItsControllersAlreadyThere)
{
    signIn();
    SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), QStringLiteral("Priya Raman"));
    EXPECT_EQ(runSplash(), QStringLiteral("/home"));
    EXPECT_EQ(Session::userName, QStringLiteral("Priya Raman"));
    EXPECT_TRUE(core::isRegistered<AccessController>());
    EXPECT_TRUE(core::isRegistered<DashboardController>());
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
    // The templates are requested in the background, so the call may reach the server after home
    // has opened.
    EXPECT_TRUE(spinUntil([&] { return server().callCount("/templates/") == 1; }));
}

// The home route's preparation runs in the splash's wait (halfway, before
// the wait's end, timers firing in their order): the sidebar's icons are
// drawn then, and the shell's sidebar paints them from the cache.
TEST_F(SplashTest, aSignedInStartDrawsTheSidebarsIconsDuringTheWaitNotInTheShell)
{
    signIn();
    // Longer than the usual 50 ms, so the drawing, due at about 200 ms, can be observed while the
    // splash is still the current route.
    splash::setWait(std::chrono::milliseconds(400));
    // The pixmap cache is shared by the process; icons left by an earlier test would make drawing
    // needless and the count would not rise.
    QPixmapCache::clear();
    const int before = SvgGenImage::drawnCount();
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/splash"));
    // Ends on whichever comes first. If the splash left without drawing, the two checks below fail
    // at once instead of after a timeout.
    EXPECT_TRUE(spinUntil(
        [&] { return SvgGenImage::drawnCount() > before || nav.currentRoute() != QStringLiteral("/splash"); }));
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/splash"));
    EXPECT_GT(SvgGenImage::drawnCount(), before);
    EXPECT_TRUE(spinUntil([&] { return nav.currentRoute() == QStringLiteral("/home"); }));

    QWidget* sidebar = nav.currentPage()->findChild<QWidget*>(QStringLiteral("desktopSidebar"));
    ASSERT_TRUE(sidebar);
    // Tall enough to bring entries further down the sidebar into the grabbed picture as well.
    sidebar->resize(sidebar->width(), 2000);
    const int atShell = SvgGenImage::drawnCount();
    sidebar->grab();
    EXPECT_EQ(SvgGenImage::drawnCount(), atShell);
    // Without the preparation the same paint draws its icons itself.
    QPixmapCache::clear();
    sidebar->grab();
    EXPECT_GT(SvgGenImage::drawnCount(), atShell);
}

TEST_F(SplashTest, expiredTokenThatRefreshesOpensHomeWithTheNewToken)
{
    // A negative lifetime gives a token that has already expired.
    signIn(-60);
    EXPECT_EQ(runSplash(), QStringLiteral("/home"));
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    // The member accessToken still holds the token signIn() issued, so a difference proves that
    // the stored one was replaced.
    EXPECT_NE(storedAccessToken(), accessToken);
    EXPECT_EQ(Session::accessToken(), storedAccessToken());
}

TEST_F(SplashTest, expiredTokenWhoseRefreshIsRefusedOpensSignIn)
{
    signIn(-60);
    // Only the refresh token is replaced, by one that has expired too, so the server refuses the
    // refresh.
    SharedPref::saveString(
        QString::fromLatin1(prefkeys::refreshTokenKey), QString::fromStdString(server().issueRefreshToken(1, -5)));
    EXPECT_EQ(runSplash(), QStringLiteral("/login"));
    // The sign-in page can be open before logging out has finished; the stored token is checked
    // only after that.
    EXPECT_TRUE(spinUntil([] { return !AuthController::isLoggingOut(); }));
    // A depth of 1 means there is no page beneath sign-in to go back to.
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    EXPECT_EQ(storedAccessToken(), QString());
}

TEST_F(SplashTest, anUndecodableTokenCountsAsExpiredAndIsRefreshed)
{
    signIn();
    storeAccessToken(QStringLiteral("not-a-jwt"));
    EXPECT_EQ(runSplash(), QStringLiteral("/home"));
    EXPECT_EQ(server().callCount("/token/refresh/"), 1);
    // This token has the right form, but its exp is text instead of a number. The call count runs
    // on from the first half, hence 2 below.
    storeAccessToken(unsignedToken(R"({"exp":"later"})"));
    core::Navigator::instance().clear();
    EXPECT_EQ(runSplash(), QStringLiteral("/home"));
    EXPECT_EQ(server().callCount("/token/refresh/"), 2);
}

TEST_F(SplashTest, leavingTheSplashWhileItsRefreshIsInFlightNeverTouchesTheDeadPage)
{
    signIn(-60);
    // The delay keeps the answer back until the splash page has been destroyed.
    server().delayNext("/token/refresh/", 300);
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/splash"));
    QPointer<QWidget> page = nav.currentPage();
    nav.offAll(QStringLiteral("/login"));
    flushEvents();
    EXPECT_FALSE(page);
    // Both conditions are needed: the call is counted while its answer is still held back, and
    // isRefreshing() is also false before the refresh begins.
    EXPECT_TRUE(
        spinUntil([&] { return server().callCount("/token/refresh/") == 1 && !AuthController::isRefreshing(); }));
    ASSERT_TRUE(waitForAnswers());
    // The late success must not open home over the page the user has gone to.
    EXPECT_EQ(nav.stack(), QStringList { QStringLiteral("/login") });
}
