#include "auth_fixture.h"

#include "controller/access/access_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/login_controller.h"
#include "pages/login/login_desktop_screen.h"
#include "pages/login/widgets/segment_controls.h"
#include "utils/secret_store.h"
#include "utils/write_lane.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testing_support;

namespace {
const QString kPassword = QStringLiteral("kestrum-dev");
} // namespace

class LoginScreenTest : public AuthScreenTest {
protected:
    LoginDesktopScreen* login() { return screen<LoginDesktopScreen>(); }
};

TEST_F(LoginScreenTest, signingInByPasswordKeepsTheTokensInTheKeychainAndLandsOnHome)
{
    // A settings file of its own lets the test read the raw bytes back at the end, and the memory
    // store keeps the secrets apart from that file. Both are put in place before startApp(), so
    // the app's own reads and writes go through them.
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("prefs.ini"));
    SharedPref::useSettingsFile(settingsFile);
    SharedPref::setSecretStore(makeMemorySecretStore());
    // Saved after useSettingsFile(), so the flag goes into the file this test has just chosen.
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    // Capturing starts before the app does, so the log checks at the end cover the launch as well
    // as the sign-in.
    LogCapture log;
    startApp();
    saveScreenshot(app.get(), QStringLiteral("auth_login_password"));

    signInAs(kEmail, kPassword);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // A depth of one means home replaced the login page instead of being pushed on top of it:
    // going back cannot lead to the login form.
    EXPECT_EQ(core::Navigator::instance().depth(), 1);

    // The request that asks for tokens must carry none itself, neither as a body key nor as a
    // header. Header names are looked up in lower case, the same spelling under which the
    // one-time-code test finds its bearer token.
    const auto seen = lastJsonBody("/token/obtain/");
    EXPECT_EQ(json::Reader(seen).string("email"), kEmail);
    EXPECT_FALSE(seen.contains("Authorization"));
    EXPECT_TRUE(server().lastRequest("/token/obtain/")->headers.count("authorization") == 0);

    // The session values, and the tokens in the secret store only.
    EXPECT_FALSE(Session::accessToken().isEmpty());
    // The emptiness checks matter further down too: every text contains the empty text, so the
    // searches for leaked tokens only make sense with real values.
    EXPECT_FALSE(Session::refreshToken().isEmpty());
    EXPECT_EQ(Session::userEmail, kEmail);
    EXPECT_EQ(Session::userName, QStringLiteral("Priya Raman"));
    auto* secrets = SharedPref::secretStore();
    // Reading the secret store is asynchronous, so await() runs the read to its end before the
    // value is compared with the one in the session.
    EXPECT_EQ(await(secrets->read(QString::fromLatin1(prefkeys::userAccessTokenKey))), Session::accessToken());
    EXPECT_EQ(await(secrets->read(QString::fromLatin1(prefkeys::refreshTokenKey))), Session::refreshToken());
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userNameKey)), QStringLiteral("Priya Raman"));
    // The preferences file is written on the writing lane.
    write_lane::waitForWrites();
    // The raw file is searched instead of asking for a key, so a token saved under an unexpected
    // key would be found as well.
    QFile prefs(settingsFile);
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QByteArray stored = prefs.readAll();
    // Finding the name first shows that the file has been written and that plain text can be found
    // in it; without that, the two absences below would prove nothing.
    EXPECT_TRUE(stored.contains("Priya Raman"));
    EXPECT_FALSE(stored.contains(Session::accessToken().toUtf8()));
    EXPECT_FALSE(stored.contains(Session::refreshToken().toUtf8()));

    // The home data was warmed up before the shell opened.
    EXPECT_TRUE(core::isRegistered<AccessController>());
    EXPECT_TRUE(core::isRegistered<DashboardController>());
    // Nothing secret reached the log.
    EXPECT_FALSE(log.text().contains(kPassword));
    EXPECT_FALSE(log.text().contains(Session::accessToken()));
    EXPECT_FALSE(log.text().contains(Session::refreshToken()));
}

// The dashboard is kept for the whole run and cleared when a session ends:
// the next sign-in loads the new session's figures into it.
TEST_F(LoginScreenTest, signingInAgainLoadsTheKeptDashboardAnew)
{
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    startApp();
    // The locator takes ownership and kept is only a borrowed pointer. Registering before the
    // sign-in makes the app meet an existing dashboard instead of creating its own.
    auto* kept = core::ServiceLocator::instance().putPermanent(std::make_unique<DashboardController>());
    // The load that runs without a session has to end first, and it must leave no figures;
    // otherwise the wait after the sign-in could be satisfied by old data.
    ASSERT_TRUE(spinUntil([kept] { return !kept->isStatsLoading.peek(); }));
    ASSERT_FALSE(kept->stats.peek());
    // Counted once that first load is over, so whatever it sent is already in the number and only
    // the sign-in can raise it.
    const int before = server().callCount("/dashboard/stats/");

    signInAs(kEmail, kPassword);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    EXPECT_TRUE(spinUntil([kept] { return kept->stats.peek().has_value(); }));
    // Exactly one more request: clearing the old session's figures and opening home must not each
    // start a load, which would give before + 2.
    EXPECT_EQ(server().callCount("/dashboard/stats/"), before + 1);
}

