/*
 * Takes a new business through the sign-up steps, from e-mail and phone to the company form, and
 * checks what each step shows, refuses and sends. One RegistrationController holds the answers of
 * all steps and goes away when the flow ends, so tests either type into the pages or set its
 * fields directly. The verification token from the e-mail step is needed by the code step, and the
 * address must be verified before the final form is accepted. A fake image picker takes the place
 * of the system dialog. The last tests check the password rules and the list filters without an
 * app.
 */
#include "auth_fixture.h"

#include "common_widgets/otp_code_field/otp_code_field.h"
#include "controller/registration_controller.h"
#include "utils/static_data.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

const QString kNewEmail = QStringLiteral("amara.osei@tidewater-goods.example");
// Meets every password rule: eleven characters, a capital, small letters, digits and a "#". Its
// lower-case form breaks just the capital rule, which makes it useful as a mismatch.
const QString kStrongPassword = QStringLiteral("Harbor#2026");

// Answers with a fixed path instead of opening a dialog. The controller takes ownership through a
// unique_ptr, so a test hands over a new one each time.
class FakeImagePicker : public ImagePicker {
public:
    explicit FakeImagePicker(QString path)
        : m_path(std::move(path))
    {
    }
    // Nothing is awaited here, so the result is ready as soon as the task runs. The number and the
    // size are ignored, which means the file is passed on as it is, unscaled.
    QCoro::Task<ImagePickResult> pickImage(ImageSource source, int, QSize) override
    {
        if (source == ImageSource::camera)
            co_return ImagePickResult { std::nullopt, QStringLiteral("No camera is available on this device") };
        // The path goes with an empty message; the camera branch does the reverse, with no path
        // and a reason.
        co_return ImagePickResult { m_path, {} };
    }

private:
    QString m_path;
};

} // namespace

