/*
 * Walks the recovery, onboarding and restart paths by clicking and typing on the app's own pages,
 * then checks the route, the toasts and what the test server was asked. The fixtures take their
 * helpers from AuthScreenTest and add nothing to it. Answers come back through the event loop, so
 * a test waits for a route or a toast before it checks the result. The address patterns are tested
 * on their own, without an app. The restart tests depend on order: what was stored must be
 * complete before the first app goes, and loaded before the second is built.
 */
#include "auth_fixture.h"

#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/login_controller.h"
#include "controller/new_password_controller.h"
#include "controller/otp_verification_controller.h"
#include "utils/secret_store.h"
#include "utils/text_patterns.h"

#include <QTemporaryDir>

using namespace testing_support;

class RecoveryTest : public AuthScreenTest { };

TEST_F(RecoveryTest, theResetLinkRequestEndsOnTheSuccessPage)
{
    startApp();
    click(child(QStringLiteral("forgotPasswordLink")));
    ASSERT_EQ(route(), QStringLiteral("/forgot-password"));
    // The empty form is refused on the page itself: the field shows the error and the call count
    // stays at 0.
    click(labelled(QStringLiteral("Send Reset Link")));
    EXPECT_EQ(errorOf(QStringLiteral("forgotEmailField")), QStringLiteral("Please enter your email"));
    EXPECT_EQ(server().callCount("/forgot_password/"), 0);
    saveScreenshot(app.get(), QStringLiteral("auth_forgot_password"));

    type(QStringLiteral("forgotEmailField"), QStringLiteral("nobody@harborpine.example"));
    click(labelled(QStringLiteral("Send Reset Link")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("No user found with this email address.") });
    EXPECT_EQ(route(), QStringLiteral("/forgot-password"));

    // failNext has to be set before the click that sends the request it should fail.
    server().failNext("/forgot_password/", 500);
    click(labelled(QStringLiteral("Send Reset Link")));
    // The toast list keeps growing: the unknown address made one failure, so this one is
    // recognised by a size of 2.
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() == 2; }));

    auto* field = child<AuthTextField>(QStringLiteral("forgotEmailField"));
    // type() adds to what the field holds, so the old address has to be cleared first.
    field->lineEdit()->clear();
    type(QStringLiteral("forgotEmailField"), QStringLiteral("daniel.okafor@harborpine.example"));
    click(labelled(QStringLiteral("Send Reset Link")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/success")));
    EXPECT_EQ(json::serialize(lastJsonBody("/forgot_password/")),
        QByteArray(R"({"email":"daniel.okafor@harborpine.example"})"));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Password reset link has been sent to your email.")));
    const QVariantMap args = core::Navigator::instance().argumentMap();
    EXPECT_EQ(args.value(QStringLiteral("title")).toString(), QStringLiteral("Forgot Password"));
    // The two spaces before the address are part of the compared text.
    EXPECT_EQ(args.value(QStringLiteral("message")).toString(),
        QStringLiteral("Password reset link has been sent to  daniel.okafor@harborpine.example"));
    EXPECT_EQ(args.value(QStringLiteral("buttonText")).toString(), QStringLiteral("Go to Login"));
    // A depth of 1 means the success page replaced the stack, so Back cannot return to the form.
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
}

TEST_F(RecoveryTest, theResetCodePagesNeverAcceptACode)
{
    startApp();
    core::Navigator::instance().to(QStringLiteral("/otp-forgot-password"),
        QVariantMap { { QStringLiteral("email"), QStringLiteral("daniel.okafor@harborpine.example") } });
    flushEvents();
    auto* code = page()->findChild<OtpCodeField*>();
    ASSERT_TRUE(code);
    // Five digits leave the code incomplete, so the button only asks for it. The sixth digit below
    // starts the check by itself, without a click.
    QTest::keyClicks(code->editor(), QStringLiteral("12345"));
    click(labelled(QStringLiteral("Verify")));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Please Enter OTP"));
    QTest::keyClicks(code->editor(), QStringLiteral("6"));
    flushEvents();
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to verify OTP. Please try again."));
    EXPECT_EQ(route(), QStringLiteral("/otp-forgot-password"));

    core::Navigator::instance().to(QStringLiteral("/new-password"));
    flushEvents();
    auto* c = core::find<NewPasswordController>();
    ASSERT_TRUE(c);
    click(labelled(QStringLiteral("Reset Password")));
    EXPECT_EQ(c->validatePassword(QString()), QStringLiteral("Please enter your password"));
    // The length the rule checks and the length its message names agree.
    EXPECT_EQ(c->validatePassword(QStringLiteral("1234567")), QStringLiteral("Password must be at least 8 characters"));
    EXPECT_EQ(c->validatePassword(QStringLiteral("12345678")), std::nullopt);
    // The confirm rule compares its argument with the text of passwordController, so that is
    // filled first. The two differ only in the case of the H.
    c->passwordController->setText(QStringLiteral("Harbor#2026"));
    EXPECT_EQ(c->validateConfirmPassword(QStringLiteral("harbor#2026")), QStringLiteral("Passwords Do Not Match"));
    // Even with an acceptable password set, updatePassword() leaves the user on this page.
    await(c->updatePassword());
    EXPECT_EQ(route(), QStringLiteral("/new-password"));
    // Closing the page clears what was typed.
    core::Navigator::instance().offAll(QStringLiteral("/login"));
    flushEvents();
    EXPECT_FALSE(core::isRegistered<NewPasswordController>());
}

TEST(EmailPattern, addressesAreCheckedWhole)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The pairs mark the edges of the pattern: a last label of one letter fails, a bracketed IP
    // address passes, and a space is accepted only inside a quoted local part. A leading space is
    // not trimmed away.
    const Case cases[] = {
        { "priya.raman@harborpine.example", true },
        { "priya@harborpine", false },
        { "priya@harborpine.e", false },
        { "priya@[10.0.12.7]", true },
        { "priya..raman@harborpine.example", false },
        { "priya raman@harborpine.example", false },
        { " priya@harborpine.example", false },
        { "\"priya raman\"@harborpine.example", true },
        { "priya@harbor-pine.co.uk", true },
        { "", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(patterns::isValidEmailAddress(QString::fromUtf8(c.text)), c.valid) << c.text;
    EXPECT_TRUE(patterns::isBareDomain(QStringLiteral("tidewater.co.uk")));
    EXPECT_FALSE(patterns::isBareDomain(QStringLiteral("https://tidewater.com")));
    EXPECT_FALSE(patterns::isBareDomain(QStringLiteral("tidewater.com/about")));
    // A bare domain needs a dot and more than one letter after the last one: "tidewater" and
    // "tidewater.c" both fail.
    EXPECT_FALSE(patterns::isBareDomain(QStringLiteral("tidewater")));
    EXPECT_FALSE(patterns::isBareDomain(QStringLiteral("tidewater.c")));
}

class OnboardingTest : public AuthScreenTest { };

TEST_F(OnboardingTest, theFirstLaunchShowsThePagesOnceAndSkipLeavesForSignIn)
{
    // The flag is stored before startApp() so that this start counts as the first launch.
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), true);
    startApp(QStringLiteral("/onboarding"));
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    saveScreenshot(app.get(), QStringLiteral("auth_onboarding_1"));
    auto* dots = child(QStringLiteral("pageIndicators"));
    // Skip is hidden and shown again rather than rebuilt, so this one pointer serves for the whole
    // test.
    auto* skip = child(QStringLiteral("onboardingSkip"));
    // The third dot: "Get Started", no "Skip".
    click(dots, QPoint(dots->width() - 4, 4));
    ASSERT_TRUE(waitUntilStill(app.get()));
    EXPECT_TRUE(labelled(QStringLiteral("Get Started")));
    EXPECT_FALSE(skip->isVisible());
    saveScreenshot(app.get(), QStringLiteral("auth_onboarding_3"));
    // Four pixels from the left lies on the first dot. Going back to page one first makes the
    // later "Next" land on page two.
    click(dots, QPoint(4, 4));
    ASSERT_TRUE(waitUntilStill(app.get()));
    EXPECT_TRUE(labelled(QStringLiteral("Next")));
    EXPECT_TRUE(skip->isVisible());
    click(labelled(QStringLiteral("Next")));
    ASSERT_TRUE(waitUntilStill(app.get()));
    saveScreenshot(app.get(), QStringLiteral("auth_onboarding_2"));
    click(skip);
    // Login is the only entry left, which is why back() has nowhere to go and returns false.
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList { QStringLiteral("/login") });
    EXPECT_FALSE(core::Navigator::instance().back());
}