// Each refusal must end with one toast, the login page still open, the button usable again and no
// token kept.
TEST_F(LoginScreenTest, refusalsShowTheirTextAndKeepThePage)
{
    startApp();
    struct Case {
        const char* name;
        int forcedStatus; // 0: the stand-in decides
        QString password;
        QString toast;
    };
    const Case cases[] = {
        { "wrong password answers 400 with its detail", 0, QStringLiteral("not-the-password"),
            QStringLiteral("Invalid email or password.") },
        { "401 shows the fixed text whatever the body", 401, kPassword, QStringLiteral("No Active Account Found!") },
        { "403 too", 403, kPassword, QStringLiteral("No Active Account Found!") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a newly opened login page, and flushEvents() lets it settle before
        // anything is typed.
        core::Navigator::instance().offAll(QStringLiteral("/login"));
        flushEvents();
        // A fresh capture drops the toasts of the case before; with the old one the wait below
        // would end at once on an earlier failure.
        toasts = std::make_unique<ToastCapture>();
        if (c.forcedStatus)
            server().failNext("/token/obtain/", c.forcedStatus);
        signInAs(kEmail, c.password);
        ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
        // The whole list is compared, so a second toast for the same refusal fails the test too.
        EXPECT_EQ(toasts->failures(), QStringList { c.toast });
        EXPECT_EQ(route(), QStringLiteral("/login"));
        EXPECT_FALSE(core::find<LoginController>()->isLoading.peek());
        EXPECT_TRUE(Session::accessToken().isEmpty());
    }
}

TEST_F(LoginScreenTest, aSignInTheServerLeavesUnansweredSaysItDidNotAnswerInTime)
{
    startApp();
    // The limit is 0.3 seconds and the answer is held back for 5000 ms. The wide gap makes the
    // client give up first even on a slow machine. The limit is loaded before the sign-in, so that
    // the request is sent under it.
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=0.3"));
    server().delayNext("/token/obtain/", 5000);
    signInAs(kEmail, kPassword);
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures(),
        QStringList { QStringLiteral("The server did not answer in time. Please try again later.") });
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_FALSE(core::find<LoginController>()->isLoading.peek());
    EXPECT_TRUE(Session::accessToken().isEmpty());
}

TEST_F(LoginScreenTest, invalidEntriesShowTheirMessagesAndSendNothing)
{
    startApp();
    click(labelled(QStringLiteral("Login")));
    EXPECT_EQ(errorOf(QStringLiteral("loginEmailField")), QStringLiteral("Please enter your email"));
    EXPECT_EQ(errorOf(QStringLiteral("loginPasswordField")), QStringLiteral("Please enter your password"));

    // Each entry misses its rule narrowly: the address has no dot after the "@", and "abcd" has
    // four characters where five are the minimum.
    type(QStringLiteral("loginEmailField"), QStringLiteral("priya@harborpine"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("abcd"));
    click(labelled(QStringLiteral("Login")));
    EXPECT_EQ(errorOf(QStringLiteral("loginEmailField")), QStringLiteral("Please enter a valid email"));
    EXPECT_EQ(errorOf(QStringLiteral("loginPasswordField")), QStringLiteral("Password must be at least 5 characters"));
    saveScreenshot(app.get(), QStringLiteral("auth_login_errors"));
    // Zero covers both presses of Login so far, the one on the empty form and the one with the bad
    // entries.
    EXPECT_EQ(server().callCount("/token/obtain/"), 0);

    // A leading blank is part of the address: nothing is trimmed.
    auto* email = child<AuthTextField>(QStringLiteral("loginEmailField"));
    // Typing adds to what the field holds, so the earlier address has to go before the one with
    // the leading blank is entered.
    email->lineEdit()->clear();
    type(QStringLiteral("loginEmailField"), QStringLiteral(" ") + kEmail);
    EXPECT_EQ(errorOf(QStringLiteral("loginEmailField")), QStringLiteral("Please enter a valid email"));
    EXPECT_EQ(server().callCount("/token/obtain/"), 0);
}

// Switching tabs must neither copy a text into the other tab nor lose one: the values typed first
// are checked again after a trip to the code tab and back.
TEST_F(LoginScreenTest, theTwoTabsKeepTheirOwnTexts)
{
    startApp();
    type(QStringLiteral("loginEmailField"), kEmail);
    type(QStringLiteral("loginPasswordField"), kPassword);
    auto* tabs = page()->findChild<AuthModeTabs*>();
    // The tabs share one widget, so a click is aimed at the middle of a tab's rectangle; index 0
    // is the password tab and index 1 the code tab.
    click(tabs, tabs->tabRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return login()->loginMode() == LoginDesktopScreen::LoginMode::otp; }));
    EXPECT_TRUE(labelled(QStringLiteral("Send OTP")));
    // The code tab's own e-mail is empty, whatever the other tab holds.
    click(labelled(QStringLiteral("Send OTP")));
    EXPECT_EQ(errorOf(QStringLiteral("otpEmailField")), QStringLiteral("Please enter your email"));
    EXPECT_EQ(server().callCount("/login_otp"), 0);

    click(tabs, tabs->tabRect(0).center());
    ASSERT_TRUE(spinUntil([&] { return login()->loginMode() == LoginDesktopScreen::LoginMode::emailPassword; }));
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("loginEmailField"))->text(), kEmail);
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("loginPasswordField"))->text(), kPassword);
}

