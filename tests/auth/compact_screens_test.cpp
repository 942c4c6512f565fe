// The compact layouts of the sign-in, code, password, sign-up and onboarding
// screens, in the developer gallery's 360 x 724 frame, driven with real
// clicks and keys against the stand-in.

#include "auth_fixture.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_auth_layout/responsive_auth_page.h"
#include "common_widgets/otp_code_field/otp_code_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "controller/registration_controller.h"
#include "pages/dev/auth_compact_gallery.h"
#include "pages/dev/table_kit_gallery.h"
#include "pages/login/login_desktop_screen.h"
#include "pages/login/login_mobile_screen.h"
#include "pages/login/widgets/segment_controls.h"

#include <QAbstractButton>
#include <QScrollArea>

using namespace testing_support;

namespace {
const QString kCompactPassword = QStringLiteral("kestrum-dev");
// Handed to the gallery as a function, so the gallery can build the application inside its own
// frame; the parent passed in owns the view.
QWidget* compactRootView(QWidget* parent)
{
    return new kestrum::MyApp(parent);
}
} // namespace

// Tests here use either startGallery or startApp. The one not used leaves its pointer null, which
// TearDown accepts.
class CompactScreenTest : public AuthScreenTest {
protected:
    void TearDown() override
    {
        // The gallery contains the application view, so it has to go before the base class tears
        // down the services behind it.
        toasts.reset();
        gallery.reset();
        AuthScreenTest::TearDown();
    }

    // The gallery, past the splash, on its first screen (sign-in).
    void startGallery()
    {
        // The base class's app stays null here. The lookups still work, because they go through
        // the navigator and not through app.
        gallery.reset(createAuthCompactGallery(compactRootView));
        gallery->show();
        toasts = std::make_unique<ToastCapture>();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
        flushEvents();
    }
    void openEntry(const QString& route)
    {
        // Entries are named after their route, for example "galleryEntry:/onboarding".
        click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + route));
        ASSERT_TRUE(waitForRoute(route));
        flushEvents();
    }
    QWidget* frame() const { return auth_compact_gallery::rootView(gallery.get()); }
    // Null when the current page is not a responsive one, so tests assert on it before asking for
    // the layout.
    ResponsiveAuthPage* responsive() const { return qobject_cast<ResponsiveAuthPage*>(page()); }

    // Clicks into the kit field and types, as a user does.
    void typeInto(const QString& name, const QString& text)
    {
        auto* field = child<AppTextField>(name);
        ASSERT_TRUE(field);
        // The click gives the field its focus. The keys then add to the text already there, so
        // typing "de" after "abc" gives "abcde"; clear the field first to replace its text.
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(field->lineEdit(), text);
    }
    std::optional<QString> compactError(const QString& name)
    {
        auto* field = child<AppTextField>(name);
        return field ? field->currentError() : std::nullopt;
    }
    // Looks at primary buttons and skips hidden ones; a miss is recorded as a failure and returns
    // null.
    PrimaryButton* button(const QString& label) const
    {
        for (auto* b : page()->findChildren<PrimaryButton*>())
            if (b->isVisible() && b->label() == label)
                return b;
        ADD_FAILURE() << "no button " << label.toStdString() << " on " << route().toStdString();
        return nullptr;
    }
    void press(const QString& label) { click(button(label)); }
    // The chip of that name once it shows (chips a search rebuilds show on the next pass of the loop).
    QAbstractButton* chipNamed(const QString& name) const
    {
        // Filled in by the lambda, so the result of spinUntil can be ignored: a null pointer after
        // the wait means that no such chip was shown.
        QAbstractButton* shown = nullptr;
        testing_support::spinUntil([&] {
            for (auto* b : page()->findChildren<QAbstractButton*>(QStringLiteral("choiceChip")))
                if (b->text() == name && b->isVisible())
                    shown = b;
            return shown != nullptr;
        });
        if (!shown)
            ADD_FAILURE() << "no chip " << name.toStdString();
        return shown;
    }
    // A drag across `w` from one point to another, with the button held.
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        // The way is cut into eight moves, so the widget sees a drag and not a jump. For a drag of
        // 240 pixels each move covers 30, and the last one lands exactly on the end point.
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i)
            QTest::mouseMove(w, from + (to - from) * i / kSteps);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        flushEvents();
    }

    std::unique_ptr<QWidget> gallery;
};