class RegistrationFlowTest : public AuthScreenTest {
protected:
    // Looked up again on each call, because the controller exists only while the sign-up flow is
    // open.
    RegistrationController* chain() { return core::find<RegistrationController>(); }
    // The chip of that name once it shows (chips a search rebuilds show on the next pass of the loop).
    QAbstractButton* chip(const QString& name)
    {
        // Stays null when no visible chip has the name before the wait runs out. The helper then
        // records a failure and returns null, so the caller's click has no target.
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
    // Unlike chip(), this also lists chips that are not visible yet, so it can be read right after
    // a search without waiting. The names come in the order findChildren returns them.
    QStringList chipNames()
    {
        QStringList out;
        for (auto* b : page()->findChildren<QAbstractButton*>(QStringLiteral("choiceChip")))
            out << b->text();
        return out;
    }
    void next() { click(child(QStringLiteral("stepNextButton"))); }
};

TEST_F(RegistrationFlowTest, aNewBusinessSignsUpThroughEveryStepAndNobodyIsSignedIn)
{
    QTemporaryDir dir;
    // The space in the file name is checked again at the end, where the uploaded part must carry
    // the name unchanged.
    const QString picture = dir.filePath(QStringLiteral("tidewater logo.png"));
    QImage logo(64, 64, QImage::Format_ARGB32);
    logo.fill(QColor(0x21, 0x96, 0xF3));
    ASSERT_TRUE(logo.save(picture));
    // Capturing starts before the app does, so the closing checks for the password and the code
    // cover the log of the whole run.
    LogCapture log;
    startApp();
    click(child(QStringLiteral("signUpLink")));
    ASSERT_EQ(route(), QStringLiteral("/registration"));
    saveScreenshot(app.get(), QStringLiteral("auth_signup_first_step"));

    // First step: e-mail and phone; the dial code is India's until a country is known.
    EXPECT_EQ(child<QWidget>(QStringLiteral("dialCodeBox"))->findChild<QLabel*>(QStringLiteral("dialCodeText"))->text(),
        QStringLiteral("+91"));
    type(QStringLiteral("registrationEmailField"), kNewEmail);
    click(labelled(QStringLiteral("Continue")));
    EXPECT_EQ(errorOf(QStringLiteral("registrationPhoneField")), QStringLiteral("Please enter phone number"));
    EXPECT_EQ(server().callCount("/verify_email/"), 0);
    // The code is set without a plus sign; the request below carries it as "+44".
    chain()->selectedDialCode = QStringLiteral("44");
    type(QStringLiteral("registrationPhoneField"), QStringLiteral("7911123456"));
    click(labelled(QStringLiteral("Continue")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/otp-registration")));
    EXPECT_EQ(json::serialize(lastJsonBody("/verify_email/")),
        QByteArray(R"({"email":"amara.osei@tidewater-goods.example","phone":"7911123456","code":"+44"})"));
    EXPECT_EQ(server().lastRequest("/verify_email/")->headers.count("authorization"), 0u);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("otpMessage"))->text().contains(kNewEmail));
    saveScreenshot(app.get(), QStringLiteral("auth_signup_code"));

    // The code step: the sixth digit checks the code, which replaces the page.
    const QString code = QString::fromStdString(*server().lastOneTimeCode(kNewEmail.toStdString()));
    auto* codeField = page()->findChild<OtpCodeField*>();
    // Four of the six digits: the button refuses them on the page, and the server is not asked.
    QTest::keyClicks(codeField->editor(), code.left(4));
    click(labelled(QStringLiteral("Verify")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Please Enter OTP")));
    EXPECT_EQ(server().callCount("/otp_verify/"), 0);
    // The remaining two digits complete the code and send it without a click.
    QTest::keyClicks(codeField->editor(), code.mid(4));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/create-password")));
    // The token the server handed out with the e-mail step has to come back with the code; that is
    // what ties the two requests together.
    EXPECT_EQ(json::Reader(lastJsonBody("/otp_verify/")).string("token"), chain()->verifyEmailResponse->token);
    // The code page is not in the stack, so Back from the password step leads to the e-mail form.
    EXPECT_EQ(core::Navigator::instance().stack(),
        (QStringList {
            QStringLiteral("/login"), QStringLiteral("/registration"), QStringLiteral("/create-password") }));

    // Password step: the rules apply while typing.
    type(QStringLiteral("newPasswordField"), QStringLiteral("harbor"));
    EXPECT_EQ(
        errorOf(QStringLiteral("newPasswordField")), QStringLiteral("Password must be at least 8 characters long"));
    // type() appends, so the field now holds "harbor#20". Nine characters satisfy the length rule,
    // and the missing capital is reported next.
    type(QStringLiteral("newPasswordField"), QStringLiteral("#20"));
    EXPECT_EQ(errorOf(QStringLiteral("newPasswordField")),
        QStringLiteral("Must contain at least one uppercase letter (A-Z)"));
    // Cleared because typing would otherwise continue after "harbor#20".
    child<AuthTextField>(QStringLiteral("newPasswordField"))->lineEdit()->clear();
    type(QStringLiteral("newPasswordField"), kStrongPassword);
    EXPECT_EQ(errorOf(QStringLiteral("newPasswordField")), std::nullopt);
    type(QStringLiteral("confirmPasswordField"), kStrongPassword.toLower());
    EXPECT_EQ(errorOf(QStringLiteral("confirmPasswordField")), QStringLiteral("Passwords Do Not Match"));
    saveScreenshot(app.get(), QStringLiteral("auth_signup_password"));
    child<AuthTextField>(QStringLiteral("confirmPasswordField"))->lineEdit()->clear();
    type(QStringLiteral("confirmPasswordField"), kStrongPassword);
    next();
    ASSERT_EQ(route(), QStringLiteral("/create-fl-name"));

    // Name step.
    next();
    // Both fields report at once: the check does not stop at the first empty one.
    EXPECT_EQ(errorOf(QStringLiteral("firstNameField")), QStringLiteral("Please enter your first name"));
    EXPECT_EQ(errorOf(QStringLiteral("lastNameField")), QStringLiteral("Please enter your last name"));
    type(QStringLiteral("firstNameField"), QStringLiteral("Amara"));
    type(QStringLiteral("lastNameField"), QStringLiteral("Osei"));
    saveScreenshot(app.get(), QStringLiteral("auth_signup_name"));
    next();
    ASSERT_EQ(route(), QStringLiteral("/create-industry"));

    // Industry, then role.
    EXPECT_EQ(chipNames().size(), StaticData::industries().size());
    // The Next button stays hidden until a chip is chosen, so the step cannot be passed without an
    // industry.
    EXPECT_FALSE(child(QStringLiteral("stepNextButton"))->isVisible());
    type(QStringLiteral("choiceSearchField"), QStringLiteral("MEDIA"));
    // The capitals in the search do not matter, and the word may stand anywhere in the name:
    // "MEDIA" finds it at the end of one entry and at the start of the other.
    EXPECT_EQ(chipNames(), (QStringList { QStringLiteral("Online media"), QStringLiteral("Media production") }));
    click(chip(QStringLiteral("Online media")));
    // The choice reaches the button through the event loop, so its visibility is read after a
    // flush.
    flushEvents();
    EXPECT_EQ(chain()->selectedIndustry.peek(), QStringLiteral("Online media"));
    EXPECT_TRUE(child(QStringLiteral("stepNextButton"))->isVisible());
    saveScreenshot(app.get(), QStringLiteral("auth_signup_industry"));
    next();
    ASSERT_EQ(route(), QStringLiteral("/create-role"));
    type(QStringLiteral("choiceSearchField"), QStringLiteral("man"));
    EXPECT_EQ(chipNames(),
        (QStringList { QStringLiteral("Managing Director"), QStringLiteral("General Manager"),
            QStringLiteral("Manager"), QStringLiteral("Account Manager") }));
    click(chip(QStringLiteral("Managing Director")));
    flushEvents();
    saveScreenshot(app.get(), QStringLiteral("auth_signup_role"));
    next();
    ASSERT_EQ(route(), QStringLiteral("/create-company-info"));

    // Company step, with a picture from the gallery.
    chain()->setImagePicker(std::make_unique<FakeImagePicker>(picture));
    // Submitting the empty form marks both fields and sends nothing, as the call count shows.
    next();
    EXPECT_EQ(errorOf(QStringLiteral("companyNameField")), QStringLiteral("Please enter company name"));
    EXPECT_EQ(errorOf(QStringLiteral("companyDomainField")), QStringLiteral("Please enter company domain"));
    EXPECT_EQ(server().callCount("/business/sign_up/"), 0);
    click(child(QStringLiteral("picturePicker")));
    // Searched from app rather than page(), so the button is found even where the sheet is not a
    // child of the page.
    auto* gallery = app->findChild<QAbstractButton*>(QStringLiteral("imageSource_Gallery"));
    ASSERT_TRUE(gallery);
    saveScreenshot(app.get(), QStringLiteral("auth_signup_picture_sheet"));
    click(gallery);
    // The picker's answer arrives through a coroutine. Going on before the path is stored could
    // send the form without its picture.
    ASSERT_TRUE(spinUntil([&] { return chain()->selectedImagePath.peek() == picture; }));
    type(QStringLiteral("companyNameField"), QStringLiteral("Tidewater Goods"));
    type(QStringLiteral("companyDomainField"), QStringLiteral("tidewater-goods.co.uk "));
    saveScreenshot(app.get(), QStringLiteral("auth_signup_company"));
    next();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/success")));
    EXPECT_EQ(core::Navigator::instance().depth(), 1);
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("title")).toString(),
        QStringLiteral("You\u2019re all set, Amara Osei"));
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("nextRoute")).toString(),
        QStringLiteral("/login"));
    // The controller is given a pass of the event loop to go away after its pages have been
    // replaced.
    flushEvents();
    EXPECT_FALSE(core::isRegistered<RegistrationController>());

    // The multipart form, every field and the picture, and no bearer (the
    // stand-in's parser keeps the parts by name, so their order is not seen).
    const auto seen = server().lastRequest("/business/sign_up/");
    // Must hold before anything below reads through seen.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->headers.count("authorization"), 0u);
    QStringList names;
    for (const auto& part : seen->parts)
        names << QString::fromStdString(part.name);
    // Sorted so that the comparison does not depend on order, while a missing, additional or
    // repeated field still fails it.
    names.sort();
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("businessName"), QStringLiteral("contactPerson"), QStringLiteral("email"),
            QStringLiteral("industry"), QStringLiteral("login_type"), QStringLiteral("password"),
            QStringLiteral("picture"), QStringLiteral("role"), QStringLiteral("website") }));
    // Returns a copy of the first part with that name, or an empty SeenPart. A missing part
    // therefore fails its comparison instead of reading something that is not there.
    auto part = [&](const char* name) {
        for (const auto& p : seen->parts)
            if (p.name == name)
                return p;
        return devserver::SeenPart {};
    };
    EXPECT_EQ(part("website").content, "https://tidewater-goods.co.uk");
    // First and last name are joined by one space into a single field.
    EXPECT_EQ(part("contactPerson").content, "Amara Osei");
    EXPECT_EQ(part("industry").content, "Online media");
    EXPECT_EQ(part("role").content, "Managing Director");
    EXPECT_EQ(part("password").content, kStrongPassword.toStdString());
    EXPECT_EQ(part("picture").fileName, "tidewater logo.png");
    // The picture is sent under the general binary type, although it is a PNG.
    EXPECT_EQ(part("picture").contentType, "application/octet-stream");
    EXPECT_FALSE(part("picture").content.empty());

    // Nobody is signed in; the new account signs in by password.
    EXPECT_TRUE(Session::accessToken().isEmpty());
    // Session covers what is in memory and this covers what was stored; the sign-up must leave a
    // token in neither.
    EXPECT_TRUE(SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty());
    EXPECT_FALSE(log.text().contains(kStrongPassword));
    EXPECT_FALSE(log.text().contains(code));
    core::Navigator::instance().offAll(QStringLiteral("/login"));
    flushEvents();
    // Signing in with the same password shows that the server kept the account exactly as the form
    // sent it.
    signInAs(kNewEmail, kStrongPassword);
    EXPECT_TRUE(waitForRoute(QStringLiteral("/home")));
}

