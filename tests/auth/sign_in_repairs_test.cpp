// Faults seen when the sign-in pages were used with a real keyboard and
// mouse: each test drives the desktop page as a user does.

#include "auth_fixture.h"

#include "app_base_theme.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/desktop_auth_layout/desktop_auth_layout.h"
#include "common_widgets/otp_code_field/otp_code_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "pages/login/widgets/segment_controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

using namespace testing_support;

class SignInRepairsTest : public AuthScreenTest {
protected:
    // Presses Enter in the line edit inside the named field, as the keyboard would, then lets the
    // page react. An ASSERT that fails here ends only this helper; the calling test goes on.
    void pressEnter(const QString& fieldName)
    {
        auto* field = child<AuthTextField>(fieldName);
        ASSERT_TRUE(field);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        flushEvents();
    }
};

TEST_F(SignInRepairsTest, theSignInPageOpensWithTheEmailFieldFocused)
{
    startApp();
    auto* email = child<AuthTextField>(QStringLiteral("loginEmailField"));
    ASSERT_TRUE(email);
    // The window's own focus widget is asked, because it is known even when the window is not the
    // active one on the desktop. Focus may arrive a little after the page, hence the wait.
    ASSERT_TRUE(spinUntil([&] { return app->window()->focusWidget() == email->lineEdit(); }));
    // Typing goes straight into it.
    QTest::keyClicks(app->window()->focusWidget(), QStringLiteral("priya"));
    EXPECT_EQ(email->text(), QStringLiteral("priya"));
}

TEST_F(SignInRepairsTest, closingTheSignInPageWhileItsFieldHasFocusIsClean)
{
    startApp();
    auto* email = child<AuthTextField>(QStringLiteral("loginEmailField"));
    ASSERT_TRUE(email);
    ASSERT_TRUE(spinUntil([&] { return app->window()->focusWidget() == email->lineEdit(); }));
    // The page goes while the field still holds the focus; the field's
    // focus relay must not reach the half-destroyed field (the sanitizer sees it).
    QPointer<QWidget> gone(page());
    // Clearing the navigator removes the page, but its deletion may take some turns of the event
    // loop. The QPointer turns null once it is really gone, and getting that far is the result of
    // the test.
    core::Navigator::instance().clear();
    ASSERT_TRUE(spinUntil([&] { return gone.isNull(); }));
}

TEST_F(SignInRepairsTest, theSignUpLineOfTheSignInPageStaysOnOneLine)
{
    // Each size gets an app of its own, so the second layout does not inherit anything from the
    // first.
    for (const QSize size : { QSize(1280, 800), QSize(1200, 700) }) {
        startApp();
        app->resize(size);
        flushEvents();
        auto* line = child<QLabel>(QStringLiteral("noAccountText"));
        auto* link = child<QWidget>(QStringLiteral("signUpLink"));
        ASSERT_TRUE(line && link);
        // Wrapped text needs at least two line heights. With a font 20 pixels high, the label must
        // stay below 40.
        EXPECT_LT(line->height(), 2 * line->fontMetrics().height()) << size.width();
        EXPECT_TRUE(line->text().startsWith(QStringLiteral("Don't have an account?")));
        // The link follows the text on its line.
        EXPECT_EQ(line->mapTo(page(), QPoint(line->width(), 0)).x(), link->mapTo(page(), QPoint(0, 0)).x());
        app.reset();
        flushEvents();
    }
}