TEST_F(CompactScreenTest, theGalleryOpensEveryScreenCompactAt360By724)
{
    qputenv("KESTRUM_GALLERY", "auth-compact");
    // Only a caller that can build the root view is offered it.
    EXPECT_EQ(std::unique_ptr<QWidget>(createDevGalleryFromEnvironment()), nullptr);
    std::unique_ptr<QWidget> chosen(createDevGalleryFromEnvironment(nullptr, compactRootView));
    // Cleared before the first fatal check that follows, so that a failure there cannot leave the
    // variable set for later tests.
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->objectName(), QStringLiteral("authCompactGallery"));
    // This gallery must be gone before startGallery makes another one, since both work with the
    // same navigator.
    chosen.reset();
    flushEvents();

    startGallery();
    for (const auto& entry : auth_compact_gallery::entries()) {
        SCOPED_TRACE(entry.route.toStdString());
        openEntry(entry.route);
        // Checked before use, because responsive() is dereferenced in the next line.
        ASSERT_TRUE(responsive());
        EXPECT_TRUE(responsive()->isCompact());
        EXPECT_EQ(page()->size(), auth_compact_gallery::kScreenSize);
        // Nothing of the compact page is wider than the frame: every scrolling column fits its width.
        for (auto* scroll : page()->findChildren<QScrollArea*>()) {
            if (scroll->isVisible() && scroll->widget()) {
                // A column wider than its viewport would be cut off or scroll sideways.
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << scroll->objectName().toStdString();
            }
        }
        // Turns a route into a file name: "/otp-login" loses its slash, becomes "otp_login" and is
        // saved as "auth_compact_otp_login".
        QString name = entry.route.mid(1);
        name.replace(u'-', u'_');
        saveScreenshot(frame(), QStringLiteral("auth_compact_") + name);
    }
}

TEST_F(CompactScreenTest, eachGalleryEntryFitsThePhone)
{
    startGallery();
    // Each entry replaces the screen before it: the walk starts from the last one.
    const QList<auth_compact_gallery::Entry>& entries = auth_compact_gallery::entries();
    openEntry(entries.last().route);
    auto* root = frame()->findChild<kestrum::MyApp*>();
    ASSERT_TRUE(root);
    // The callback only clicks the entry; unlike openEntry it does not wait for the route.
    testing_support::walkTheEntries(
        frame(), root->overlay(), QStringLiteral("auth"), entries, [this](const auth_compact_gallery::Entry& entry) {
            click(gallery->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.route));
        });
}

TEST_F(CompactScreenTest, everyGalleryScreenShowsItsDesktopLayoutAtTheMinimumWindow)
{
    startApp();
    // Wide enough for the desktop layout, which the test of the layout switch shows to begin at
    // 901.
    app->resize(1200, 700);
    flushEvents();
    for (const auto& entry : auth_compact_gallery::entries()) {
        SCOPED_TRACE(entry.route.toStdString());
        // The login type is kept in the session as well as in the route's arguments, so it is set
        // before the page is opened.
        if (entry.route == u"/otp-login")
            Session::loginType = entry.arguments.value(QStringLiteral("loginType")).toString();
        // Replaces the whole stack, so each screen stands alone and does not lie on top of the one
        // before.
        core::Navigator::instance().offAll(entry.route, entry.arguments);
        ASSERT_TRUE(waitForRoute(entry.route));
        flushEvents();
        ASSERT_TRUE(responsive());
        EXPECT_FALSE(responsive()->isCompact());
        EXPECT_EQ(page()->size(), QSize(1200, 700));
        for (auto* scroll : page()->findChildren<QScrollArea*>()) {
            if (scroll->isVisible() && scroll->widget()) {
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << scroll->objectName().toStdString();
            }
        }
        // Every shown button lies inside the window, side to side.
        QList<QWidget*> buttons;
        // Both kinds of button go into one list; a button that both searches find is simply
        // checked twice.
        for (auto* b : page()->findChildren<QAbstractButton*>())
            buttons << b;
        for (auto* b : page()->findChildren<PrimaryButton*>())
            buttons << b;
        EXPECT_FALSE(buttons.isEmpty());
        for (auto* b : buttons) {
            if (!b->isVisible())
                continue;
            // Buttons sit at different depths in the page, so their corners are mapped to page
            // coordinates before they are compared.
            const QRect at(b->mapTo(page(), QPoint(0, 0)), b->size());
            EXPECT_GE(at.left(), 0) << b->objectName().toStdString();
            // QRect::right() is the last column inside the rectangle, so on a page 1200 wide the
            // largest allowed value is 1199.
            EXPECT_LE(at.right(), page()->width() - 1) << b->objectName().toStdString();
        }
        QString name = entry.route.mid(1);
        name.replace(u'-', u'_');
        saveScreenshot(app.get(), QStringLiteral("auth_desktop_") + name + QStringLiteral("_1200x700"));
    }
}

