/*
 * Keeps the signed-in user's account record and its editable text fields in step with the server.
 * Starting up fills the country code and version at once, then fetches the record and, after it,
 * the sidebar workflows. A loaded record is written into the text fields; an update reads those
 * fields back into a request body, sends it and loads the record again. The end of the session
 * clears this state. The coroutines hold a QPointer to the controller and test it after an await
 * before touching members.
 */
#include "controller/account_controller.h"

#include "controller/auth_controller.h"
#include "controller/country_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/account_service.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// field() finds controllers by these keys, so a key used when filling the fields or building the
// body must also stand in this list.
const char* const kFieldKeys[] = { "firstName", "lastName", "email", "phone", "country", "state", "city",
    "contactPerson", "businessName", "website" };

// A value of blanks counts as missing: "  " trims to nothing and gives the fallback, while " Ann "
// gives "Ann".
QString trimmedOr(const std::optional<QString>& value, const QString& fallback)
{
    const QString t = value ? value->trimmed() : QString();
    return t.isEmpty() ? fallback : t;
}

} // namespace

// The character rules look only at ASCII ranges, so an accented capital adds to the length but
// does not satisfy hasUpper. "Abcdefg1" has 8 characters, a capital, small letters and a digit,
// yet strong() stays false because no special character is present.
PasswordChecks PasswordChecks::of(const QString& oldPassword, const QString& newPassword, const QString& confirm)
{
    const auto has = [&](auto pred) { return std::any_of(newPassword.begin(), newPassword.end(), pred); };
    PasswordChecks c;
    c.minLength = newPassword.size() >= 8;
    c.hasUpper = has([](QChar ch) { return ch >= u'A' && ch <= u'Z'; });
    c.hasLower = has([](QChar ch) { return ch >= u'a' && ch <= u'z'; });
    c.hasDigit = has([](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    c.hasSpecial = has([](QChar ch) { return QStringView(u"!@#$%^&*").contains(ch); });
    // Empty input satisfies neither comparison: an empty new password does not count as different,
    // and two empty fields do not count as matching.
    c.differsFromOld = !newPassword.isEmpty() && newPassword != oldPassword;
    c.matchesConfirm = !confirm.isEmpty() && confirm == newPassword;
    c.hasOldPassword = !oldPassword.isEmpty();
    return c;
}

AccountController::AccountController()
{
    // The map holds plain pointers; each controller is a child of this object, which deletes it.
    for (const char* key : kFieldKeys)
        m_fields.emplace(QString::fromLatin1(key), new TextEditingController(this));
}

TextEditingController* AccountController::field(const QString& key) const
{
    const auto it = m_fields.find(key);
    // The key must be one of kFieldKeys. Q_ASSERT checks that in debug builds only, so callers
    // have to keep to the list.
    Q_ASSERT(it != m_fields.end());
    return it->second;
}

void AccountController::onInit()
{
    if (auto* auth = core::find<AuthController>())
        connect(auth, &AuthController::sessionEnded, this, [this] { clearState(); });
    loadData();
}

void AccountController::onClose()
{
    clearPasswordFields();
}

void AccountController::loadAppVersion()
{
    appVersion = QStringLiteral("V ") + QStringLiteral(KESTRUM_VERSION);
}

void AccountController::initializeCountryCode()
{
    auto* country = core::findOrPut<CountryController>();
    if (!country)
        return;
    // A country detected earlier is taken over at once; otherwise the watcher below waits for the
    // code to arrive.
    if (!country->dialCode.peek().isEmpty()) {
        dialCode = country->dialCode.peek();
        selectedCountry = country->countryName.peek();
        return;
    }
    QPointer<CountryController> source(country);
    country->dialCode.changes(lifetime(), [this, source](const QString& code) {
        // The first non-empty code wins: once dialCode is set, later changes of the detected
        // country leave it alone.
        if (!source || code.isEmpty() || dialCode.peek())
            return;
        dialCode = code;
        selectedCountry = source->countryName.peek();
    });
}

void AccountController::loadData()
{
    initializeCountryCode();
    loadAppVersion();
    QPointer<AccountController> self(this);
    // A zero timer puts the load behind the current work, so loadData returns before any request
    // starts.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        QString stored = Session::businessId;
        if (stored.isEmpty())
            stored = SharedPref::readString(QString::fromLatin1(prefkeys::userBusinessIdKey));
        bool ok = false;
        const qint64 id = stored.toLongLong(&ok);
        // The lambda captures nothing and takes its values as parameters, because parameters are
        // copied into the coroutine frame while captures would die with the lambda object at the
        // first suspension.
        auto run = [](QPointer<AccountController> s, std::optional<qint64> businessId) -> QCoro::Task<> {
            co_await s->fetchAccountDetails(businessId);
            if (s)
                QCoro::connect(s->getWorkflowSidebar(), s.data(), [] {});
        };
        // Only a positive whole number is passed on: "42" asks for record 42, while an empty text,
        // "abc" or "0" asks without an id.
        QCoro::connect(run(self, ok && id >= 1 ? std::optional<qint64>(id) : std::nullopt), self.data(), [] {});
    });
}