TEST_F(LoginScreenTest, aModeOrChannelChosenLeavesTheKeyboardInItsFirstField)
{
    startApp();
    auto* tabs = page()->findChild<AuthModeTabs*>();
    ASSERT_TRUE(tabs);
    click(tabs, tabs->tabRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return login()->loginMode() == LoginDesktopScreen::LoginMode::otp; }));
    // typeIntoFocus() names no field and its keys go wherever the focus is, so the page must have
    // stopped moving before the test types.
    waitUntilStill(page());
    // Typed straight after the click: the code tab's e-mail takes it.
    typeIntoFocus(QStringLiteral("noor@harborpine.example"));
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("otpEmailField"))->text(), QStringLiteral("noor@harborpine.example"));

    auto* channel = page()->findChild<ChannelSwitch*>();
    ASSERT_TRUE(channel);
    click(channel, channel->halfRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return login()->otpMode() == LoginDesktopScreen::OtpMode::phone; }));
    waitUntilStill(page());
    typeIntoFocus(QStringLiteral("5550100"));
    // Only a part of the number is looked for, because the point is which field received the keys
    // and not how it lays the digits out. The streamed text shows the actual content on a failure.
    EXPECT_TRUE(child<AuthTextField>(QStringLiteral("loginPhoneField"))->text().contains(QStringLiteral("555")))
        << child<AuthTextField>(QStringLiteral("loginPhoneField"))->text().toStdString();

    click(tabs, tabs->tabRect(0).center());
    ASSERT_TRUE(spinUntil([&] { return login()->loginMode() == LoginDesktopScreen::LoginMode::emailPassword; }));
    waitUntilStill(page());
    typeIntoFocus(QStringLiteral("a"));
    // An exact match also shows that the earlier typing went to the other fields: had any of it
    // landed here, the text would be longer than "a".
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("loginEmailField"))->text(), QStringLiteral("a"));
}

TEST_F(LoginScreenTest, thePasswordIsMaskedUntilTheEyeIsPressed)
{
    startApp();
    auto* field = child<AuthTextField>(QStringLiteral("loginPasswordField"));
    type(QStringLiteral("loginPasswordField"), QStringLiteral("  spaced  "));
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    auto* eye = field->findChild<QToolButton*>(QStringLiteral("passwordEye"));
    click(eye);
    flushEvents();
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);
    // The button is looked up again instead of reusing eye, so the check does not depend on the
    // same button object surviving the press.
    EXPECT_EQ(field->findChild<QToolButton*>(QStringLiteral("passwordEye"))->property("iconName").toString(),
        QStringLiteral("visibility"));
    // Typed exactly, blanks included.
    EXPECT_EQ(field->text(), QStringLiteral("  spaced  "));
}

TEST_F(LoginScreenTest, linksOpenSignUpAndPasswordRecoveryOnTop)
{
    startApp();
    click(child(QStringLiteral("forgotPasswordLink")));
    // Comparing the whole stack shows that the login page stays underneath, which is what lets
    // back() return to it for the second link.
    EXPECT_EQ(core::Navigator::instance().stack(),
        (QStringList { QStringLiteral("/login"), QStringLiteral("/forgot-password") }));
    core::Navigator::instance().back();
    flushEvents();
    click(child(QStringLiteral("signUpLink")));
    EXPECT_EQ(core::Navigator::instance().stack(),
        (QStringList { QStringLiteral("/login"), QStringLiteral("/registration") }));
}