TEST_F(SignInRepairsTest, enterSubmitsTheSignInForm)
{
    startApp();
    type(QStringLiteral("loginEmailField"), kEmail);
    // The password is still empty, so Enter has to stop at the form's own check and send nothing.
    pressEnter(QStringLiteral("loginEmailField"));
    // The form is checked as the button would check it.
    EXPECT_EQ(errorOf(QStringLiteral("loginPasswordField")), QStringLiteral("Please enter your password"));
    EXPECT_EQ(server().callCount("/token/obtain/"), 0);
    type(QStringLiteral("loginPasswordField"), QStringLiteral("kestrum-dev"));
    pressEnter(QStringLiteral("loginPasswordField"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // Exactly one request: a single Enter must not submit the form twice.
    EXPECT_EQ(server().callCount("/token/obtain/"), 1);
}

TEST_F(SignInRepairsTest, enterSubmitsTheCodeRequestAndTheCodeForms)
{
    startApp();
    auto* tabs = page()->findChild<AuthModeTabs*>();
    click(tabs, tabs->tabRect(1).center());
    // The second tab's field may exist before it is shown, so the test waits for it to be visible,
    // not just present.
    ASSERT_TRUE(spinUntil([&] { return child<AuthTextField>(QStringLiteral("otpEmailField"))->isVisible(); }));
    type(QStringLiteral("otpEmailField"), kEmail);
    pressEnter(QStringLiteral("otpEmailField"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));

    // On the code page Enter does what "Login" does: five digits are not a code.
    auto* code = page()->findChild<OtpCodeField*>();
    ASSERT_TRUE(code);
    const QString digits = QString::fromStdString(*server().lastOneTimeCode(kEmail.toStdString()));
    click(code);
    QTest::keyClicks(code->editor(), digits.left(5));
    QTest::keyClick(code->editor(), Qt::Key_Return);
    flushEvents();
    // Comparing the whole list also shows that nothing failed before this point.
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Please Enter OTP") });
    EXPECT_EQ(server().callCount("/verify_login_otp"), 0);
    // A wrong sixth digit is refused by the server; Enter sends the six digits again.
    const QChar wrong = digits.at(5) == u'9' ? u'0' : QChar(digits.at(5).unicode() + 1);
    // The wrong digit is the right one plus one, with 9 turning into 0: a final 4 becomes 5. It is
    // always a digit and always different, so the code is complete but wrong.
    QTest::keyClicks(code->editor(), QString(wrong));
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() == 2; }));
    EXPECT_EQ(server().callCount("/verify_login_otp"), 1);
    // The sixth digit sent the code by itself, and Enter sends the same six again. The server's
    // count going from 1 to 2 tells this apart from a toast that was merely repeated.
    QTest::keyClick(code->editor(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().size() == 3; }));
    EXPECT_EQ(server().callCount("/verify_login_otp"), 2);
    EXPECT_EQ(route(), QStringLiteral("/otp-login"));
    // Corrected, the code signs in.
    QTest::keyClick(code->editor(), Qt::Key_Backspace);
    // Backspace took away only the wrong sixth digit, so this types the one right digit, and the
    // completed code is sent without Enter.
    QTest::keyClicks(code->editor(), digits.mid(5));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
}

TEST_F(SignInRepairsTest, theCodePageOpensWithItsFirstBoxFocusedSoACodeTypedAtOnceSignsIn)
{
    startApp();
    auto* tabs = page()->findChild<AuthModeTabs*>();
    click(tabs, tabs->tabRect(1).center());
    ASSERT_TRUE(spinUntil([&] { return child<AuthTextField>(QStringLiteral("otpEmailField"))->isVisible(); }));
    type(QStringLiteral("otpEmailField"), kEmail);
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    auto* code = page()->findChild<OtpCodeField*>();
    ASSERT_TRUE(code);
    // If the focus is elsewhere, the message names the class and object name of the widget that
    // has it, or "nothing".
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == code->editor(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string());
    // No click first: the keys go where the focus is.
    typeIntoFocus(QString::fromStdString(*server().lastOneTimeCode(kEmail.toStdString())));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
}

