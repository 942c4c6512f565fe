#include "controller/home_controller.h"

#include "controller/access/access_controller.h"
#include "controller/account_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/country_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller_private.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "models/company/industry_model.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/auto_update_service.h"
#include "service/company_service.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

const char* const kProfileError = "❌ HomeController: Error getting user/partner info: ";

// An integer unchanged; anything else through its text, 0 when that is no number.
qint64 idOf(const json::Value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64())
        return qint64(v.get_uint64());
    bool ok = false;
    const qint64 n = json::displayText(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

std::optional<qint64> businessIdOf(const json::Value& v)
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
            return businessIdOf(*id);
    }
    return std::nullopt;
}

QString textOf(const json::Object& o, std::string_view key)
{
    const json::Value* v = o.if_contains(key);
    return v ? json::displayText(*v) : QString();
}

// Visible options, ascending by order; nothing when the body is no list.
std::optional<QList<DropdownOptionModel>> visibleOptions(const QByteArray& body, QString* error)
{
    const auto value = json::parse(body, error);
    if (!value || !value->is_array()) {
        if (error && error->isEmpty())
            *error = QStringLiteral("the answer is not a list");
        return std::nullopt;
    }
    QList<DropdownOptionModel> options;
    for (const json::Value& entry : value->get_array()) {
        if (!entry.is_object())
            continue;
        const json::Value* hidden = entry.get_object().if_contains("is_hidden");
        if (!hidden || !hidden->is_bool() || hidden->get_bool())
            continue;
        if (auto option = DropdownOptionModel::fromJson(entry.get_object()))
            options.append(std::move(*option));
    }
    std::stable_sort(options.begin(), options.end(),
        [](const DropdownOptionModel& a, const DropdownOptionModel& b) { return a.order < b.order; });
    return options;
}

QList<json::Object> optionPage(const QList<DropdownOptionModel>& options, int page, const QString& search)
{
    const QString needle = search.toLower();
    QList<json::Object> matching;
    for (const DropdownOptionModel& o : options) {
        if (!needle.isEmpty() && !o.label.toLower().contains(needle))
            continue;
        json::Object entry;
        entry["value"] = json::toJsonString(o.value);
        entry["label"] = json::toJsonString(o.label);
        entry["color"] = json::toJsonString(o.color().name());
        matching.append(std::move(entry));
    }
    return home::pageOf(matching, page);
}

const QStringList& fallbackSources()
{
    static const QStringList list { QStringLiteral("Linkedin"), QStringLiteral("Manual"), QStringLiteral("Bulk Upload"),
        QStringLiteral("Website") };
    return list;
}

} // namespace

HomeController::HomeController()
    : d(std::make_unique<Private>())
{
    d->searchDebounce = new QTimer(this);
    d->searchDebounce->setObjectName(QStringLiteral("searchDebounce"));
    d->searchDebounce->setSingleShot(true);
    d->searchDebounce->setInterval(home::kSearchDebounceMs);
    connect(d->searchDebounce, &QTimer::timeout, this, &HomeController::reloadForSearch);
}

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
    contactSearchQuery.changes(lifetime(), [this](const QString&) { d->searchDebounce->start(); });
    isLoading = false;
    // Without a session every load could only fail; the home opens after a sign-in.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        return;
    QCoro::connect(getUserSelfDetail(), this, [] {});
    checkForInAppUpdate();
    QCoro::connect(getManualContacts(), this, [](bool) {});
    QCoro::connect(getDeviceContacts(), this, [](bool) {});
    QCoro::connect(getContactData(), this, [](bool) {});
    QCoro::connect(fetchCallStatusFromApi(), this, [] {});
    QCoro::connect(fetchCallRemarkFromApi(), this, [] {});
    if (auto* mine = core::find<MyContactsController>())
        QCoro::connect(mine->fetchMyContacts(), mine, [] {});
    if (auto* lists = core::find<ContactListController>())
        QCoro::connect(lists->fetchContactLists(), lists, [] {});
    QCoro::connect(fetchIndustries(), this, [] {});
}

// ---- Profile ---------------------------------------------------------------

