#include "auth_fixture.h"

#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/login_otp_controller.h"
#include "pages/login/login_desktop_screen.h"
#include "pages/shared/sign_in/dial_code_box.h"
#include "pages/login/widgets/segment_controls.h"

#include "common_widgets/side_drawer/picker_drawer_panel.h"

#include <QListView>
#include <QTimer>

using namespace testing_support;

namespace {
} // namespace

// An ASSERT_ that fails inside one of these helpers ends only the helper; the test that called it
// goes on with its next line.
class OtpLoginTest : public AuthScreenTest {
protected:
    // The mode is awaited before the channel is touched, because the channel switch belongs to the
    // code tab. Index 1 of the switch is the phone half; without phone the tab stays on e-mail.
    void openCodeTab(bool phone)
    {
        auto* tabs = page()->findChild<AuthModeTabs*>();
        click(tabs, tabs->tabRect(1).center());
        ASSERT_TRUE(
            spinUntil([&] { return screen<LoginDesktopScreen>()->loginMode() == LoginDesktopScreen::LoginMode::otp; }));
        if (phone) {
            auto* channel = page()->findChild<ChannelSwitch*>();
            click(channel, channel->halfRect(1).center());
        }
    }
    // Through the country drawer, as the user does.
    void chooseCountry(const QString& name)
    {
        click(child(QStringLiteral("dialCodeBox")));
        auto* panel = app->findChild<PickerDrawerPanel*>();
        ASSERT_TRUE(panel);
        QTest::keyClicks(panel->search(), name);
        QListView* list = panel->list();
        QModelIndex hit;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            // The search may leave more than one row, so the row is chosen by its exact text and
            // not by its position.
            if (index.data().toString() == name)
                hit = index;
        }
        ASSERT_TRUE(hit.isValid()) << name.toStdString();
        // visualRect() is in viewport coordinates and lies outside the visible part for a row
        // scrolled away, so the list scrolls first. The click goes to the viewport, the widget
        // that receives a list view's mouse events.
        list->scrollTo(hit);
        click(list->viewport(), list->visualRect(hit).center());
        // The drawer has to be gone before the next call, which would otherwise find this panel
        // instead of its own.
        spinUntil([&] { return !app->findChild<PickerDrawerPanel*>(); }, std::chrono::milliseconds(1000));
        flushEvents();
    }
    // The controller is registered for as long as the code page is open; leaving the page removes
    // it.
    LoginOtpController* otp() { return core::find<LoginOtpController>(); }
    OtpCodeField* codeField() { return page()->findChild<OtpCodeField*>(); }
    QString resendText() { return child<QLabel>(QStringLiteral("resendCountdown"))->text(); }
    // The test drives the one-second countdown itself: the real timer is
    // slowed down so that a slow run never sees a tick the test did not make.
    void holdClock()
    {
        auto* timer = otp()->findChild<QTimer*>();
        ASSERT_TRUE(timer);
        // The real interval is checked before it is stretched, because from here on the ticks are
        // made by hand and a wrong pace would go unnoticed.
        EXPECT_EQ(timer->interval(), 1000);
        timer->setInterval(std::chrono::hours(1));
        // On a loaded machine a real second can pass between the page
        // opening and this hold; the countdown starts again from its full
        // length under the held clock.
        otp()->startResendTimer();
    }
    // One tick of the countdown.
    void tick()
    {
        auto* timer = otp()->findChild<QTimer*>();
        ASSERT_TRUE(timer);
        // QTimer::timeout is a private signal that code outside QTimer cannot emit in the usual
        // way, so it is invoked by name. Whatever is connected to it runs as if a second had
        // passed, though the timer itself is still waiting.
        QMetaObject::invokeMethod(timer, "timeout");
        flushEvents();
    }
};