TEST_F(SignInRepairsTest, enterSubmitsTheSignUpCodeToo)
{
    startApp();
    click(child(QStringLiteral("signUpLink")));
    type(QStringLiteral("registrationEmailField"), QStringLiteral("ines.duarte@tidewater-goods.example"));
    type(QStringLiteral("registrationPhoneField"), QStringLiteral("9876543210"));
    // Enter in the last field of the form sends it, just as "Continue" would.
    pressEnter(QStringLiteral("registrationPhoneField"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-registration")));
    auto* code = page()->findChild<OtpCodeField*>();
    click(code);
    // Three digits are too few, so Enter asks for the code and the server is never called.
    QTest::keyClicks(code->editor(), QStringLiteral("123"));
    QTest::keyClick(code->editor(), Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please Enter OTP")));
    EXPECT_EQ(server().callCount("/otp_verify/"), 0);
}

TEST_F(SignInRepairsTest, thePasswordBoxIsAsHighAsTheEmailBox)
{
    startApp();
    // Measures the box inside the field's decorator rather than the whole field, so whatever else
    // belongs to the field does not affect the comparison.
    auto box = [&](const QString& name) {
        auto* field = child<AuthTextField>(name);
        return field ? field->field()->decorator()->box()->height() : -1;
    };
    flushEvents();
    EXPECT_EQ(box(QStringLiteral("loginPasswordField")), box(QStringLiteral("loginEmailField")));
    // Still so once the eye has shown the text.
    auto* eye = child<AuthTextField>(QStringLiteral("loginPasswordField"))
                    ->findChild<QToolButton*>(QStringLiteral("passwordEye"));
    // Showing the text changes how the line edit displays its content, so the height is compared
    // once more afterwards.
    click(eye);
    flushEvents();
    EXPECT_EQ(box(QStringLiteral("loginPasswordField")), box(QStringLiteral("loginEmailField")));
    // And the phone row's dial-code box beside its field.
    auto* tabs = page()->findChild<AuthModeTabs*>();
    click(tabs, tabs->tabRect(1).center());
    auto* channel = page()->findChild<ChannelSwitch*>();
    ASSERT_TRUE(spinUntil([&] { return channel->isVisible(); }));
    // The right half of the switch brings up the phone field, whose box is then held against the
    // dial-code box.
    click(channel, channel->halfRect(1).center());
    EXPECT_EQ(box(QStringLiteral("loginPhoneField")), child(QStringLiteral("dialCodeBox"))->height());
}

TEST_F(SignInRepairsTest, industryChipsStayInsideTheirArea)
{
    startApp(QStringLiteral("/registration"));
    // Going straight to the industry page skips the e-mail, code, password and name steps, which
    // have no part in the layout.
    core::Navigator::instance().to(QStringLiteral("/create-industry"));
    flushEvents();
    auto* area = child<QScrollArea>(QStringLiteral("choiceChipArea"));
    ASSERT_TRUE(area);
    const auto chips = page()->findChildren<QAbstractButton*>(QStringLiteral("choiceChip"));
    ASSERT_FALSE(chips.isEmpty());
    // Nothing wider than the area: no chip is cut at the right.
    EXPECT_LE(area->widget()->width(), area->viewport()->width());
    // QRect::right() is the left edge plus the width minus one. In a viewport 600 wide, a chip
    // that touches the edge ends at 599, which is still allowed.
    for (auto* chip : chips)
        EXPECT_LE(chip->geometry().right(), area->viewport()->width() - 1) << chip->text().toStdString();
    saveScreenshot(app.get(), QStringLiteral("auth_signup_industry_chips"));
}

TEST_F(SignInRepairsTest, goToLoginIsWhiteOnBlue)
{
    // The application's own style sheet, as the program runs with it.
    const QString before = qApp->styleSheet();
    // Set before the app starts, so that the pages are built and styled under it.
    qApp->setStyleSheet(AppBaseTheme::styleSheet());
    startApp();
    core::Navigator::instance().offAll(QStringLiteral("/success"),
        QVariantMap { { QStringLiteral("title"), QStringLiteral("Forgot Password") },
            { QStringLiteral("message"), QStringLiteral("Sent.") },
            { QStringLiteral("buttonText"), QStringLiteral("Go to Login") },
            { QStringLiteral("nextRoute"), QStringLiteral("/login") } });
    flushEvents();
    PrimaryButton* button = nullptr;
    // Several buttons may carry this name, so the one the user can see is picked.
    for (auto* b : page()->findChildren<PrimaryButton*>(QStringLiteral("successButton")))
        if (b->isVisible())
            button = b;
    ASSERT_TRUE(button);
    saveScreenshot(button, QStringLiteral("auth_success_button"));
    // The label's pixels: light ones only, none of the dark text colour.
    const QImage image = button->grab().toImage();
    // Lightness runs from 0 to 255. A grey of 0x1B has 27 and counts as dark, white has 255 and
    // counts as light. A blue such as 2196F3 has 138 and, like most blended letter edges, falls
    // into neither count.
    int dark = 0;
    int light = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < 60)
                ++dark;
            else if (c.lightness() > 230)
                ++light;
        }
    // The style sheet belongs to the one application object shared by the tests, so the previous
    // one is put back before the colour checks.
    qApp->setStyleSheet(before);
    EXPECT_EQ(dark, 0);
    // Makes sure there is a label at all: an empty button would also have no dark pixels.
    EXPECT_GT(light, 20);
}

TEST_F(SignInRepairsTest, theOnboardingCardFitsTheWindowSkipIncluded)
{
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), true);
    startApp(QStringLiteral("/onboarding"));
    // The smaller size has to come last, because its click on Skip leaves the onboarding page the
    // loop works on.
    for (const QSize size : { QSize(1280, 800), QSize(1200, 700) }) {
        SCOPED_TRACE(size.height());
        app->resize(size);
        flushEvents();
        auto* layout = page()->findChild<DesktopAuthLayout*>();
        ASSERT_TRUE(layout);
        // The card settles without a scroll range once laid out at the new size.
        EXPECT_TRUE(spinUntil([&] { return layout->formScroll()->verticalScrollBar()->maximum() == 0; }))
            << layout->formScroll()->verticalScrollBar()->maximum();
        auto* skip = child(QStringLiteral("onboardingSkip"));
        // Skip's rectangle is moved into the viewport's coordinates. contains() then requires all
        // of it to be visible, not just a corner.
        const QRect inViewport(skip->mapTo(layout->formScroll()->viewport(), QPoint(0, 0)), skip->size());
        EXPECT_TRUE(layout->formScroll()->viewport()->rect().contains(inViewport));
        // And a click reaches it.
        if (size.height() == 700) {
            saveScreenshot(app.get(), QStringLiteral("auth_onboarding_1200x700"));
            click(skip);
            EXPECT_EQ(route(), QStringLiteral("/login"));
        }
    }
}