QCoro::Task<> HomeController::getUserSelfDetail()
{
    QPointer<HomeController> self(this);
    const ApiResponse r = co_await ApiService().getRequest(ApiPath::userSelfDetail(), true);
    if (!self)
        co_return;
    if (r.statusCode != 200) {
        qCDebug(lcApp) << "self_detail status" << r.statusCode;
        co_return;
    }
    QString error;
    const auto body = json::parseObject(r.body, &error);
    if (!body) {
        qCDebug(lcApp).noquote() << kProfileError << (error.isEmpty() ? QStringLiteral("not an object") : error);
        co_return;
    }
    const json::Object& o = *body;

    const QString formId = textOf(o, "form_id");
    if (!formId.isEmpty()) {
        SharedPref::saveString(QString::fromLatin1(prefkeys::userFormIdKey), formId);
        Session::formId = formId;
    }
    if (const json::Value* v = o.if_contains("id"); v && !v->is_null()) {
        if (const qint64 id = idOf(*v); id != 0) {
            SharedPref::saveInt(QString::fromLatin1(prefkeys::userIdKey), id);
            KeyValueBox::write(QString::fromLatin1(boxkeys::userIdKey), id);
            Session::userId = id;
        }
    }
    if (const json::Value* v = o.if_contains("partner_id"); v && !v->is_null()) {
        if (const qint64 id = idOf(*v); id != 0) {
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
    } texts[] = {
        { "email", prefkeys::userEmailKey, &Session::userEmail },
        { "first_name", prefkeys::userFirstNameKey, &Session::firstName },
        { "last_name", prefkeys::userLastNameKey, &Session::lastName },
        { "contact", prefkeys::userContactKey, &Session::phoneNumber },
        { "business_name", prefkeys::businessNameKey, &Session::businessName },
    };
    for (const auto& t : texts) {
        const QString value = textOf(o, t.key);
        if (value.isEmpty())
            continue;
        SharedPref::saveString(QString::fromLatin1(t.pref), value);
        *t.session = value;
    }
    const json::Value* fullName = o.if_contains("full_name");
    const QString userName = (fullName && !fullName->is_null()) ? json::displayText(*fullName) : textOf(o, "name");
    if (!userName.isEmpty()) {
        SharedPref::saveString(QString::fromLatin1(prefkeys::userNameKey), userName);
        Session::userName = userName;
    }
    if (const QString invite = textOf(o, "invite_code"); !invite.isEmpty())
        KeyValueBox::write(QString::fromLatin1(boxkeys::invitationCode), invite);

    std::optional<qint64> businessId;
    for (std::string_view key : { "business", "business_id", "company", "account" }) {
        const json::Value* v = o.if_contains(key);
        if (v && !v->is_null()) {
            businessId = businessIdOf(*v);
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

    const json::Value* groups = o.if_contains("groups");
    if (groups && !groups->is_null() && !groups->is_array()) {
        qCDebug(lcApp).noquote() << kProfileError << "groups is not a list";
        co_return;
    }
    if (!groups || groups->is_null() || groups->get_array().empty()) {
        qCDebug(lcApp) << "The profile names no group";
        co_return;
    }
    const json::Array& list = groups->get_array();
    const QString groupName = list.front().is_object() ? textOf(list.front().get_object(), "name") : QString();
    if (groupName.isEmpty())
        co_return;
    SharedPref::saveString(QString::fromLatin1(prefkeys::userGroupKey), groupName);
    if (auto* access = core::find<AccessController>()) {
        const json::Array copy = list;
        co_await access->setUserRoleFromGroups(copy);
    } else {
        qCDebug(lcApp) << "AccessController is not registered; the role stays as it was";
    }
}

void HomeController::checkForInAppUpdate()
{
    QCoro::connect(AutoUpdateService::initialize(), this, [] {});
}

// ---- Option lists ------------------------------------------------------------

namespace {

// One option list (call statuses or call remarks) from the server into its
// observable list; a refusal or an unreadable answer only logs and keeps the list.
QCoro::Task<> loadOptionList(QPointer<HomeController> self, QString url,
    core::RxList<DropdownOptionModel> HomeController::*list, QString kind, QString caller)
{
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (!self)
        co_return;
    if (r.statusCode != 200) {
        qCDebug(lcApp).noquote() << "Failed to fetch" << kind.toLower();
        co_return;
    }
    QString error;
    auto options = visibleOptions(r.body, &error);
    if (!options) {
        qCDebug(lcApp).noquote() << caller + QStringLiteral(" error: ") << error;
        co_return;
    }
    (self->*list).assign(std::move(*options));
    qCDebug(lcApp).noquote() << kind + QStringLiteral(" Loaded: ") << (self->*list).peek().size();
}

} // namespace

QCoro::Task<> HomeController::fetchCallStatusFromApi()
{
    co_await loadOptionList(this, ApiPath::getContactsCallStatus(), &HomeController::callStatusList,
        QStringLiteral("Call Status"), QStringLiteral("fetchCallStatusFromApi"));
}

QCoro::Task<> HomeController::fetchCallRemarkFromApi()
{
    co_await loadOptionList(this, ApiPath::getContactsCallRemark(), &HomeController::callRemarkList,
        QStringLiteral("Call Remark"), QStringLiteral("fetchCallRemarkFromApi"));
}

QCoro::Task<> HomeController::fetchIndustries()
{
    QPointer<HomeController> self(this);
    isIndustriesLoading = true;
    industriesError = QString();
    const auto result = co_await CompanyService().fetchIndustry();
    if (!self)
        co_return;
    if (result.ok())
        industryNames.assign(IndustryModel::parseNames(*result.value));
    else
        industriesError = result.error;
    isIndustriesLoading = false;
}

QCoro::Task<> HomeController::ensureIndustriesLoaded()
{
    if (!industryNames.peek().isEmpty() || isIndustriesLoading.peek())
        co_return;
    co_await fetchIndustries();
}

QStringList HomeController::industryNameList() const
{
    QStringList names;
    QSet<QString> seen;
    for (const QString& raw : industryNames.value()) {
        const QString name = raw.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    std::stable_sort(
        names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

// ---- Picker loaders -----------------------------------------------------------

namespace {

// The objects of a paged answer's "results"; nothing on any failure.
QCoro::Task<QList<json::Object>> fetchResultRows(QString url, const char* what)
{
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Error fetching" << what << ":" << r.transportError;
        co_return {};
    }
    if (r.statusCode != 200)
        co_return {};
    auto page = paged::readObjects(r.body);
    co_return page ? std::move(page->results) : QList<json::Object> {};
}

} // namespace

QCoro::Task<QList<json::Object>> HomeController::fetchPartners(int page, QString searchQuery)
{
    const QString url = query::ListUrl(ApiPath::getPartners())
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .pageSize(home::kPickerPageSize)
                            .page(page)
                            .search(searchQuery)
                            .toString();
    co_return co_await fetchResultRows(url, "partners");
}

QCoro::Task<QList<json::Object>> HomeController::fetchBusinessOptions(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getBusiness())
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .page(page)
                            .pageSize(home::kPickerPageSize)
                            .search(search)
                            .toString();
    co_return co_await fetchResultRows(url, "business options");
}

QCoro::Task<QList<CompanyInfo>> HomeController::fetchCompanyOptions(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getCompanyData())
                            .page(page)
                            .pageSize(home::kPickerPageSize)
                            .search(search)
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .param(QStringLiteral("all"), QStringLiteral("false"))
                            .toString();
    const QList<json::Object> rows = co_await fetchResultRows(url, "companies for picker");
    QList<CompanyInfo> out;
    out.reserve(rows.size());
    for (const json::Object& row : rows)
        out.append(CompanyInfo::fromJson(row));
    co_return out;
}

QCoro::Task<QStringList> HomeController::fetchSourceOptions(int page, QString search)
{
    QPointer<HomeController> self(this);
    if (d->sourceOptionsCache.isEmpty()) {
        const ApiResponse r = co_await ApiService().getRequest(ApiPath::getContactSources(), true);
        if (!self)
            co_return {};
        if (r.hasTransportError())
            qCDebug(lcApp).noquote() << "Error fetching source options: " << r.transportError;
        if (r.statusCode == 200) {
            const auto value = json::parse(r.body);
            const json::Array* list = nullptr;
            if (value && value->is_array())
                list = &value->get_array();
            else if (value && value->is_object()) {
                const json::Reader reader(value->get_object());
                list = reader.array("results");
                if (!list)
                    list = reader.array("sources");
            }
            QStringList names;
            if (list)
                for (const json::Value& entry : *list) {
                    QString name;
                    if (entry.is_object()) {
                        const json::Object& o = entry.get_object();
                        for (std::string_view key : { "source", "name", "value" })
                            if (const json::Value* v = o.if_contains(key); v && !v->is_null()) {
                                name = json::displayText(*v);
                                break;
                            }
                    } else {
                        name = json::displayText(entry);
                    }
                    if (!name.isEmpty())
                        names.append(name);
                }
            d->sourceOptionsCache = names;
        }
    }
    if (page != 1)
        co_return {};
    if (d->sourceOptionsCache.isEmpty())
        co_return fallbackSources();
    if (search.isEmpty())
        co_return d->sourceOptionsCache;
    const QString needle = search.toLower();
    QStringList out;
    for (const QString& name : d->sourceOptionsCache)
        if (name.toLower().contains(needle))
            out.append(name);
    co_return out;
}

QCoro::Task<QStringList> HomeController::fetchCountryOptions(int page, QString search)
{
    auto* countries = core::find<CountryController>();
    if (!countries)
        co_return {};
    QPointer<CountryController> guard(countries);
    if (countries->countries.peek().isEmpty())
        co_await countries->loadCountries();
    if (!guard)
        co_return {};
    const QString needle = search.toLower();
    QStringList matching;
    for (const QString& name : countries->countries.peek())
        if (needle.isEmpty() || name.toLower().contains(needle))
            matching.append(name);
    co_return home::pageOf(matching, page);
}

QCoro::Task<QList<json::Object>> HomeController::fetchCallStatusOptions(int page, QString search)
{
    QPointer<HomeController> self(this);
    if (callStatusList.peek().isEmpty())
        co_await fetchCallStatusFromApi();
    if (!self)
        co_return {};
    co_return optionPage(callStatusList.peek(), page, search);
}

QCoro::Task<QList<json::Object>> HomeController::fetchCallRemarkOptions(int page, QString search)
{
    QPointer<HomeController> self(this);
    if (callRemarkList.peek().isEmpty())
        co_await fetchCallRemarkFromApi();
    if (!self)
        co_return {};
    co_return optionPage(callRemarkList.peek(), page, search);
}

QCoro::Task<QList<ContactData>> HomeController::fetchContactsForPicker(int page, QString search)
{
    co_return co_await ContactService().searchContacts(std::move(search), page);
}

int HomeController::getCurrentCompanyTabCount() const
{
    // The company screens' controllers publish no rows to this build yet.
    return 0;
}
