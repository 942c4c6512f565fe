#include "common_widgets/toast/desktop_toasts.h"
#include "main.h"
#include "splash/kestrum_splash_screen.h"
#include "splash/splash_screen.h"
#include "utils/toast.h"

#include "main_window.h"
#include "../service/service_fixture.h"
#include "../support/time_zone.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace testing_support;

// The real application, started offscreen in a window of the host's size.
class AppScreensTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        core::Navigator::instance().clear();
        core::ServiceLocator::instance().reset();
        splash::setWait(std::chrono::milliseconds(50));
        QFile f(dir.filePath(QStringLiteral(".env")));
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BASE_URL=" + QByteArray::fromStdString(server().baseUrl()) + "\n");
        // Closing writes out the buffered line, so the program finds the address when it opens the
        // file by name.
        f.close();
        qputenv("KESTRUM_ENV_FILE", f.fileName().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("KESTRUM_ENV_FILE");
        splash::setWait(std::chrono::milliseconds(3000));
        ServiceTest::TearDown();
    }

    // Returns the route that followed the splash. The checks inside are EXPECT ones because ASSERT
    // can only be used in a function returning void; after a timeout the caller still gets a route
    // to compare.
    QString startAndWaitForLeavingSplash(QMainWindow& window)
    {
        window.resize(1280, 800);
        window.show();
        await(kestrum::appMain(&window));
        auto& nav = core::Navigator::instance();
        EXPECT_TRUE(spinUntil([&] { return nav.currentRoute() != QStringLiteral("/splash"); }));
        // The first loads land.
        EXPECT_TRUE(waitForAnswers());
        EXPECT_TRUE(waitUntilStill(&window));
        return nav.currentRoute();
    }

    QTemporaryDir dir;
};

TEST_F(AppScreensTest, signInRouteAtTheHostsWindowSize)
{
    // With the flag unset the splash would open onboarding instead of the sign-in page.
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    MainWindow window;
    EXPECT_EQ(startAndWaitForLeavingSplash(window), QStringLiteral("/login"));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_EQ(window.minimumSize(), QSize(1200, 700));
    saveScreenshot(&window, QStringLiteral("shell_login"));
}

TEST_F(AppScreensTest, homeRouteShowsTheDesktopShell)
{
    signIn();
    // Stored before the start, because the access controller takes its role from this value when
    // it is set up.
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), QStringLiteral("Master Admin"));
    MainWindow window;
    EXPECT_EQ(startAndWaitForLeavingSplash(window), QStringLiteral("/home"));
    ASSERT_TRUE(window.findChild<QWidget*>(QStringLiteral("desktopSidebar")));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("desktopSidebar"))->width(), 220);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("desktopTopBar"))->height(), 56);
    customSnackBar(QStringLiteral("Contact saved"), ToastType::success);
    customSnackBar(
        QStringLiteral("Could not reach the server. Please check your connection and try again."), ToastType::failed);
    // Positions are measured only once the cards have stopped moving.
    ASSERT_TRUE(waitUntilStill(&window));
    EXPECT_EQ(DesktopToasts::visibleMessages().size(), 2);
    auto* layer = window.findChild<QWidget*>(QStringLiteral("toastLayer"));
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isVisible());
    // QRect::right() is the last column inside the rectangle, hence the extra 1: with a central
    // widget 1280 wide and the margin of 20, it is 1259.
    EXPECT_EQ(layer->geometry().right(), window.centralWidget()->width() - 20 - 1);
    for (auto* card : layer->findChildren<QWidget*>(QStringLiteral("toastCard")))
        EXPECT_TRUE(card->isVisible());
    // isVisible() stays true for a card that lies outside the window, so the position is checked
    // separately, in window coordinates.
    for (auto* card : layer->findChildren<QWidget*>(QStringLiteral("toastCard")))
        EXPECT_TRUE(window.rect().contains(QRect(card->mapTo(&window, QPoint()), card->size())));
    saveScreenshot(&window, QStringLiteral("shell_home"));
}

// The splash and the sign-in page write the year of the program's clock,
// whatever year the program was built in.
TEST_F(AppScreensTest, theSplashAndTheSignInPageWriteTheClocksYear)
{
    // Half past midnight on New Year's Day, local time: in a zone an hour ahead of UTC, the UTC
    // year is still 2030.
    const ScopedNow later(QDateTime(QDate(2031, 1, 1), QTime(0, 30)));
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    // The helper is not used here, since the splash has to be read before it is left.
    await(kestrum::appMain(&window));
    auto* splashScreen = window.findChild<KestrumSplashScreen*>();
    ASSERT_TRUE(splashScreen);
    EXPECT_EQ(splashScreen->copyright(), QStringLiteral("© 2031 KESTRUM"));
    auto& nav = core::Navigator::instance();
    ASSERT_TRUE(spinUntil([&] { return nav.currentRoute() == QStringLiteral("/login"); }));
    QLabel* notice = nullptr;
    // The label may come later than the route, so the search is repeated and its result kept in
    // notice.
    ASSERT_TRUE(spinUntil([&] { return (notice = window.findChild<QLabel*>(QStringLiteral("rightsNotice"))); }));
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("© 2031 "))) << notice->text().toStdString();
}

TEST_F(AppScreensTest, splashFrame)
{
    KestrumSplashScreen splashScreen;
    splashScreen.resize(1280, 800);
    splashScreen.setVersion(QStringLiteral("0.1.0"));
    // A fixed loop position with the entrance complete gives the same picture on every run.
    splashScreen.freezeAt(0.3, 1.0);
    splashScreen.show();
    saveScreenshot(&splashScreen, QStringLiteral("shell_splash"));
}
