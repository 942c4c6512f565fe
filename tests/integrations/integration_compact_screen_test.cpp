// The phone-width integration page on its route: the Gmail state with its
// aliases, the full-page spinner of every fetch, the disconnect, the
// calendar connect sheet, and the refresh when the user comes back.

#include "integrations_fixture.h"
#include "../support/time_zone.h"

#include "../support/screen_support.h"

#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "core/navigator.h"
#include "pages/integration/compact/integration_screen.h"
#include "utils/env.h"

#include <QAbstractButton>
#include <QLabel>

using testing_support::click;
using testing_support::saveScreenshot;
using testing_support::spinUntil;
using testing_support::waitUntilStill;

namespace {

// The helpers find widgets by object name or text and skip those hidden inside the window, so a
// check sees what the user would. They search afresh on each call, which lets spinUntil() poll
// them while the page changes.
class IntegrationPhoneTest : public testing_support::PhoneWindowTest<IntegrationsTest> {
protected:
    // Returns the screen once its controller exists and is idle, with the window settled, so a
    // test starts from a loaded page. A helper that returns a value cannot use ASSERT, hence the
    // EXPECT followed by a null return; callers assert on the result.
    IntegrationScreen* openScreen()
    {
        core::Navigator::instance().to(QStringLiteral("/integration"));
        auto* screen = window->findChild<IntegrationScreen*>();
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        EXPECT_TRUE(spinUntil([screen] { return screen->controller() && idle(screen->controller()); }));
        waitUntilStill(window.get());
        return screen;
    }
    template <class T = QWidget> T* shown(const QString& name) const
    {
        // isVisibleTo() asks about the widget's state within the window, whether or not the window
        // itself is on screen. The first match wins.
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    QString cardView() const
    {
        // An empty string means no card is shown, as while the spinner stands in its place, so it
        // matches neither "connected" nor "disconnected".
        QWidget* card = shown(QStringLiteral("integrationCard"));
        return card ? card->property("view").toString() : QString();
    }
    QStringList aliasLines() const
    {
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>(QStringLiteral("integrationAlias")))
            if (l->isVisibleTo(window.get()))
                out << l->text();
        return out;
    }
    QAbstractButton* button(const QString& text) const
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(window.get()) && b->text() == text)
                return b;
        return nullptr;
    }
};

} // namespace

TEST_F(IntegrationPhoneTest, theConnectedAccountShowsItsAliasesAndFitsThePhone)
{
    // The stand-in's account was connected at 09:14:05 UTC: 14:44 in UTC+05:30.
    const testing_support::ScopedTimeZone zone("Asia/Kolkata");
    ASSERT_TRUE(openScreen());
    EXPECT_EQ(cardView(), QStringLiteral("connected"));
    EXPECT_EQ(
        shown<QLabel>(QStringLiteral("gmailConnectedEmail"))->text(), QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("integrationAliasCount"))->text(), QStringLiteral("Email Aliases (2)"));
    EXPECT_EQ(aliasLines(),
        QStringList({ QStringLiteral("sales@harborpine.example"), QStringLiteral("priya@harborpine.example") }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("integrationConnectedOn"))->text(), u"Connected on: 11/02/2026, 02:44 PM");
    // Two separate checks of the fit: nothing is cut off at the sides, and the window has not been
    // widened by content whose minimum is broader than the phone.
    EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
    EXPECT_EQ(window->size(), testing_support::kPhoneSize);
    saveScreenshot(window.get(), QStringLiteral("integration_compact_connected_360x724"));
}

TEST_F(IntegrationPhoneTest, aRefreshShowsTheFullPageSpinnerAndAResumeRefreshesToo)
{
    IntegrationScreen* screen = openScreen();
    ASSERT_TRUE(screen);
    // Opening the page has fetched the status already, so the counts below are taken relative to
    // this one.
    const int before = calls("/gmail/status/");
    // Set before the click, as it applies to the next request; the held-back answer leaves the
    // spinner up long enough to be seen.
    server().delayNext("/gmail/status/", 400);
    click(button(QStringLiteral("Refresh Status")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("integrationSpinner")) != nullptr; }));
    EXPECT_FALSE(shown(QStringLiteral("integrationCard")));
    ASSERT_TRUE(spinUntil([this] { return cardView() == u"connected"; }));
    EXPECT_EQ(calls("/gmail/status/"), before + 1);

    // Back in the application: the screen's refresh and the controller's own.
    leaveAndReturn();
    // Coming back adds two requests to the one from the click: with before at 1, the count goes to
    // 2 and then to 4.
    ASSERT_TRUE(spinUntil([&] { return idle(screen->controller()) && calls("/gmail/status/") == before + 3; }));
    // Counted again once the outstanding answers are in, so that a further request arriving late
    // would fail the test.
    EXPECT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/gmail/status/"), before + 3);
}