// A GIF of one pixel whose screen claims 7000 x 6000 (42 million pixels, a
// decode of 168 MB): the company logo is read through the program's checked
// path, which refuses it and says why; the circle keeps its upload picture.
TEST_F(RegistrationFlowTest, aPickedLogoThatClaimsTooManyPixelsIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("huge screen.gif"));
    {
        QByteArray gif("GIF89a");
        gif += QByteArray::fromHex("581b7017"
                                   "800000"
                                   "f0e0c02060a0"); // 7000 x 6000, two colours
        gif += QByteArray::fromHex("2c"
                                   "00000000"
                                   "01000100"
                                   "00"); // a frame of one pixel
        gif += QByteArray::fromHex("02"
                                   "024401"
                                   "00"
                                   "3b"); // clear, colour 0, end
        // The file is closed and flushed when it leaves this block, so the whole GIF is on disk
        // before the app opens it.
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gif);
    }
    startApp(QStringLiteral("/create-company-info"));
    ASSERT_EQ(route(), QStringLiteral("/create-company-info"));
    // The app was opened directly at the company step, so this makes sure the controller exists
    // there before it is used.
    ASSERT_TRUE(chain());
    chain()->setImagePicker(std::make_unique<FakeImagePicker>(picture));
    click(child(QStringLiteral("picturePicker")));
    auto* gallery = app->findChild<QAbstractButton*>(QStringLiteral("imageSource_Gallery"));
    ASSERT_TRUE(gallery);
    click(gallery);
    // The path is stored although the picture will be refused: the refusal comes later, when the
    // logo is read for display. Seven thousand by six thousand pixels at four bytes each make the
    // 168 MB.
    ASSERT_TRUE(spinUntil([&] { return chain()->selectedImagePath.peek() == picture; }));
    // Refused before a byte of its 168 MB is allocated, by the header or by
    // the decoder's limit, which the checked path sets.
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    // One refused picture gives one toast, not one for each attempt to draw it.
    ASSERT_EQ(toasts->failures().size(), 1);
    EXPECT_TRUE(toasts->failures().first().startsWith(QStringLiteral("The picture ")))
        << toasts->failures().first().toStdString();
    saveScreenshot(app.get(), QStringLiteral("auth_signup_logo_refused"));
}