TEST_F(OtpLoginTest, aCodeByEmailIsRequestedMaskedAndSignsInOnTheSixthDigit)
{
    startApp();
    openCodeTab(false);
    type(QStringLiteral("otpEmailField"), kEmail);
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    EXPECT_EQ(QString::fromUtf8(json::serialize(lastJsonBody("/login_otp"))),
        QStringLiteral("{\"email\":\"%1\",\"login_type\":\"email\"}").arg(kEmail));
    EXPECT_EQ(Session::loginType, QStringLiteral("email"));
    EXPECT_EQ(
        core::Navigator::instance().stack(), (QStringList { QStringLiteral("/login"), QStringLiteral("/otp-login") }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("OTP sent successfully to your email")));

    // The first letter stays and every other character before the "@" becomes an x, the dot
    // included: "priya.raman" has eleven characters and gives p with ten x.
    EXPECT_EQ(otp()->maskedContact, QStringLiteral("pxxxxxxxxxx@harborpine.example"));
    EXPECT_TRUE(child<QLabel>(QStringLiteral("otpMessage"))->text().contains(otp()->maskedContact));
    EXPECT_EQ(child(QStringLiteral("changeContactLink"))->property("text").toString(), QStringLiteral("Change email"));
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 2:00"));
    saveScreenshot(app.get(), QStringLiteral("auth_otp_login"));

    const auto code = server().lastOneTimeCode(kEmail.toStdString());
    ASSERT_TRUE(code);
    const QString digits = QString::fromStdString(*code);
    // Five digits and Login: nothing is sent.
    QTest::keyClicks(codeField()->editor(), digits.left(5));
    click(labelled(QStringLiteral("Login")));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Please Enter OTP") });
    EXPECT_EQ(server().callCount("/verify_login_otp"), 0);

    // The sixth digit submits by itself.
    QTest::keyClicks(codeField()->editor(), digits.mid(5));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // One call in all: neither the earlier press of Login nor the automatic submit may send the
    // code a second time.
    EXPECT_EQ(server().callCount("/verify_login_otp"), 1);
    const auto verify = lastJsonBody("/verify_login_otp");
    EXPECT_EQ(QString::fromUtf8(json::serialize(verify)),
        QStringLiteral("{\"emailOrPhone\":\"%1\",\"otp\":\"%2\",\"login_type\":\"email\"}").arg(kEmail, digits));
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    EXPECT_FALSE(Session::accessToken().isEmpty());
    EXPECT_EQ(await(SharedPref::secretStore()->read(QString::fromLatin1(prefkeys::userAccessTokenKey))),
        Session::accessToken());
    // The user's own record, read with the new bearer token.
    EXPECT_EQ(server().lastRequest("/user/self_detail/")->headers.at("authorization"),
        "Bearer " + Session::accessToken().toStdString());
    EXPECT_EQ(Session::userName, QStringLiteral("Priya Raman"));
    EXPECT_EQ(Session::userEmail, kEmail);
    EXPECT_EQ(SharedPref::readString(QString::fromLatin1(prefkeys::userGroupKey)), QStringLiteral("Master Admin"));
    // Waited for and not checked at once, since the route may change before the toast appears.
    EXPECT_TRUE(spinUntil([&] { return toasts->messages().contains(QStringLiteral("Login successful")); }));
}

TEST_F(OtpLoginTest, aCodeByPhoneSendsTheSplitNumberAndMasksIt)
{
    startApp();
    openCodeTab(true);
    chooseCountry(QStringLiteral("United States"));
    EXPECT_EQ(child<DialCodeBox>(QStringLiteral("dialCodeBox"))->shownText(), QStringLiteral("+1"));
    // The dash, the blank and the letter are dropped while typing, leaving the ten digits.
    type(QStringLiteral("loginPhoneField"), QStringLiteral("415-555 0134x"));
    // Only digits are kept.
    EXPECT_EQ(child<AuthTextField>(QStringLiteral("loginPhoneField"))->text(), QStringLiteral("4155550134"));
    saveScreenshot(app.get(), QStringLiteral("auth_login_phone"));
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    EXPECT_EQ(json::serialize(lastJsonBody("/login_otp")),
        QByteArray(R"({"phone":"4155550134","country_code":"+1","login_type":"phone"})"));
    EXPECT_EQ(Session::loginType, QStringLiteral("phone"));
    EXPECT_EQ(otp()->emailOrPhone, QStringLiteral("+14155550134"));
    // The mask cuts by position, not by calling code: three characters "+14", a blank, the next
    // two "15", five X and the last three "134".
    EXPECT_EQ(otp()->maskedContact, QStringLiteral("+14 15XXXXX134"));
    EXPECT_EQ(
        child(QStringLiteral("changeContactLink"))->property("text").toString(), QStringLiteral("Change Phone no."));

    const auto code = server().lastOneTimeCode("+14155550134");
    ASSERT_TRUE(code);
    QTest::keyClicks(codeField()->editor(), QString::fromStdString(*code));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // The check sends the contact whole; without an e-mail in the record the number would stand in.
    EXPECT_EQ(json::Reader(lastJsonBody("/verify_login_otp")).string("emailOrPhone"), QStringLiteral("+14155550134"));
}