// A state that could not be read is no state: with the server out of reach
// the page says why with Retry, never "Connect to Email" for a connected
// account; Retry shows the account; a refresh that fails keeps it shown.
TEST_F(IntegrationPhoneTest, aStatusThatCouldNotBeReadIsToldWithRetryNeverAsDisconnected)
{
    // Kept so that Retry can be pointed back at the test server. The unreachable address has to be
    // set before the page opens, because opening it starts the first fetch.
    const QString base = env::baseUrl();
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    ASSERT_TRUE(openScreen());
    QWidget* failed = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (failed = shown(QStringLiteral("integrationStatusFailed"))) != nullptr; }));
    EXPECT_NE(cardView(), QStringLiteral("disconnected"));
    EXPECT_FALSE(button(QStringLiteral("Connect to Email")));
    saveScreenshot(window.get(), QStringLiteral("integration_unreachable_360x724"));

    // The address is put back before the click, or Retry would ask the unreachable one again.
    testing_support::useBaseUrl(base);
    click(failed->findChild<QWidget*>(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([this] { return cardView() == u"connected"; }));
    EXPECT_FALSE(shown(QStringLiteral("integrationStatusFailed")));

    // Fails one request only. This time a state has been read before, so the failure notice and
    // the connected card are shown together, unlike the first failure.
    server().failNext("/gmail/status/", 502);
    click(button(QStringLiteral("Refresh Status")));
    ASSERT_TRUE(spinUntil([this] { return shown(QStringLiteral("integrationStatusFailed")) != nullptr; }));
    EXPECT_EQ(cardView(), QStringLiteral("connected"));
    ASSERT_TRUE(testing_support::waitForAnswers());
}

TEST_F(IntegrationPhoneTest, disconnectingByClickAsksNothingAndShowsTheConnectCard)
{
    ASSERT_TRUE(openScreen());
    // Must exist before the click to catch the toast. The test answers no question between the
    // click and the disconnected card, so a confirmation step would leave the wait below
    // unfulfilled.
    testing_support::ToastCapture toasts;
    click(button(QStringLiteral("Disconnect Gmail")));
    ASSERT_TRUE(spinUntil([this] { return cardView() == u"disconnected"; }));
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Done") });
    EXPECT_TRUE(button(QStringLiteral("Connect to Email")));
    EXPECT_EQ(testing_support::cutAtTheSides(window.get()), QStringList());
    saveScreenshot(window.get(), QStringLiteral("integration_compact_disconnected_360x724"));

    // The button opens the calendar connect sheet and sends nothing.
    server().resetCounts();
    click(button(QStringLiteral("Connect to Email")));
    ASSERT_TRUE(spinUntil([this] { return window->findChild<GoogleCalendarConnectSheet*>() != nullptr; }));
    waitUntilStill(window.get());
    EXPECT_EQ(calls("/google/login/"), 0);
    EXPECT_TRUE(opened.isEmpty());
    saveScreenshot(window.get(), QStringLiteral("integration_compact_connect_sheet_360x724"));
}

TEST_F(IntegrationPhoneTest, anAccountWithoutAliasesOrTimeShowsTheEmptyLines)
{
    // Has to come before the page opens, so that the first fetch is made for this account:
    // connected, but without aliases or a connection time.
    signInAs(3);
    ASSERT_TRUE(openScreen());
    EXPECT_EQ(cardView(), QStringLiteral("connected"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("integrationAliasCount"))->text(), QStringLiteral("Email Aliases (0)"));
    EXPECT_TRUE(aliasLines().isEmpty());
    // The label stays shown with an empty text; if it were hidden, shown() would find nothing and
    // return null.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("integrationConnectedOn"))->text(), QString());
    bool noAliasesLine = false;
    // This line is looked for by its text among the visible labels, and one match is enough.
    for (QLabel* l : window->findChildren<QLabel*>())
        noAliasesLine |= l->isVisibleTo(window.get()) && l->text() == u"No aliases found for this account.";
    EXPECT_TRUE(noAliasesLine);
}