TEST_F(CompactScreenTest, theLayoutFollowsTheWidthAndKeepsWhatWasTyped)
{
    startApp();
    // The narrowest width that still gives the desktop layout; the next step down, 900, is already
    // compact.
    app->resize(901, 800);
    flushEvents();
    ASSERT_TRUE(screen<LoginDesktopScreen>());
    type(QStringLiteral("loginEmailField"), kEmail);
    type(QStringLiteral("loginPasswordField"), QStringLiteral("abc"));

    app->resize(900, 800);
    flushEvents();
    // findChild also finds hidden widgets, so this proves that the desktop screen was removed and
    // not merely hidden.
    ASSERT_FALSE(screen<LoginDesktopScreen>());
    ASSERT_TRUE(screen<LoginMobileScreen>());
    // The field has the same object name in both layouts but another type, AppTextField here and
    // AuthTextField on the desktop, so the lookup must change with the layout.
    EXPECT_EQ(child<AppTextField>(QStringLiteral("loginEmailField"))->text(), kEmail);
    EXPECT_EQ(child<AppTextField>(QStringLiteral("loginPasswordField"))->text(), QStringLiteral("abc"));
    // Typing goes on in the compact layout, so the last check can show that text travels back as
    // well: "abc" and "de" must arrive as "abcde".
    typeInto(QStringLiteral("loginPasswordField"), QStringLiteral("de"));
    // The mode chosen on one layout is the other's too.
    auto* tabs = page()->findChild<AuthModeTabs*>();
    // Tab 0 is sign-in by password and tab 1 is sign-in by code.
    click(tabs, tabs->tabRect(1).center());
    EXPECT_EQ(screen<LoginMobileScreen>()->loginMode(), LoginMobileScreen::LoginMode::otp);

    app->resize(1280, 800);
    flushEvents();
    ASSERT_TRUE(screen<LoginDesktopScreen>());
    EXPECT_EQ(screen<LoginDesktopScreen>()->loginMode(), LoginDesktopScreen::LoginMode::otp);
    EXPECT_TRUE(labelled(QStringLiteral("Send OTP")));
    // Looked up again, because the earlier pointer belonged to the compact layout, which the
    // resize has replaced.
    tabs = page()->findChild<AuthModeTabs*>();
    click(tabs, tabs->tabRect(0).center());
    // On the desktop the mode is waited for, while the compact page above is checked straight
    // after the click.
    ASSERT_TRUE(spinUntil(
        [&] { return screen<LoginDesktopScreen>()->loginMode() == LoginFormState::LoginMode::emailPassword; }));
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("loginPasswordField"))->text(), QStringLiteral("abcde"));
}