QCoro::Task<> AccountController::fetchAccountDetails(std::optional<qint64> id)
{
    QPointer<AccountController> self(this);
    // Remembered before the request, so that a retry after a failure asks for the same record.
    m_detailsId = id;
    isLoading = true;
    loadError = QString();
    const auto result = co_await AccountService().fetchAccountDetails(id);
    if (!self)
        co_return;
    if (result.ok()) {
        applyAccount(*result.value);
    } else {
        errorMessage = result.error;
        loadError = result.error;
    }
    isLoading = false;
    // Runs after a failed load as well, so typed passwords do not outlast a reload of the page's
    // data.
    clearPasswordFields();
}

void AccountController::applyAccount(const AccountModel& record)
{
    account = record;
    // Values missing from the record fall back to what the session knows; fields without a session
    // counterpart become empty.
    const auto set = [this](const char* key, const std::optional<QString>& value, const QString& fallback) {
        field(QString::fromLatin1(key))->setText(trimmedOr(value, fallback));
    };
    set("firstName", record.firstName, Session::firstName);
    set("lastName", record.lastName, Session::lastName);
    set("email", record.email, Session::userEmail);
    set("phone", record.phone, Session::phoneNumber);
    set("country", record.country, {});
    const QString country = trimmedOr(record.country, {});
    // A blank country is stored as no value rather than as an empty text, which lets
    // buildAccountBody fall back to the country text field.
    selectedCountry = country.isEmpty() ? std::nullopt : std::optional<QString>(country);
    set("state", record.state, {});
    set("city", record.city, {});
    set("contactPerson", record.contactPerson, Session::firstName + QLatin1Char(' ') + Session::lastName);
    set("businessName", record.businessName, Session::businessName);
    set("website", record.website, {});
}

QCoro::Task<> AccountController::getWorkflowSidebar()
{
    // Without a stored access token there is no one to ask for, so no request is sent.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return;
    QPointer<AccountController> self(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::getWorkflowSidebar(), {});
    if (!self || !r.ok())
        co_return;
    const auto obj = json::parseObject(r.body);
    qint64 unreadable = 0;
    const auto workflows = obj ? activeWorkflowsFromPreference(*obj, &unreadable) : std::nullopt;
    // An unreadable preference leaves the current list and count as they are; a readable one
    // replaces both.
    if (!workflows) {
        qCDebug(lcApp) << "Workflow Sidebar Error: the preference is not readable";
        co_return;
    }
    sidebarWorkflowsUnreadable = unreadable;
    sidebarWorkflows.assign(*workflows);
}

boost::json::object AccountController::buildAccountBody(bool isCompany) const
{
    const auto text = [this](const char* key) { return field(QString::fromLatin1(key))->text().trimmed(); };
    // The outer trim removes the joining space when one of the names is empty: "Ann" with no last
    // name gives "Ann".
    const QString composedName = QString(text("firstName") + QLatin1Char(' ') + text("lastName")).trimmed();
    QString phone = text("phone");
    const auto& dial = dialCode.peek();
    // The dial code is held without its plus sign: code "1" and phone "5550100" give "+15550100".
    // A number that already starts with "+" is sent as typed, so the code is not added twice.
    if (dial && !dial->isEmpty() && !phone.isEmpty() && !phone.startsWith(QLatin1Char('+')))
        phone = QLatin1Char('+') + *dial + phone;
    const auto& country = selectedCountry.peek();
    // The company's contact person is its own field: a basic details update
    // keeps it and sends the user's name under its own keys.
    const QString contactPerson = text("contactPerson").isEmpty() ? composedName : text("contactPerson");

    boost::json::object body { { "businessName", json::fromQString(text("businessName")) },
        { "city", json::fromQString(text("city")) }, { "state", json::fromQString(text("state")) },
        { "country", json::fromQString(country ? country->trimmed() : text("country")) },
        { "email", json::fromQString(text("email")) }, { "contact", json::fromQString(phone) },
        { "contactPerson", json::fromQString(contactPerson) }, { "website", json::fromQString(text("website")) } };
    if (!isCompany) {
        body["first_name"] = json::fromQString(text("firstName"));
        body["last_name"] = json::fromQString(text("lastName"));
    }
    return body;
}