// A contact that starts with "+" and a known calling code is cut after that code: "+971501234567"
// becomes "+971" and "501234567". When no code fits, only the "+" is dropped, so "+0123" is sent
// as "0123" with "+91".
TEST(LoginOtpBody, phoneContactsAreSplitAtTheirCallingCode)
{
    struct Case {
        QString contact;
        QString phone;
        QString countryCode;
    };
    const Case cases[] = {
        { QStringLiteral("+919876543210"), QStringLiteral("9876543210"), QStringLiteral("+91") },
        { QStringLiteral("+14155550134"), QStringLiteral("4155550134"), QStringLiteral("+1") },
        { QStringLiteral("+971501234567"), QStringLiteral("501234567"), QStringLiteral("+971") },
        { QStringLiteral("+447911123456"), QStringLiteral("7911123456"), QStringLiteral("+44") },
        // Without "+", or with no calling code of the list: sent whole with +91.
        { QStringLiteral("9876543210"), QStringLiteral("9876543210"), QStringLiteral("+91") },
        { QStringLiteral("+0123"), QStringLiteral("0123"), QStringLiteral("+91") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact.toStdString());
        const json::Object body = LoginController::loginOtpBody(c.contact, QStringLiteral("phone"));
        // The serialized text is compared, which fixes the order of the keys as well as their
        // values.
        EXPECT_EQ(QString::fromUtf8(json::serialize(body)),
            QStringLiteral("{\"phone\":\"%1\",\"country_code\":\"%2\",\"login_type\":\"phone\"}")
                .arg(c.phone, c.countryCode));
    }
    // An e-mail contact goes out under its own key and without a country code.
    EXPECT_EQ(json::serialize(LoginController::loginOtpBody(QStringLiteral("a@b.co"), QStringLiteral("email"))),
        QByteArray(R"({"email":"a@b.co","login_type":"email"})"));
}

TEST_F(LoginScreenTest, badAnswersSayWhatHappenedAndNeverSignIn)
{
    startApp();
    // The peer sends back prepared bytes as they are, which allows answers that are not valid HTTP
    // bodies or not JSON at all; closedBase is an address where no server listens.
    RawHttpPeer peer;
    const QString closedBase = deadAddress();
    const QString unexpected = QStringLiteral("The server answered unexpectedly. Please try again later.");
    struct Case {
        const char* name;
        QByteArray peerAnswer; // empty: the stand-in answers
        int forcedStatus; // the stand-in's forced status; 0: none
        bool malformed; // the stand-in's truncated JSON
        bool refused; // no server listens
        QString toast;
    };
    // A 200 alone is no sign-in: both tokens must be there and filled. In the last row
    // Content-Length promises 100 bytes but only the six of {"id": follow, so the body never
    // becomes complete.
    const Case cases[] = {
        { "a refused connection", {}, 0, false, true,
            QStringLiteral("Cannot reach the server. Check your connection and try again.") },
        { "truncated JSON with 200", {}, 0, true, false, unexpected },
        { "an HTML page with 200",
            RawHttpPeer::answer(200, "text/html", "<html><body>Service Unavailable</body></html>"), 0, false, false,
            unexpected },
        { "200 with an access token only",
            RawHttpPeer::answer(200, "application/json", R"({"access":"eyJ.a.b","name":"Priya"})"), 0, false, false,
            unexpected },
        { "200 with an empty refresh token",
            RawHttpPeer::answer(200, "application/json", R"({"access":"eyJ.a.b","refresh":""})"), 0, false, false,
            unexpected },
        { "a 502 from a proxy", {}, 502, false, false,
            QStringLiteral("The server answered unexpectedly (502). Please try again later.") },
        { "a body cut off after its status line",
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"id\":", 0, false, false,
            unexpected },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useBaseUrl(c.refused             ? closedBase
                : c.peerAnswer.isEmpty() ? QString::fromStdString(server().baseUrl())
                                         : peer.baseUrl());
        // An empty answer is harmless here, because in that case the base address does not lead to
        // the peer.
        peer.setAnswer(c.peerAnswer);
        if (c.forcedStatus)
            server().failNext("/token/obtain/", c.forcedStatus);
        if (c.malformed)
            server().malformNext("/token/obtain/");
        core::Navigator::instance().offAll(QStringLiteral("/login"));
        flushEvents();
        toasts = std::make_unique<ToastCapture>();
        signInAs(kEmail, kPassword);
        ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
        EXPECT_EQ(toasts->failures(), QStringList { c.toast });
        EXPECT_EQ(route(), QStringLiteral("/login"));
        EXPECT_FALSE(core::find<LoginController>()->isLoading.peek());
        EXPECT_TRUE(Session::accessToken().isEmpty());
        // The stored settings are checked besides the session, so an access token that came
        // without its refresh token must not be left there either.
        EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty());
    }
}
