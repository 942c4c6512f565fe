// HomeController: construction, the start-up loads and the signed-in
// user's profile. The other concerns live beside it:
// home_controller_contact_views.cpp, home_options.cpp (HomeOptions),
// home_controller_picker_loaders.cpp and home_controller_address_book.cpp.

#include "controller/home_controller.h"

#include "controller/leads_controller.h"

#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/dashboard/dashboard_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_controller_private.h"
#include "core/service_locator.h"
#include "models/company/industry_model.h"
#include "models/paged_response.h"
#include "service/auto_update_service.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "service/auth_service.h"
#include "service/endpoint.h"

#include <QCoroTimer>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <chrono>

namespace {

const char* const kProfileError = "❌ HomeController: Error getting user/partner info: ";

// A profile that did not arrive is asked for again after these waits,
// doubling from the first to the longest.
constexpr std::chrono::milliseconds kProfileRetryFirstWait { 500 };
constexpr std::chrono::milliseconds kProfileRetryLongestWait { 30000 };

// An integer unchanged; anything else through its text, 0 when that is no number.
qint64 profileIdOf(const json::Value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return qint64(v.get_uint64());
    bool ok = false;
    const qint64 n = json::displayText(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

std::optional<qint64> profileBusinessIdOf(const json::Value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_string()) {
        bool ok = false;
        const qint64 n = json::toQString(v.get_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    if (v.is_object()) {
        const json::Value* id = v.get_object().if_contains("id");
        if (id && (id->is_int64() || id->is_string()))
            return profileBusinessIdOf(*id);
    }
    return std::nullopt;
}

QString profileTextOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v ? json::displayText(*v) : QString();
}

// A name or an address is a text only: a number there reads as missing (a
// header avatar with the initial "1" for a name of 12345).
QString profileNameOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v && v->is_string() ? json::toQString(v->get_string()) : QString();
}

} // namespace

HomeController::HomeController() = default;

HomeController::~HomeController() = default;

void HomeController::onInit()
{
    QPointer<HomeController> self(this);
    ContactHomeHooks::install(
        this,
        [self] {
            if (self)
                self->refreshContacts();
        },
        [self](qint64 id, QString value, bool isCallStatus) -> QCoro::Task<bool> {
            if (!self)
                co_return co_await ContactHomeHooks::sendContactStatus(id, std::move(value), isCallStatus);
            co_return co_await self->updateContactStatus(id, std::move(value), isCallStatus);
        });
    // Without a session every load could only fail; the home opens after a sign-in.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    QCoro::connect(getUserSelfDetail(), this, [] {});
    checkForInAppUpdate();
    // The contact, lead and deal lists load when their home tab first shows
    // (a tab built ahead stays silent), and the pickers that offer their rows
    // load them when they find none; the call options when a screen first
    // shows them.
    QCoro::connect(fetchIndustries(), this, [] {});
}

// ---- Profile ---------------------------------------------------------------

QCoro::Task<> HomeController::getUserSelfDetail()
{
    QPointer<HomeController> self(this);
    // The user's own profile is asked for until it arrives: the role, the
    // menus and the rights wait for it, never taken from a failed answer.
    std::chrono::milliseconds wait = kProfileRetryFirstWait;
    bool recovered = false;
    while (!co_await readUserSelfDetail()) {
        if (!self)
            co_return;
        recovered = true;
        co_await QCoro::sleepFor(wait);
        if (!self || SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
            co_return; // closed, or signed out meanwhile
        wait = std::min(wait * 2, kProfileRetryLongestWait);
    }
    if (!self)
        co_return;
    // The server answers again after an outage: the dashboard's sections
    // that failed meanwhile load again with the profile.
    if (recovered)
        if (auto* dashboard = core::find<DashboardController>())
            dashboard->reloadFailed();
    // The leads and deals asked for already, again, now scoped by the
    // partner id the profile may have delivered.
    if (auto* leads = core::find<LeadsController>(); leads && leads->all.state.wasAskedFor())
        co_await leads->fetchLeads(true);
    if (!self)
        co_return;
    // Only a deals controller made already can have been asked: a `find`
    // would make one here, for whatever route is on top by now.
    if (!core::ServiceLocator::instance().isPrepared<DealsController>())
        co_return;
    if (auto* deals = core::find<DealsController>(); deals && deals->all.state.wasAskedFor())
        co_await deals->fetchDeals(true);
}

QCoro::Task<bool> HomeController::readUserSelfDetail()
{
    QPointer<HomeController> self(this);
    const EndpointReply r = co_await auth_calls::selfDetail();
    if (!self)
        co_return false;
    if (!r.ok()) {
        qCDebug(lcApp).noquote() << "self_detail status" << r.status << r.error;
        co_return false;
    }
    QString error;
    const auto body = json::parseObject(r.body, &error);
    if (!body) {
        qCDebug(lcApp).noquote() << kProfileError << (error.isEmpty() ? QStringLiteral("not an object") : error);
        co_return false;
    }
    const json::Value* groups = body->if_contains("groups");
    if (groups && !groups->is_null() && !groups->is_array()) {
        // Not a profile to take a role from: asked for again.
        qCDebug(lcApp).noquote() << kProfileError << "groups is not a list";
        co_return false;
    }
    // Whatever it names, the role is the profile's from here on.
    const auto known = qScopeGuard([] {
        if (auto* access = core::find<AccessController>())
            access->roleKnown = true;
    });
    const json::Object& o = *body;

    const QString formId = profileTextOf(o, "form_id");
    if (!formId.isEmpty()) {
        SharedPref::saveString(QString::fromLatin1(prefkeys::userFormIdKey), formId);
        Session::formId = formId;
    }
    if (const json::Value* v = o.if_contains("id"); v && !v->is_null()) {
        if (const qint64 id = profileIdOf(*v); id != 0) {
            SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), id);
            KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), id);
            Session::userId = id;
        }
    }
    if (const json::Value* v = o.if_contains("partner_id"); v && !v->is_null()) {
        if (const qint64 id = profileIdOf(*v); id != 0) {
            SharedPref::saveInt(QString::fromLatin1(prefkeys::partnerIdKey), id);
            KeyValueBox::write(QString::fromLatin1(boxkeys::partnerIdKey), id);
            Session::partnerId = id;
        } else {
            qCDebug(lcApp) << "No partner id found";
        }
    }
    const struct {
        std::string_view key;
        const char* pref;
        QString* session;
        bool textOnly; // a name or an address; a phone number may come as a number
    } texts[] = {
        { "email", prefkeys::userEmailKey, &Session::userEmail, true },
        { "first_name", prefkeys::userFirstNameKey, &Session::firstName, true },
        { "last_name", prefkeys::userLastNameKey, &Session::lastName, true },
        { "contact", prefkeys::userContactKey, &Session::phoneNumber, false },
        { "business_name", prefkeys::businessNameKey, &Session::businessName, true },
    };
    for (const auto& t : texts) {
        const QString value = t.textOnly ? profileNameOf(o, t.key) : profileTextOf(o, t.key);
        if (value.isEmpty())
            continue;
        SharedPref::saveString(QString::fromLatin1(t.pref), value);
        *t.session = value;
    }
    const json::Value* fullName = o.if_contains("full_name");
    const QString userName
        = (fullName && !fullName->is_null()) ? profileNameOf(o, "full_name") : profileNameOf(o, "name");
    if (!userName.isEmpty()) {
        SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), userName);
        Session::userName = userName;
    }
    if (const QString invite = profileTextOf(o, "invite_code"); !invite.isEmpty()) {
        KeyValueBox::write(QString::fromLatin1(boxkeys::invitationCode), invite);
        Q_EMIT profileStored();
    }

    std::optional<qint64> businessId;
    for (std::string_view key : { "business", "business_id", "company", "account" }) {
        const json::Value* v = o.if_contains(key);
        if (v && !v->is_null()) {
            businessId = profileBusinessIdOf(*v);
            break;
        }
    }
    if (businessId && *businessId > 0) {
        const QString text = QString::number(*businessId);
        SharedPref::saveString(QString::fromLatin1(prefkeys::userBusinessIdKey), text);
        Session::businessId = text;
        if (auto* account = core::find<AccountController>())
            QCoro::connect(account->fetchAccountDetails(*businessId), account, [] {});
    }

    if (!groups || groups->is_null() || groups->get_array().empty()) {
        qCDebug(lcApp) << "The profile names no group";
        co_return true;
    }
    const json::Array& list = groups->get_array();
    const QString groupName = list.front().is_object() ? profileTextOf(list.front().get_object(), "name") : QString();
    if (groupName.isEmpty())
        co_return true;
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), groupName);
    if (auto* access = core::find<AccessController>()) {
        const json::Array copy = list;
        co_await access->setUserRoleFromGroups(copy);
    } else {
        qCDebug(lcApp) << "AccessController is not registered; the role stays as it was";
    }
    co_return true;
}

void HomeController::checkForInAppUpdate()
{
    QCoro::connect(AutoUpdateService::initialize(), this, [] {});
}
