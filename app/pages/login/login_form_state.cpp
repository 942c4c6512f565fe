/*
 * Holds what the sign-in layouts share and turns a submit into a controller call. Mode, then
 * channel, picks one form; if that form validates, the matching request starts with the text of
 * the state's controllers. The chosen country feeds both the phone rule and the number sent.
 */
#include "pages/login/login_form_state.h"

#include "common_widgets/country_picker/country_picker_drawer.h"
#include "core/text_editing_controller.h"
#include "pages/shared/sign_in/dial_code_box.h"
#include "core/app_form.h"
#include "controller/auth_controller.h"
#include "controller/login_controller.h"
#include "core/service_locator.h"
#include "utils/phone_numbers.h"
#include "utils/shared_pref.h"

#include <memory>

LoginFormState::LoginFormState(QObject* parent)
    : QObject(parent)
    , controller(core::find<LoginController>())
    , emailController(new TextEditingController(this))
    , passwordController(new TextEditingController(this))
    , phoneController(new TextEditingController(this))
    , otpEmailController(new TextEditingController(this))
    , notice(AuthController::takeSessionEndNotice())
{
}

LoginFormState::~LoginFormState()
{
    // The typed password does not outlive its page.
    passwordController->clear();
}

// Counts QString units, not bytes: "abcd" (4) is refused, "abcde" (5) passes. Spaces count too, as
// nothing is trimmed.
std::optional<QString> LoginFormState::passwordRule(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your password");
    if (text.size() < 5)
        return QStringLiteral("Password must be at least 5 characters");
    return std::nullopt;
}

// Reads the country at the moment of the check, so the same digits may pass for one country and
// fail for another.
std::optional<QString> LoginFormState::phoneRule(const QString& text) const
{
    if (text.isEmpty())
        return QStringLiteral("Please enter phone number");
    if (!phone::isValidNationalNumber(text, country.dialCode, country.code))
        return QStringLiteral("Please enter a valid phone number");
    return std::nullopt;
}

void LoginFormState::submit(AppForm* passwordForm, AppForm* otpEmailForm, AppForm* phoneForm)
{
    LoginController* c = controller.data();
    if (!c)
        return;
    if (mode == LoginMode::emailPassword) {
        if (!passwordForm->validate())
            return;
        // The controller is the context of the continuation, not this state, which goes away with
        // its page. The result is ignored here.
        QCoro::connect(c->loginWithCredentials(emailController->text(), passwordController->text()), c, [](bool) {});
        return;
    }
    if (channel == OtpMode::phone) {
        if (!phoneForm->validate())
            return;
        Session::loginType = QStringLiteral("phone");
        // The number is sent with its dial code: country code 91 and typed 98765 give "+9198765".
        QCoro::connect(
            c->sendLoginOTP(u'+' + country.dialCode + phoneController->text(), QStringLiteral("phone")), c, [] {});
        return;
    }
    if (!otpEmailForm->validate())
        return;
    Session::loginType = QStringLiteral("email");
    QCoro::connect(c->sendLoginOTP(otpEmailController->text(), QStringLiteral("email")), c, [] {});
}

DialCodeBox* LoginFormState::createDialCodeBox(int radius, QWidget* parent)
{
    // The picker may answer after the page or the layout has gone, so state and box are both held
    // weakly. If just the box is gone, the choice is still kept in the state.
    QPointer<LoginFormState> self(this);
    // The box its own tap updates, known once it is built.
    auto shown = std::make_shared<QPointer<DialCodeBox>>();
    auto* box = new DialCodeBox(
        radius,
        [self, shown] {
            showCountryPickerDrawer([self, shown](const CountryRecord& chosen) {
                if (!self)
                    return;
                self->country = chosen;
                if (*shown)
                    (*shown)->setDialCode(chosen.dialCode);
            });
        },
        parent);
    *shown = box;
    box->setDialCode(country.dialCode);
    return box;
}