class SessionRestartTest : public AuthScreenTest { };

TEST_F(SessionRestartTest, aStoredSessionOpensHomeOnTheNextStart)
{
    QTemporaryDir dir;
    const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
    const QString secrets = dir.filePath(QStringLiteral("session.secrets"));
    SharedPref::useSettingsFile(prefs);
    SharedPref::setSecretStore(makeFileSecretStore(secrets));
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    startApp();
    signInAs(QStringLiteral("priya.raman@harborpine.example"), QStringLiteral("kestrum-dev"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // Secrets are written asynchronously. Without this wait the second store could open a file
    // that does not hold the token yet.
    await(SharedPref::flushSecrets());
    const QString token = Session::accessToken();

    // The process ends; a new one starts from what was stored.
    app.reset();
    // The navigator, the service locator and Session outlive app.reset(). Each is emptied by hand,
    // or the second start could find the session in memory instead of in the files.
    core::Navigator::instance().clear();
    core::ServiceLocator::instance().reset();
    flushEvents();
    Session::clear();
    SharedPref::useSettingsFile(prefs);
    // A new store over the same file, loaded before MyApp is built, so that the token is there
    // when the start looks for it.
    SharedPref::setSecretStore(makeFileSecretStore(secrets));
    await(SharedPref::loadSecrets());
    // From here on the counts cover the second start only, which gives the refresh count at the
    // end its meaning.
    server().resetCounts();
    app = std::make_unique<kestrum::MyApp>();
    app->resize(1280, 800);
    app->show();
    ASSERT_TRUE(spinUntil([] { return route() != QStringLiteral("/splash"); }));
    EXPECT_EQ(route(), QStringLiteral("/home"));
    EXPECT_EQ(Session::accessToken(), token);
    EXPECT_EQ(Session::userName, QStringLiteral("Priya Raman"));
    EXPECT_EQ(server().callCount("/token/refresh/"), 0);
}

TEST_F(SessionRestartTest, leavingTheSignInPageWhileItsRequestIsInFlightTouchesNothingDead)
{
    startApp();
    server().delayNext("/token/obtain/", 300);
    // A QPointer turns null when its object is deleted, so it can show that the controller went
    // with its page.
    QPointer<LoginController> controller = core::find<LoginController>();
    signInAs(QStringLiteral("priya.raman@harborpine.example"), QStringLiteral("kestrum-dev"));
    // The request must be running before the page is left, otherwise nothing would be in flight.
    ASSERT_TRUE(controller && controller->isLoading.peek());
    core::Navigator::instance().offAll(QStringLiteral("/onboarding"));
    flushEvents();
    EXPECT_FALSE(controller);
    EXPECT_TRUE(spinUntil([] { return server().callCount("/token/obtain/") == 1; }));
    // The delayed answer has to arrive before the checks below. Checked earlier, they would pass
    // without having tested anything.
    ASSERT_TRUE(waitForAnswers());
    // The answer found no one to sign in: the user had left.
    EXPECT_EQ(route(), QStringLiteral("/onboarding"));
    EXPECT_TRUE(Session::accessToken().isEmpty());
}
