/*
 * Carries a sign-up across several pages, keeping what was typed in its entries until the last
 * request. `registerEmail` stores the server's answer, and `verifyRegistrationOtp` sends the token
 * from it together with the code. The password step only opens the name page, and `signUpUser`
 * finally gathers the entries and selections into one form. After each of these requests
 * `stepAnswered` decides whether the step goes on, and only then are members used again. A server
 * answer has to be readable before its content is shown.
 */
#include "controller/registration_controller.h"

#include "service/failure_text.h"
#include "controller/password_confirm.h"
#include "core/text_editing_controller.h"
#include "controller/auth_replies.h"
#include "controller/country_lookup.h"
#include "core/navigator.h"
#include "service/api_path.h"
#include "service/auth_service.h"
#include "service/sign_up_service.h"
#include "utils/country_catalogue.h"
#include "utils/log.h"
#include "utils/phone_numbers.h"
#include "utils/static_data.h"
#include "utils/toast.h"
#include "service/endpoint.h"

#include <QPointer>

// Sent as the website when the domain entry is blank after trimming.
const QString RegistrationController::kWebsiteFallback = QStringLiteral("https://www.example.com");

namespace {

// A decoded answer as text: {key: value, ...}, [a, b], texts without quotes.
QString renderJson(const json::Value& v)
{
    // Works through nested values by calling itself: {"email":["taken"]} becomes "{email:
    // [taken]}". `signUpUser` shows the answer to a bad request this way, whatever its shape.
    switch (v.kind()) {
    case boost::json::kind::object: {
        QStringList entries;
        for (const auto& [key, value] : v.get_object())
            entries << json::toQString(key) + QStringLiteral(": ") + renderJson(value);
        return u'{' + entries.join(QStringLiteral(", ")) + u'}';
    }
    case boost::json::kind::array: {
        QStringList items;
        for (const auto& item : v.get_array())
            items << renderJson(item);
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    case boost::json::kind::string:
        return json::toQString(v.get_string());
    case boost::json::kind::null:
        return QStringLiteral("null");
    // Numbers and booleans need no quotes removed, so their JSON form is already the wanted text.
    default:
        return QString::fromUtf8(json::serialize(v));
    }
}

} // namespace

// The entries are children of this object, so Qt deletes them with it and no destructor code is
// needed for them.
RegistrationController::RegistrationController()
    : emailController(new TextEditingController(this))
    , phoneController(new TextEditingController(this))
    , passwordController(new TextEditingController(this))
    , confirmPasswordController(new TextEditingController(this))
    , firstNameController(new TextEditingController(this))
    , lastNameController(new TextEditingController(this))
    , companyNameController(new TextEditingController(this))
    , companyDomainController(new TextEditingController(this))
    , roleSearchController(new TextEditingController(this))
    , industrySearchController(new TextEditingController(this))
    , m_imagePicker(ImagePicker::platform())
{
}

RegistrationController::~RegistrationController() = default;

// The previous picker is destroyed here, so it must not be replaced while `pickImage` is waiting
// on it.
void RegistrationController::setImagePicker(std::unique_ptr<ImagePicker> picker)
{
    m_imagePicker = std::move(picker);
}

void RegistrationController::onInit()
{
    initializeCountryCode();
    // Both lists start complete, as they also are for an empty search.
    filteredRoles.assign(StaticData::roles());
    filteredIndustries.assign(StaticData::industries());
}

void RegistrationController::onClose()
{
    disconnect(m_dialCodeSubscription);
    // The entries go with the chain; the passwords first of all.
    for (auto* c : { emailController, phoneController, passwordController, confirmPasswordController,
             firstNameController, lastNameController, companyNameController, companyDomainController,
             roleSearchController, industrySearchController })
        c->clear();
    // The token of the email step goes too, so it does not outlive the sign-up.
    verifyEmailResponse.reset();
}

void RegistrationController::initializeCountryCode()
{
    const auto source = country_lookup::detected();
    if (!source)
        return;
    // A code that is already known is taken at once and no subscription is made. Otherwise the one
    // below waits for it.
    if (!source->dialCode->peek().isEmpty()) {
        selectedDialCode = source->dialCode->peek();
        selectedCountryName = source->countryName->peek();
        return;
    }
    const core::Rx<QString>* name = source->countryName;
    // `name` is a bare pointer, so the callback tests `owner` before reading through it. Once a
    // code has been taken, later changes find `selectedDialCode` set and do nothing.
    m_dialCodeSubscription
        = source->dialCode->changes(lifetime(), [this, name, owner = source->owner](const QString& code) {
              // A dial code the user chose in the meantime is never overwritten.
              if (!owner || code.isEmpty() || selectedDialCode.peek())
                  return;
              selectedDialCode = code;
              selectedCountryName = name->peek();
          });
}

// Tries the selected code, then the catalogue's code for the selected country, and at last 91.
// `validatePhone` uses the same result, so a number is checked against the code the user sees.
QString RegistrationController::shownDialCode() const
{
    const auto code = selectedDialCode.value();
    if (code && !code->isEmpty())
        return *code;
    if (const auto name = selectedCountryName.value()) {
        if (const auto country = CountryCatalogue::byName(*name))
            return country->dialCode;
    }
    return QStringLiteral("91");
}

std::optional<QString> RegistrationController::validatePhone(const QString& text) const
{
    if (text.isEmpty())
        return QStringLiteral("Please enter phone number");
    if (!phone::isValidNationalNumber(text, shownDialCode()))
        return QStringLiteral("Please enter a valid phone number");
    return std::nullopt;
}

QCoro::Task<bool> RegistrationController::registerEmail()
{
    QPointer<RegistrationController> self(this);
    isLoading = true;
    json::Object body;
    body["email"] = json::toJsonString(emailController->text());
    const QString phoneText = phoneController->text().trimmed();
    const auto dialCode = selectedDialCode.peek();
    // The number and its code go together or not at all. The code gets its "+" here, so a selected
    // 91 is sent as "+91".
    if (!phoneText.isEmpty() && dialCode) {
        body["phone"] = json::toJsonString(phoneText);
        body["code"] = json::toJsonString(u'+' + *dialCode);
    }
    const EndpointReply response = co_await auth_calls::verifyEmail(std::move(body));
    if (!stepAnswered(self, response))
        co_return false;
    qCDebug(lcAuth) << "Verify Email StatusCode =>" << response.status;
    QString error;
    // The body is read before the status is judged, because a refusal is also shown with the
    // server's own message.
    const auto answer = json::parseObject(response.body, &error);
    const auto message = replyText(answer, "message");
    if (!answer || !message) {
        customSnackBar(answer ? QStringLiteral("The server's answer carries no message.")
                              : failure_text::unreadable(error, u"registration answer unreadable:"),
            ToastType::failed);
        co_return false;
    }
    if (!response.ok()) {
        customSnackBar(*message, ToastType::failed);
        co_return false;
    }
    // When the answer cannot be read as this model, the step fails and the answer stored earlier
    // stays as it was.
    auto verified = VerifyEmailResponse::fromJson(*answer, &error);
    if (!verified) {
        customSnackBar(failure_text::unreadable(error, u"verify email:"), ToastType::failed);
        co_return false;
    }
    // Stored before the code page is opened, since the check made there needs the token.
    verifyEmailResponse = std::move(verified);
    customSnackBar(*message, ToastType::success);
    auto& nav = core::Navigator::instance();
    // A resend from the code page keeps the user there, with the new token.
    if (nav.currentRoute() != QStringLiteral("/otp-registration"))
        nav.to(QStringLiteral("/otp-registration"));
    co_return true;
}

QCoro::Task<> RegistrationController::verifyRegistrationOtp(QString code)
{
    // Only the length is checked here; whether the code is right is for the server to say. A wrong
    // length sends nothing and leaves `isLoading` alone.
    if (code.size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), ToastType::warning);
        co_return;
    }
    QPointer<RegistrationController> self(this);
    isLoading = true;
    json::Object body;
    body["otp"] = json::toJsonString(code);
    // The token is that of the last email step that succeeded, so after a resend the code is
    // checked with the new one.
    body["token"] = json::toJsonString(verifyEmailResponse ? verifyEmailResponse->token : QString());
    const EndpointReply response = co_await auth_calls::verifyRegistrationOtp(std::move(body));
    if (!stepAnswered(self, response))
        co_return;
    qCDebug(lcAuth) << "OTP Verify StatusCode =>" << response.status;
    QString error;
    const auto answer = json::parseObject(response.body, &error);
    const auto message = replyText(answer, "message");
    if (!answer || !message) {
        customSnackBar(answer ? QStringLiteral("The server's answer carries no message.")
                              : failure_text::unreadable(error, u"registration answer unreadable:"),
            ToastType::failed);
        co_return;
    }
    if (!response.ok()) {
        customSnackBar(*message, ToastType::failed);
        co_return;
    }
    customSnackBar(*message, ToastType::success);
    // The code stays here: the password step does not need it.
    core::Navigator::instance().off(
        QStringLiteral("/create-password"), QVariantMap { { QStringLiteral("email"), emailController->text() } });
}