// The same count of digits can be right in one country and wrong in another: nine pass for the
// Emirates and fail for India, which needs ten.
TEST_F(OtpLoginTest, phoneNumbersAreCheckedByTheChosenCountrysPlan)
{
    startApp();
    openCodeTab(true);
    struct Case {
        QString country;
        QString digits;
        std::optional<QString> message;
    };
    const Case cases[] = {
        // Nine digits are a whole mobile number in the Emirates.
        { QStringLiteral("United Arab Emirates"), QStringLiteral("501234567"), std::nullopt },
        { QStringLiteral("India"), QStringLiteral("987654321"), QStringLiteral("Please enter a valid phone number") },
        { QStringLiteral("India"), QStringLiteral("9876543210"), std::nullopt },
        { QStringLiteral("India"), QString(), QStringLiteral("Please enter phone number") },
    };
    auto* field = child<AuthTextField>(QStringLiteral("loginPhoneField"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country.toStdString() + " " + c.digits.toStdString());
        chooseCountry(c.country);
        field->lineEdit()->clear();
        // Both the line edit and the controller behind the field are emptied, so that no digits of
        // the previous case remain, above all for the case that types nothing.
        field->field()->controller()->clear();
        type(QStringLiteral("loginPhoneField"), c.digits);
        // Validated directly instead of through Send OTP, so the cases send no request;
        // std::nullopt stands for a number without an error.
        field->field()->validate();
        EXPECT_EQ(field->currentError(), c.message);
    }
    // A fifteenth digit cannot be typed.
    field->lineEdit()->clear();
    type(QStringLiteral("loginPhoneField"), QStringLiteral("123456789012345"));
    EXPECT_EQ(field->text().size(), 14);

    field->lineEdit()->clear();
    chooseCountry(QStringLiteral("United Arab Emirates"));
    // A number that fits the plan passes the page's own check and reaches the server. The refusal
    // then comes from there, because no account has it, and the login page stays open.
    type(QStringLiteral("loginPhoneField"), QStringLiteral("501234567"));
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(json::serialize(lastJsonBody("/login_otp")),
        QByteArray(R"({"phone":"501234567","country_code":"+971","login_type":"phone"})"));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("No account found with this phone number.") });
    EXPECT_EQ(route(), QStringLiteral("/login"));
}