TEST_F(SignInRepairsTest, theWordmarkIsDrawnInPoppins)
{
    // Set as text, the wordmark takes whatever font the machine matches for
    // its family list; drawn from outlines, it is Poppins everywhere.
    for (const char* asset : { ":/assets/svg/kestrum_CRM_Logo_Dark.svg", ":/assets/svg/kestrum_CRM_Logo_Light.svg" }) {
        QFile file(QString::fromLatin1(asset));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << asset;
        EXPECT_FALSE(file.readAll().contains("<text")) << asset;
    }

    startApp();
    auto* logo = page()->findChild<QLabel*>(QStringLiteral("darkLogo"));
    ASSERT_TRUE(logo);
    // Converted to the same format as the reference image, so that both can be read pixel by pixel
    // in the same way.
    const QImage shown = logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The same wordmark drawn here in Poppins, where the machine has it.
    int bold = -1;
    // addApplicationFont() returns -1 when a font cannot be loaded, so -1 stands both for a
    // missing file and for an unusable one.
    int medium = -1;
    const QDir fonts(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets/fonts")));
    if (fonts.exists(QStringLiteral("Poppins_700Bold.ttf")) && fonts.exists(QStringLiteral("Poppins_500Medium.ttf"))) {
        bold = QFontDatabase::addApplicationFont(fonts.filePath(QStringLiteral("Poppins_700Bold.ttf")));
        medium = QFontDatabase::addApplicationFont(fonts.filePath(QStringLiteral("Poppins_500Medium.ttf")));
    }
    // Skipping only here means that the check for text elements in the assets has already run on
    // machines without the fonts.
    if (bold < 0 || medium < 0)
        GTEST_SKIP() << "Poppins is not in " << fonts.path().toStdString() << " (scripts/setup.sh fetches it)";
    // Same pixel size and device pixel ratio as the shown logo, or the two could not be compared
    // position by position.
    QImage reference(shown.size(), QImage::Format_ARGB32_Premultiplied);
    reference.setDevicePixelRatio(shown.devicePixelRatio());
    reference.fill(Qt::transparent);
    {
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing below uses units in which the logo is 48 high. A label 96 pixels high gives
        // a scale of 2.
        const double scale = logo->height() / 48.0;
        p.scale(scale, scale);
        QFont name(QFontDatabase::applicationFontFamilies(bold).value(0));
        name.setPixelSize(24);
        name.setWeight(QFont::Bold);
        QFont crm(QFontDatabase::applicationFontFamilies(medium).value(0));
        crm.setPixelSize(24);
        crm.setWeight(QFont::Medium);
        QPainterPath text;
        // addText() takes the left end of the baseline, so 33 is where the letters stand, not
        // their top. "CRM" starts where the advance of "Kestrum" ends, with no space between them.
        text.addText(58, 33, name, QStringLiteral("Kestrum"));
        p.fillPath(text, QColor(0x1B, 0x1B, 0x1B));
        QPainterPath tail;
        tail.addText(
            58 + QFontMetricsF(name).horizontalAdvance(QStringLiteral("Kestrum")), 33, crm, QStringLiteral("CRM"));
        p.fillPath(tail, QColor(0x21, 0x96, 0xF3));
    }
    // Compare the wordmark's part of the logo (right of the mark), pixel by pixel.
    const int from = shown.width() * 56 / 230;
    int differing = 0;
    int inked = 0;
    // Columns left of the start are skipped because the reference has no mark. In an image 460
    // pixels wide the comparison starts at 112, just before the text at 58 units, which is 116.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = from; x < shown.width(); ++x) {
            // Only the alpha values are compared, so shape and position count and colour does not.
            // A difference must exceed half the range, which lets small deviations at smoothed
            // edges pass.
            const int a = qAlpha(shown.pixel(x, y));
            const int b = qAlpha(reference.pixel(x, y));
            if (a > 128 || b > 128)
                ++inked;
            if (std::abs(a - b) > 128)
                ++differing;
        }
    // Without enough ink the comparison would say nothing, as two blank images agree everywhere.
    ASSERT_GT(inked, 50);
    // Up to a tenth may differ: of 600 inked pixels, at most 59.
    EXPECT_LT(differing, inked / 10) << differing << " of " << inked << " inked pixels differ";
}