TEST_F(RegistrationFlowTest, theStandInRefusesWhatARealServerWould)
{
    startApp(QStringLiteral("/registration"));
    // The pointer is kept for the whole test, which works because every route visited here belongs
    // to the sign-up flow.
    auto* c = chain();
    // An address that has an account already.
    type(QStringLiteral("registrationEmailField"), QStringLiteral("priya.raman@harborpine.example"));
    type(QStringLiteral("registrationPhoneField"), QStringLiteral("9876543210"));
    click(labelled(QStringLiteral("Continue")));
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty(); }));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("User with this email already exists.") });
    EXPECT_EQ(route(), QStringLiteral("/registration"));

    // A sign-up for an address never verified.
    c->emailController->setText(QStringLiteral("unverified@tidewater-goods.example"));
    // The fields are set on the controller and signUpUser() is called directly, passing over the
    // steps that would have verified the address. The refusal therefore has to come from the
    // server.
    c->passwordController->setText(kStrongPassword);
    c->firstNameController->setText(QStringLiteral("Kofi"));
    c->lastNameController->setText(QStringLiteral("Mensah"));
    c->companyNameController->setText(QStringLiteral("Tidewater"));
    c->companyDomainController->setText(QStringLiteral("tidewater.example"));
    c->selectedIndustry = QStringLiteral("Retail");
    c->selectedRole = QStringLiteral("Owner");
    // A new capture starts with an empty list, so the comparison below sees only the failures that
    // follow.
    toasts = std::make_unique<ToastCapture>();
    EXPECT_FALSE(await(c->signUpUser()));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("{email: [Email is not verified.]}") });

    // A wrong code, then the resend that replaces the token.
    c->emailController->setText(QStringLiteral("kofi.mensah@tidewater-goods.example"));
    // With the phone cleared, the request leaves out both "phone" and "code" instead of sending
    // them empty, as the body checked below shows.
    c->phoneController->clear();
    ASSERT_TRUE(await(c->registerEmail()));
    const QString firstToken = c->verifyEmailResponse->token;
    EXPECT_EQ(json::serialize(lastJsonBody("/verify_email/")),
        QByteArray(R"({"email":"kofi.mensah@tidewater-goods.example"})"));
    ASSERT_EQ(route(), QStringLiteral("/otp-registration"));
    toasts = std::make_unique<ToastCapture>();
    // Six characters long but ending in a letter, so it can never happen to equal the code of
    // digits the server issued.
    await(c->verifyRegistrationOtp(QStringLiteral("00000a")));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Invalid OTP") });
    // Asking again while the code page is open is the resend: the token changes, but no second
    // code page is pushed and the depth stays at 2.
    ASSERT_TRUE(await(c->registerEmail()));
    EXPECT_NE(c->verifyEmailResponse->token, firstToken);
    EXPECT_EQ(route(), QStringLiteral("/otp-registration"));
    EXPECT_EQ(core::Navigator::instance().depth(), 2);
    // The old token no longer works, even with the right code.
    const QString code = QString::fromStdString(*server().lastOneTimeCode("kofi.mensah@tidewater-goods.example"));
    // The valid answer is set aside and replaced by one holding the first token. With the right
    // code in hand, the token is the only thing left to refuse.
    auto spent = std::move(c->verifyEmailResponse);
    c->verifyEmailResponse = VerifyEmailResponse { QString(), firstToken };
    toasts = std::make_unique<ToastCapture>();
    await(c->verifyRegistrationOtp(code));
    EXPECT_EQ(toasts->failures(), QStringList { QStringLiteral("Invalid or expired token.") });
    // With the current token back, the same code is accepted, so the refused tries have not used
    // it up.
    c->verifyEmailResponse = std::move(spent);
    await(c->verifyRegistrationOtp(code));
    EXPECT_EQ(route(), QStringLiteral("/create-password"));
}