QCoro::Task<bool> AccountController::updateAccount(bool isCompany)
{
    const auto& current = account.peek();
    std::optional<qint64> id = current ? current->id : std::nullopt;
    // The loaded record's id comes first; a positive session user id stands in when there is no
    // record or it has no id.
    if (!id && Session::userId > 0)
        id = Session::userId;
    // Returns false without a message, either for want of an id or because an update is already
    // running.
    if (!id || isUpdating.peek())
        co_return false;
    QPointer<AccountController> self(this);
    isUpdating = true;
    const auto result = co_await AccountService().updateAccount(buildAccountBody(isCompany), *id);
    if (!self)
        co_return false;
    if (!result.ok()) {
        customSnackBar(result.error, ToastType::failed);
        // No reload follows a refusal, so what the user typed stays in the fields for another try.
        isUpdating = false;
        co_return false;
    }
    // isUpdating stays true until the reload ends. The result is true even if this reload fails,
    // since the server has already taken the update.
    co_await fetchAccountDetails(*id);
    if (!self)
        co_return true;
    qCDebug(lcApp) << " Updated User Details : " << result.value->fullName();
    customSnackBar(
        isCompany ? QStringLiteral("Company updated successfully") : QStringLiteral("Contact updated successfully"),
        ToastType::success);
    isUpdating = false;
    co_return true;
}

QCoro::Task<bool> AccountController::changePassword()
{
    // As typed: a blank the user put in a password is part of it.
    const QString oldPassword = oldPasswordCtrl.text();
    const QString newPassword = newPasswordCtrl.text();
    const QString confirm = confirmPasswordCtrl.text();
    // Tested before the strength rules, so a mistyped confirmation gets its own message instead of
    // the general one.
    if (newPassword != confirm) {
        customSnackBar(QStringLiteral("Passwords Do Not Match"), ToastType::failed);
        co_return false;
    }
    const PasswordChecks checks = PasswordChecks::of(oldPassword, newPassword, confirm);
    if (!checks.strong() || !checks.differsFromOld) {
        customSnackBar(QStringLiteral("Password must meet all requirements"), ToastType::warning);
        co_return false;
    }
    QPointer<AccountController> self(this);
    isChangingPassword = true;
    // The controller may be gone when the answer arrives; the caller is still told the server's
    // outcome, but no message is shown.
    const auto result = co_await AccountService().changePassword(oldPassword, newPassword);
    if (!self)
        co_return result.ok;
    isChangingPassword = false;
    customSnackBar(result.message, result.ok ? ToastType::success : ToastType::failed);
    if (result.ok)
        clearPasswordFields();
    co_return result.ok;
}

void AccountController::clearPasswordFields()
{
    oldPasswordCtrl.clear();
    newPasswordCtrl.clear();
    confirmPasswordCtrl.clear();
    obscureOldPassword = true;
    obscureNewPassword = true;
    obscureConfirmPassword = true;
}

QCoro::Task<> AccountController::deleteAccount(QString password)
{
    const auto& current = account.peek();
    // Deletion needs a loaded record with an id, though the request itself carries only the
    // password.
    if (!current || !current->id) {
        customSnackBar(QStringLiteral("Error"), ToastType::failed);
        co_return;
    }
    if (isDeleting.peek())
        co_return;
    QPointer<AccountController> self(this);
    isDeleting = true;
    const auto result = co_await AccountService().deleteAccount(password);
    if (!self)
        co_return;
    isDeleting = false;
    if (!result.ok()) {
        customSnackBar(result.error, ToastType::failed);
        co_return;
    }
    customSnackBar(QStringLiteral("Account deleted successfully"), ToastType::success);
    // The account is gone: the same teardown as a sign-out, nothing of the
    // session left behind.
    if (auto* auth = core::find<AuthController>()) {
        co_await auth->logout();
        co_return;
    }
    // With no AuthController registered the local data is wiped here instead. The first-launch
    // flag is written after the reset so that its false value remains.
    KeyValueBox::erase();
    SharedPref::resetData();
    Session::clear();
    SharedPref::saveBool(QString::fromLatin1(prefkeys::isFirstLaunch), false);
    core::Navigator::instance().offAll(QStringLiteral("/login"));
}

void AccountController::clearState()
{
    account = std::nullopt;
    errorMessage = QString();
    loadError = QString();
    // Otherwise a retry in the next session would ask for the previous user's record.
    m_detailsId = std::nullopt;
    isDeleting = false;
    isUpdating = false;
    isChangingPassword = false;
    selectedCountry = std::nullopt;
    dialCode = std::nullopt;
    for (auto& [key, ctrl] : m_fields)
        ctrl->clear();
    clearPasswordFields();
    // The next user must not see this one's workflows.
    sidebarWorkflows.clear();
    sidebarWorkflowsUnreadable = 0;
}