TEST_F(CompactScreenTest, signingInByPasswordOnTheCompactPage)
{
    startGallery();
    ASSERT_TRUE(screen<LoginMobileScreen>());
    EXPECT_FALSE(page()->findChild<QWidget*>(QStringLiteral("loginDesktopScreen")));
    // Pressed with both fields empty: each field must show its own error at the same time, and no
    // request may go out.
    press(QStringLiteral("Login"));
    EXPECT_EQ(compactError(QStringLiteral("loginEmailField")), QStringLiteral("Please enter your email"));
    EXPECT_EQ(compactError(QStringLiteral("loginPasswordField")), QStringLiteral("Please enter your password"));
    EXPECT_EQ(server().callCount("/token/obtain/"), 0);
    saveScreenshot(frame(), QStringLiteral("auth_compact_login_errors"));

    typeInto(QStringLiteral("loginEmailField"), kEmail);
    typeInto(QStringLiteral("loginPasswordField"), kCompactPassword);
    // The password has to be hidden without the user doing anything.
    EXPECT_TRUE(child<AppTextField>(QStringLiteral("loginPasswordField"))->isObscured());
    press(QStringLiteral("Login"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // The route alone does not show what was sent, so the address is read from the request body
    // too.
    EXPECT_EQ(json::Reader(lastJsonBody("/token/obtain/")).string("email"), kEmail);
    EXPECT_FALSE(Session::accessToken().isEmpty());
}

TEST_F(CompactScreenTest, signingInByCodeOnTheCompactPages)
{
    startGallery();
    auto* tabs = page()->findChild<AuthModeTabs*>();
    click(tabs, tabs->tabRect(1).center());
    // The compact page follows the tap at once.
    EXPECT_EQ(screen<LoginMobileScreen>()->loginMode(), LoginMobileScreen::LoginMode::otp);
    EXPECT_TRUE(button(QStringLiteral("Send OTP")));
    typeInto(QStringLiteral("otpEmailField"), kEmail);
    saveScreenshot(frame(), QStringLiteral("auth_compact_login_code_tab"));
    press(QStringLiteral("Send OTP"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    // Compared as text, which pins the exact body: these two keys in this order and nothing more.
    EXPECT_EQ(QString::fromUtf8(json::serialize(lastJsonBody("/login_otp"))),
        QStringLiteral("{\"email\":\"%1\",\"login_type\":\"email\"}").arg(kEmail));
    ASSERT_TRUE(responsive() && responsive()->isCompact());
    // Read on arrival, before the countdown has taken its first second off the full two minutes.
    EXPECT_EQ(child<QLabel>(QStringLiteral("resendCountdown"))->text(), QStringLiteral("Resend OTP in 2:00"));
    EXPECT_TRUE(labelled(QStringLiteral("or")));
    auto* code = page()->findChild<OtpCodeField*>();
    ASSERT_TRUE(code);
    // Six cells of 44 with five gaps of 8 between them: 264 + 40 = 304 wide and 56 high.
    EXPECT_EQ(code->size(), QSize(6 * 44 + 5 * 8, 56));
    saveScreenshot(frame(), QStringLiteral("auth_compact_otp_login_arrived"));

    // The code exists once the request above has been answered, so it cannot be fetched earlier in
    // the test.
    const QString digits = QString::fromStdString(*server().lastOneTimeCode(kEmail.toStdString()));
    click(code);
    // One digit short on purpose: Login must complain about an incomplete code and stay on the
    // page.
    QTest::keyClicks(code->editor(), digits.left(5));
    press(QStringLiteral("Login"));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Please Enter OTP") });
    // Adds the sixth digit, which signs in without another press of the button.
    QTest::keyClicks(code->editor(), digits.mid(5));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // One call in all: the press with five digits sent nothing, and the full code was sent once.
    EXPECT_EQ(server().callCount("/verify_login_otp"), 1);
    EXPECT_FALSE(Session::accessToken().isEmpty());
}

TEST_F(CompactScreenTest, theBackArrowOfACompactPageReturnsToTheSignInPage)
{
    startGallery();
    click(child(QStringLiteral("forgotPasswordLink")));
    // Checked without a wait, because the link changes the route within the click.
    ASSERT_EQ(route(), QStringLiteral("/forgot-password"));
    press(QStringLiteral("Send Reset Link"));
    EXPECT_EQ(compactError(QStringLiteral("forgotEmailField")), QStringLiteral("Please enter your email"));
    // The empty address is caught by the form, so the server must not hear of it.
    EXPECT_EQ(server().callCount("/forgot_password/"), 0);
    click(child(QStringLiteral("mobileBackButton")));
    EXPECT_EQ(route(), QStringLiteral("/login"));
}

TEST_F(CompactScreenTest, theRegistrationChainRunsThroughItsCompactSteps)
{
    const QString email = QStringLiteral("abena.owusu@tidewater-goods.example");
    const QString password = QStringLiteral("Harbor#2026");
    startGallery();
    click(child(QStringLiteral("signUpLink")));
    ASSERT_EQ(route(), QStringLiteral("/registration"));
    // One controller serves the steps of the sign-up, so it is looked up once and read again at
    // the industry step.
    auto* chain = core::find<RegistrationController>();
    ASSERT_TRUE(chain);

    // The compact phone rule: nine digits are refused, an empty phone passes.
    typeInto(QStringLiteral("registrationEmailField"), email);
    auto* phone = child<QWidget>(QStringLiteral("registrationPhoneField"));
    // The phone field is made of several widgets, so the keys go to the line edit inside it.
    auto* phoneInput = phone->findChild<QLineEdit*>();
    QTest::mouseClick(phoneInput, Qt::LeftButton);
    QTest::keyClicks(phoneInput, QStringLiteral("987654321"));
    press(QStringLiteral("Continue"));
    EXPECT_EQ(server().callCount("/verify_email/"), 0);
    saveScreenshot(frame(), QStringLiteral("auth_compact_registration_phone_error"));
    // Emptied by keys, as a user would do it; the empty phone must then pass where nine digits did
    // not.
    phoneInput->selectAll();
    QTest::keyClick(phoneInput, Qt::Key_Backspace);
    press(QStringLiteral("Continue"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-registration")));
    // The body holds the address alone; the phone is not part of this step.
    EXPECT_EQ(json::serialize(lastJsonBody("/verify_email/")),
        QByteArray(R"({"email":"abena.owusu@tidewater-goods.example"})"));

    // The code step: the sixth digit checks the code.
    ASSERT_TRUE(responsive() && responsive()->isCompact());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("otpMessage"))->text().contains(email));
    auto* code = page()->findChild<OtpCodeField*>();
    click(code);
    QTest::keyClicks(code->editor(), QString::fromStdString(*server().lastOneTimeCode(email.toStdString())));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-password")));

    // Password: the rules apply while typing; the field's own eye shows the text.
    typeInto(QStringLiteral("newPasswordField"), QStringLiteral("harbor"));
    // The error is there without a press of Next: "harbor" has six characters and the rule asks
    // for eight.
    EXPECT_EQ(compactError(QStringLiteral("newPasswordField")),
        QStringLiteral("Password must be at least 8 characters long"));
    // typeInto adds to the text, so without this the field would hold "harbor" in front of the
    // real password.
    child<AppTextField>(QStringLiteral("newPasswordField"))->lineEdit()->clear();
    typeInto(QStringLiteral("newPasswordField"), password);
    typeInto(QStringLiteral("confirmPasswordField"), password);
    // The desktop's step-back button must not be built on the compact page.
    EXPECT_EQ(page()->findChildren<QWidget*>(QStringLiteral("stepBackButton")).size(), 0);
    saveScreenshot(frame(), QStringLiteral("auth_compact_create_password_typed"));
    press(QStringLiteral("Next"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-fl-name")));

    // Names; Enter in the last one goes on.
    press(QStringLiteral("Next"));
    EXPECT_EQ(compactError(QStringLiteral("firstNameField")), QStringLiteral("Please enter your first name"));
    typeInto(QStringLiteral("firstNameField"), QStringLiteral("Abena"));
    typeInto(QStringLiteral("lastNameField"), QStringLiteral("Owusu"));
    press(QStringLiteral("Next"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-industry")));

    // Industry: search, a chip, Next.
    typeInto(QStringLiteral("choiceSearchField"), QStringLiteral("mattress"));
    auto* longChip = chipNamed(QStringLiteral("Mattresses, hybrid mattresses, pillow, duvet (sleep technology)"));
    ASSERT_TRUE(longChip);
    auto* area = child<QScrollArea>(QStringLiteral("choiceChipArea"));
    // The longest label is the hard case: its chip must end inside the visible width and not run
    // out of it.
    EXPECT_LE(longChip->geometry().right(), area->viewport()->width());
    saveScreenshot(frame(), QStringLiteral("auth_compact_industry_long_chip"));
    child<AppTextField>(QStringLiteral("choiceSearchField"))->lineEdit()->clear();
    // Typed in capitals to show that the search ignores case: "MEDIA" must find "Online media".
    QTest::keyClicks(child<AppTextField>(QStringLiteral("choiceSearchField"))->lineEdit(), QStringLiteral("MEDIA"));
    click(chipNamed(QStringLiteral("Online media")));
    flushEvents();
    // Read from the controller, because the choice has to outlive this page and reach the request
    // at the end.
    EXPECT_EQ(chain->selectedIndustry.peek(), QStringLiteral("Online media"));
    press(QStringLiteral("Next"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-role")));
    click(chipNamed(QStringLiteral("Founder")));
    flushEvents();
    press(QStringLiteral("Next"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-company-info")));

    // Company: both fields, then the sign-up request.
    press(QStringLiteral("Next"));
    // The company fields are AuthTextField on the compact page too, so the base class's errorOf
    // and type are used here, not compactError and typeInto.
    EXPECT_EQ(errorOf(QStringLiteral("companyNameField")), QStringLiteral("Please enter company name"));
    type(QStringLiteral("companyNameField"), QStringLiteral("Tidewater Goods"));
    type(QStringLiteral("companyDomainField"), QStringLiteral("tidewater-goods.com"));
    saveScreenshot(frame(), QStringLiteral("auth_compact_company_typed"));
    press(QStringLiteral("Next"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/success")));
    const auto seen = server().lastRequest("/business/sign_up/");
    ASSERT_TRUE(seen);
    // Finds a part of the multipart request by name. A missing part gives an empty string, so the
    // comparison with the expected value fails.
    auto part = [&](const char* name) {
        for (const auto& p : seen->parts)
            if (p.name == name)
                return p.content;
        return std::string();
    };
    EXPECT_EQ(part("email"), email.toStdString());
    EXPECT_EQ(part("password"), password.toStdString());
    // First and last name were typed in separate fields and are sent as one value, joined by a
    // space.
    EXPECT_EQ(part("contactPerson"), "Abena Owusu");
    EXPECT_EQ(part("industry"), "Online media");
    EXPECT_EQ(part("role"), "Founder");
    EXPECT_EQ(part("website"), "https://tidewater-goods.com");
    saveScreenshot(frame(), QStringLiteral("auth_compact_signed_up"));
}

TEST_F(CompactScreenTest, onboardingPagesSwipeAndGetStartedLeavesForSignIn)
{
    startGallery();
    openEntry(QStringLiteral("/onboarding"));
    // The compact pages have no "Skip".
    for (auto* l : page()->findChildren<QLabel*>())
        EXPECT_FALSE(l->isVisible() && l->text() == QStringLiteral("Skip"));
    auto* pager = child(QStringLiteral("onboardingPager"));
    auto* dots = page()->findChild<QWidget*>(QStringLiteral("compactPageDots"));
    ASSERT_TRUE(pager && dots);
    const QPoint middle = pager->rect().center();
    // Gives the index of the page that fills the pager, or -1 while a turn is under way and no
    // page is lined up with the left edge.
    auto pageShown = [&] {
        // The page whose left edge sits at the pager's left edge.
        const auto pagesNow = pager->findChildren<QScrollArea*>(QStringLiteral("onboardingPage"));
        for (int i = 0; i < pagesNow.size(); ++i)
            if (pagesNow[i]->mapTo(pager, QPoint(0, 0)).x() == 0)
                return i;
        return -1;
    };
    auto settled = [&] { return spinUntil([&] { return pageShown() >= 0; }); };

    // A swipe to the left turns to the second page.
    drag(pager, middle + QPoint(120, 0), middle - QPoint(120, 0));
    ASSERT_TRUE(settled());
    EXPECT_EQ(pageShown(), 1);
    EXPECT_TRUE(button(QStringLiteral("Next")));
    saveScreenshot(frame(), QStringLiteral("auth_compact_onboarding_2"));
    // A short drag springs back.
    drag(pager, middle + QPoint(20, 0), middle - QPoint(20, 0));
    ASSERT_TRUE(settled());
    EXPECT_EQ(pageShown(), 1);
    // Next moves on to the third page, which offers "Get Started".
    press(QStringLiteral("Next"));
    // Waits for the new index itself: right after the press the old page may still be lined up,
    // and settled() would accept that.
    ASSERT_TRUE(spinUntil([&] { return pageShown() == 2; }));
    EXPECT_TRUE(button(QStringLiteral("Get Started")));
    saveScreenshot(frame(), QStringLiteral("auth_compact_onboarding_3"));
    // A swipe to the right goes back a page, and the label with it.
    drag(pager, middle - QPoint(120, 0), middle + QPoint(120, 0));
    ASSERT_TRUE(spinUntil([&] { return pageShown() == 1; }));
    EXPECT_TRUE(button(QStringLiteral("Next")));
    drag(pager, middle + QPoint(120, 0), middle - QPoint(120, 0));
    ASSERT_TRUE(spinUntil([&] { return pageShown() == 2; }));
    press(QStringLiteral("Get Started"));
    // The sign-in page must be the whole stack, so that going back cannot return to the
    // onboarding; back() therefore reports false.
    EXPECT_EQ(core::Navigator::instance().stack(), QStringList { QStringLiteral("/login") });
    EXPECT_FALSE(core::Navigator::instance().back());
}