TEST_F(RegistrationFlowTest, answersThatCannotBeReadFailTheStep)
{
    startApp(QStringLiteral("/registration"));
    auto* c = chain();
    c->emailController->setText(QStringLiteral("lena.fischer@tidewater-goods.example"));
    // An answer that cannot be parsed counts as a failed step: false, one toast, and the page
    // stays where it is.
    server().malformNext("/verify_email/");
    EXPECT_FALSE(await(c->registerEmail()));
    EXPECT_EQ(toasts->failures().size(), 1);
    EXPECT_EQ(route(), QStringLiteral("/registration"));
    server().failNext("/business/sign_up/", 500);
    c->companyDomainController->setText(QStringLiteral("tidewater.example"));
    toasts = std::make_unique<ToastCapture>();
    EXPECT_FALSE(await(c->signUpUser()));
    EXPECT_EQ(toasts->failures().size(), 1);
    // The flag has to drop on failure too, or the page would go on showing a request that has
    // ended.
    EXPECT_FALSE(c->isLoading.peek());
}

TEST(RegistrationRules, passwordRulesApplyInOrder)
{
    // An empty message stands for a password that is accepted.
    struct Case {
        QString password;
        std::optional<QString> message;
    };
    // Where a password breaks several rules, the row fixes which one is reported. "abcdefg!" has
    // neither capital nor digit, and the capital is named. "Ab1!xyz" has seven characters and
    // fails on length alone, while one more letter makes it pass. "-", "." and "_" do not count as
    // special characters.
    const Case cases[] = {
        { QString(), QStringLiteral("Please enter your password") },
        { QStringLiteral("Ab1!xyz"), QStringLiteral("Password must be at least 8 characters long") },
        { QStringLiteral("Ab1!xyzw"), std::nullopt },
        { QStringLiteral("abcdefg!"), QStringLiteral("Must contain at least one uppercase letter (A-Z)") },
        { QStringLiteral("Abcdefg!"), QStringLiteral("Must contain at least one number (0-9)") },
        { QStringLiteral("ÉCOLE12!"), QStringLiteral("Must contain at least one lowercase letter (a-z)") },
        { QStringLiteral("ÉCOLEabc1!"), std::nullopt },
        { QStringLiteral("Abcdefg1"), QStringLiteral("Must contain at least one special character (!@#$%^&*)") },
        { QStringLiteral("Abcdef1-._"), QStringLiteral("Must contain at least one special character (!@#$%^&*)") },
        { QStringLiteral("ABCDEFG1!"), QStringLiteral("Must contain at least one lowercase letter (a-z)") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistrationController::validatePassword(c.password), c.message) << c.password.toStdString();
    // An accented capital alone is no capital.
    EXPECT_EQ(RegistrationController::validatePassword(QStringLiteral("Éabcdef1!")),
        QStringLiteral("Must contain at least one uppercase letter (A-Z)"));
}

TEST(RegistrationRules, filteringMatchesAnywhereIgnoringCase)
{
    // The filters need no app or page: a controller built on the stack has its lists ready.
    RegistrationController c;
    c.filterRoles(QStringLiteral("ENG"));
    EXPECT_EQ(c.filteredRoles.peek(), QList<QString> { QStringLiteral("Engineer") });
    c.filterRoles(QStringLiteral(" "));
    EXPECT_EQ(c.filteredRoles.peek().first(), QStringLiteral("Managing Director"));
    EXPECT_EQ(c.filteredRoles.peek().last(), QStringLiteral("Customer Success"));
    // A search without a match leaves an empty list instead of falling back to the full one.
    c.filterIndustries(QStringLiteral("zzz"));
    EXPECT_TRUE(c.filteredIndustries.peek().isEmpty());
    // Each filter starts from the complete list, not from the previous result, so an empty search
    // brings back all 141 entries after "zzz" had left none.
    c.filterIndustries(QString());
    EXPECT_EQ(c.filteredIndustries.peek().size(), 141);
    EXPECT_EQ(StaticData::roles().size(), 51);
}