TEST_F(OtpLoginTest, theResendCountdownRunsOutThenAResendStartsItAgain)
{
    startApp();
    openCodeTab(false);
    type(QStringLiteral("otpEmailField"), kEmail);
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    holdClock();
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 2:00"));
    EXPECT_FALSE(child(QStringLiteral("resendOtpLink"))->isVisible());
    // The ticks add up to the full two minutes: 1 leaves 119 seconds, 54 more leave 65, 56 more
    // leave 9, and the last 9 reach zero. The stops at 1:05 and 0:09 show that seconds keep two
    // digits.
    tick();
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 1:59"));
    for (int i = 0; i < 54; ++i)
        tick();
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 1:05"));
    for (int i = 0; i < 56; ++i)
        tick();
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 0:09"));
    for (int i = 0; i < 9; ++i)
        tick();
    EXPECT_EQ(otp()->resendCountdown.peek(), 0);
    // At zero the timer must stop by itself, or the countdown would run below it; the resend link
    // takes over at that point.
    EXPECT_FALSE(otp()->findChild<QTimer*>()->isActive());
    ASSERT_TRUE(child(QStringLiteral("resendOtpLink"))->isVisible());

    const auto first = server().lastOneTimeCode(kEmail.toStdString());
    click(child(QStringLiteral("resendOtpLink")));
    // A full countdown is the sign that the resend went through, so the request is inspected only
    // after it.
    ASSERT_TRUE(spinUntil([&] { return otp()->resendCountdown.peek() == LoginOtpController::kResendSeconds; }));
    EXPECT_EQ(resendText(), QStringLiteral("Resend OTP in 2:00"));
    EXPECT_EQ(json::serialize(lastJsonBody("/login_otp")),
        QByteArray(R"({"email":"priya.raman@harborpine.example","login_type":"email"})"));
    EXPECT_NE(server().lastOneTimeCode(kEmail.toStdString()), std::nullopt);
    // One request from the login page and one from the resend link.
    EXPECT_EQ(server().callCount("/login_otp"), 2);
    (void)first;
}

TEST_F(OtpLoginTest, aWrongCodeIsRefusedAndLeavingStopsTheCountdown)
{
    startApp();
    openCodeTab(false);
    type(QStringLiteral("otpEmailField"), kEmail);
    click(labelled(QStringLiteral("Send OTP")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-login")));
    const QString right = QString::fromStdString(*server().lastOneTimeCode(kEmail.toStdString()));
    // The issued code could happen to be all zeros, so the wrong one switches to all ones in that
    // case and always differs from the right one.
    const QString wrong = right == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    QTest::keyClicks(codeField()->editor(), wrong);
    ASSERT_TRUE(spinUntil([&] { return toasts->failures().contains(QStringLiteral("Invalid OTP")); }));
    EXPECT_EQ(route(), QStringLiteral("/otp-login"));
    // A refused code stays in the field instead of being cleared.
    EXPECT_EQ(codeField()->code(), wrong);
    EXPECT_TRUE(Session::accessToken().isEmpty());

    // A QPointer turns null when its object is destroyed, so it can be tested after the page is
    // gone, where a plain pointer would dangle. The countdown timer is a child of the controller
    // and goes with it.
    QPointer<LoginOtpController> first = otp();
    click(child(QStringLiteral("changeContactLink")));
    flushEvents();
    EXPECT_EQ(route(), QStringLiteral("/login"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(core::isRegistered<LoginOtpController>());
}

TEST(LoginOtpMask, contactsAreMaskedByTheLoginType)
{
    struct Case {
        QString contact;
        QString type;
        QString shown;
    };
    // Blanks are removed before a phone number is cut, so "+44 207 946 095" is masked from
    // "+44207946095". Eight characters are enough for the mask, as "+1234567" shows, while the
    // seven of "+123456" stay as they are. The five X are fixed and do not tell how many digits
    // are hidden. An address with one letter before the "@", or with two "@", is shown unchanged,
    // and an empty login type gives an empty text.
    const Case cases[] = {
        { QStringLiteral("+44 207 946 095"), QStringLiteral("phone"), QStringLiteral("+44 20XXXXX095") },
        { QStringLiteral("+12 345 67"), QStringLiteral("phone"), QStringLiteral("+12 34XXXXX567") },
        { QStringLiteral("+123456"), QStringLiteral("phone"), QStringLiteral("+123456") },
        { QStringLiteral("+1234"), QStringLiteral("phone"), QStringLiteral("+1234") },
        { QStringLiteral("sales@harborpine.example"), QStringLiteral("email"),
            QStringLiteral("sxxxx@harborpine.example") },
        { QStringLiteral("s@harborpine.example"), QStringLiteral("email"), QStringLiteral("s@harborpine.example") },
        { QStringLiteral("a@b@c.example"), QStringLiteral("email"), QStringLiteral("a@b@c.example") },
        { QStringLiteral("sales@harborpine.example"), QString(), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginOtpController::maskContact(c.contact, c.type), c.shown) << c.contact.toStdString();
}