// Checks in a fixed order and reports only the first rule broken: "abcdefg1" is long enough but
// stops at the missing uppercase letter, before the special character is looked at.
std::optional<QString> RegistrationController::validatePassword(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your password");
    if (text.size() < 8)
        return QStringLiteral("Password must be at least 8 characters long");
    auto any = [&](auto pred) { return std::any_of(text.begin(), text.end(), pred); };
    // The ranges are plain ASCII, so an accented capital such as "É" does not count as an
    // uppercase letter.
    if (!any([](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return QStringLiteral("Must contain at least one uppercase letter (A-Z)");
    if (!any([](QChar c) { return c >= u'a' && c <= u'z'; }))
        return QStringLiteral("Must contain at least one lowercase letter (a-z)");
    if (!any([](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("Must contain at least one number (0-9)");
    // Being static, it can be used in the lambda below without a capture.
    static const QString kSpecial = QStringLiteral("!@#$%^&*");
    if (!any([](QChar c) { return kSpecial.contains(c); }))
        return QStringLiteral("Must contain at least one special character (!@#$%^&*)");
    return std::nullopt;
}

std::optional<QString> RegistrationController::validateConfirmPassword(const QString& text) const
{
    // Compares with the password entry as it is at this moment, so changing the password
    // afterwards calls for a new check.
    return confirmPasswordError(text, passwordController->text());
}

// Sends nothing: the password stays in its entry until `signUpUser` reads it. When the page cannot
// be opened the user is told and stays here.
QCoro::Task<> RegistrationController::updatePassword()
{
    isLoading = true;
    if (!core::Navigator::instance().to(QStringLiteral("/create-fl-name")))
        customSnackBar(QStringLiteral("The name step could not be opened."), ToastType::failed);
    isLoading = false;
    co_return;
}

// Finds the query anywhere in a name, whatever its case: "SALE" finds "Wholesale". The names keep
// their order, and an empty query gives them all.
QStringList RegistrationController::filtered(const QStringList& all, const QString& query)
{
    if (query.isEmpty())
        return all;
    QStringList out;
    const QString needle = query.toLower();
    for (const QString& name : all)
        if (name.toLower().contains(needle))
            out << name;
    return out;
}

void RegistrationController::filterRoles(const QString& query)
{
    // Starts from the full list each time and not from the last result, so shortening the query
    // brings names back.
    filteredRoles.assign(filtered(StaticData::roles(), query));
}

void RegistrationController::filterIndustries(const QString& query)
{
    filteredIndustries.assign(filtered(StaticData::industries(), query));
}

QCoro::Task<> RegistrationController::pickImage(ImageSource source)
{
    QPointer<RegistrationController> self(this);
    const ImagePickResult result = co_await m_imagePicker->pickImage(source, 80, QSize(800, 800));
    if (!self)
        co_return;
    if (!result.error.isEmpty()) {
        customSnackBar(QStringLiteral("Failed to pick image") + QStringLiteral(": ") + result.error, ToastType::failed);
        co_return;
    }
    // With neither an error nor a path, the picture chosen earlier stays.
    if (result.path)
        selectedImagePath = *result.path;
}

QCoro::Task<bool> RegistrationController::signUpUser()
{
    QPointer<RegistrationController> self(this);
    isLoading = true;
    SignUpForm form;
    form.businessName
        = companyNameController->text().isEmpty() ? QStringLiteral("sample") : companyNameController->text();
    const QString domain = companyDomainController->text().trimmed();
    form.website = domain.isEmpty() ? kWebsiteFallback : QStringLiteral("https://") + domain;
    form.contactPerson = firstNameController->text() + u' ' + lastNameController->text();
    form.email = emailController->text();
    form.password = passwordController->text();
    form.industry = selectedIndustry.peek();
    form.role = selectedRole.peek();
    form.picturePath = selectedImagePath.peek();
    // Copied before the wait, so the greeting on the success page shows the names as they were
    // sent, even if the entries change meanwhile.
    const QString firstName = firstNameController->text();
    const QString lastName = lastNameController->text();

    const EndpointReply reply = co_await SignUpService::signUp(std::move(form), ApiPath::signUp());
    if (!stepAnswered(self, reply))
        co_return false;
    if (reply.ok()) {
        // Replaces all open pages, so there is no way back into the finished form.
        core::Navigator::instance().offAll(QStringLiteral("/success"),
            QVariantMap { { QStringLiteral("title"),
                              QString(QStringLiteral("You\u2019re all set, ") + firstName + u' ' + lastName) },
                { QStringLiteral("message"),
                    QStringLiteral("Your rozad ADA workspace is ready. Start capturing leads, managing deals, and "
                                   "growing smarter.") },
                { QStringLiteral("buttonText"), QStringLiteral("Go to Login") },
                { QStringLiteral("nextRoute"), QStringLiteral("/login") } });
        co_return true;
    }
    QString error;
    // Any JSON value is accepted here, not just an object, because a bad request is shown whole.
    const auto answer = json::parse(reply.body, &error);
    if (!answer) {
        customSnackBar(failure_text::unreadable(error, u"registration answer unreadable:"), ToastType::failed);
        co_return false;
    }
    if (reply.badRequest()) {
        customSnackBar(renderJson(*answer), ToastType::failed);
        co_return false;
    }
    // Only an object can hold a `detail`; for any other value the fixed sentence below is shown.
    const auto detail = answer->is_object() ? json::Reader(*answer).optString("detail") : std::nullopt;
    customSnackBar(detail.value_or(QStringLiteral("The server's answer carries no detail.")), ToastType::failed);
    co_return false;
}
