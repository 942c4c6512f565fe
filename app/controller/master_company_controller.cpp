/*
 * Turns the chosen filters into both a query string and removable chips, loads company pages
 * through the shared record list, and deletes companies by id. The filter fields are the common
 * source: buildFilterParams reads them for the URL and calculateAppliedFilters reads them for the
 * chips. Company loads run through fetchMasterCompany, whether the start, the search timer, a
 * filter change, a refresh or a further page asked for them. Changing a filter field alone loads
 * nothing; applyMasterCompanyFilter or clearMasterCompanyFilter does that.
 */
#include "controller/master_company_controller.h"

#include "controller/list/search_debounce.h"
#include "controller/companies_controller.h"
#include "controller/list/refreshed_list.h"
#include "core/service_locator.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/shared_pref.h"

#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// The id sent to the server is the nested user's, not the partner record's own: {id: 7, user: {id:
// 42}} gives 42. A missing or non-object user, or an id of zero or below, gives nothing.
std::optional<qint64> masterCompanyUserIdOf(const json::Object& record)
{
    const json::Value* user = record.if_contains("user");
    if (!user || !user->is_object())
        return std::nullopt;
    const auto id = json::Reader(user->get_object(), json::Rule::Convert).optInteger("id");
    return id && *id > 0 ? id : std::nullopt;
}

// A record with no user object gives an empty name, so its chip can still be built.
QString masterCompanyUserName(const json::Object& record)
{
    const json::Value* user = record.if_contains("user");
    return user && user->is_object() ? json::Reader(user->get_object(), json::Rule::Convert).string("name") : QString();
}

// Records without a usable user id are left out instead of being sent as 0. Users 42 and 57 give
// "42,57"; a list with no usable id gives an empty text, which buildFilterParams takes as no
// filter.
QString masterCompanyJoinIds(const QList<json::Object>& records)
{
    QStringList ids;
    for (const json::Object& r : records)
        if (const auto id = masterCompanyUserIdOf(r))
            ids << QString::number(*id);
    return ids.join(u',');
}

} // namespace

MasterCompanyController::MasterCompanyController()
    : companies(RecordList<CompanyData>::Config {})
{
    RecordList<CompanyData>::Config& c = companies.config();
    c.paging = Paging::Append;
    // Capturing this works because the list is a member and ends with the controller. The filters
    // are read on each call, so a page requested later uses the values of that moment.
    c.url = [this](
                int page, int, const QString& search) { return masterCompaniesUrl(page, search, buildFilterParams()); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<CompanyData>> {
        std::optional<CompanyResponse> reply = CompanyResponse::fromBytes(body, error);
        if (!reply)
            return std::nullopt;
        // Only results is moved out, so unreadable can still be read from the reply below. A
        // missing next link becomes an empty text; moreOnFullPage makes a full page the sign that
        // more rows exist.
        PagedResponse<CompanyData> page { reply->count, reply->next.value_or(QString()), std::move(reply->results) };
        page.unreadable = reply->unreadable;
        return page;
    };
    // More pages exactly when a full page came.
    c.moreOnFullPage = true;
    c.failureText = QStringLiteral("Server error");
    c.serverReason = false;

    m_searchDebounce = searchDebounce(this, QStringLiteral("searchDebounce"), kSearchDebounceMs);
    // A timer slot can't await, so the task is handed to QCoro::connect with this as its context
    // and nothing to do afterwards.
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { QCoro::connect(fetchMasterCompany(), this, [] {}); });
    // The reset code writes only the two ranges, while the URL and the chips read the separate min
    // and max values. These links tie the two together, so they must exist before a filter is
    // changed.
    followCompanyRange(lifetime(), employeeRange, minEmployees, maxEmployees);
    followCompanyRange(lifetime(), revenueRange, minRevenue, maxRevenue);
}

MasterCompanyController::~MasterCompanyController() = default;

void MasterCompanyController::onInit()
{
    // Without a stored access token the page opens with no request at all.
    if (!SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        QCoro::connect(fetchMasterCompany(), this, [] {});
}

void MasterCompanyController::onClose()
{
    // The timer is stopped first, so a pending search can't start a new load after the running one
    // was cancelled.
    m_searchDebounce->stop();
    companies.cancel();
}

QString MasterCompanyController::masterCompaniesUrl(int page, const QString& search, const QString& filterParams)
{
    // The raw search text goes in through search(), while filterParams goes in as already encoded:
    // buildFilterParams has encoded its free text itself, and encoding it again would spoil the
    // separators.
    return query::ListUrl(ApiPath::getMasterCompanies())
        .encoded(QStringLiteral("all=false"))
        .page(page)
        .pageSize(kPageSize)
        .search(search)
        .encoded(QStringLiteral("ordering=-createdAt"))
        .encoded(filterParams)
        .toString();
}

QString MasterCompanyController::buildFilterParams() const
{
    QStringList parts;
    if (const auto country = selectedCountry.peek(); country && !country->isEmpty())
        parts << QStringLiteral("company_country=") + query::encodeComponent(*country);
    // Every chosen creator and editor is sent.
    if (const QString ids = masterCompanyJoinIds(createdByUsers.peek()); !ids.isEmpty())
        parts << QStringLiteral("created_by=") + ids;
    if (const QString ids = masterCompanyJoinIds(updatedByUsers.peek()); !ids.isEmpty())
        parts << QStringLiteral("updated_by=") + ids;
    // The names are those the all-companies filter offers; its table gives their ids.
    if (!selectedBusinesses.peek().isEmpty()) {
        // The lookup may find no controller, and a name may have no id. Such names are skipped,
        // and business_id is left out when none resolves. With only the first of two names known
        // as 3, the result is "business_id=3".
        const auto* companies = core::find<CompaniesController>();
        QStringList ids;
        for (const QString& name : selectedBusinesses.peek())
            if (companies && companies->businessIdByName.contains(name))
                ids << QString::number(companies->businessIdByName.value(name));
        if (!ids.isEmpty())
            parts << QStringLiteral("business_id=") + ids.join(u',');
    }
    // 0 to 10000 is the untouched range and is not sent. Moving either end sends both, so a
    // minimum of 10 alone gives "employees=10-10000". These bounds must match the defaults in the
    // header and the resets below.
    if (minEmployees.peek() != 0 || maxEmployees.peek() != 10000)
        parts << QStringLiteral("employees=%1-%2").arg(minEmployees.peek()).arg(maxEmployees.peek());
    if (!selectedIndustries.peek().isEmpty()) {
        QStringList names;
        // Each name is encoded before the join, so the commas added afterwards stay plain
        // separators.
        for (const QString& n : selectedIndustries.peek())
            names << query::encodeComponent(n);
        parts << QStringLiteral("industry=") + names.join(u',');
    }
    return parts.isEmpty() ? QString() : u'&' + parts.join(u'&');
}

void MasterCompanyController::calculateAppliedFilters()
{
    // Each chip carries the key that removeAppliedFilter branches on, a label, and the value
    // needed to undo it. Both functions must use the same key texts.
    QList<AppliedFilter> chips;
    for (const QString& i : selectedIndustries.peek())
        chips.append({ QStringLiteral("industry"), i, i });
    for (const QString& b : selectedBusinesses.peek())
        chips.append({ QStringLiteral("business"), b, b });
    if (const auto country = selectedCountry.peek(); country && !country->trimmed().isEmpty())
        chips.append({ QStringLiteral("country"), *country, *country });
    // A range chip has an empty value because removing it resets the whole range, so the key is
    // enough.
    if (minEmployees.peek() != 0 || maxEmployees.peek() != 10000)
        chips.append({ QStringLiteral("employees"),
            QStringLiteral("%1 - %2").arg(minEmployees.peek()).arg(maxEmployees.peek()), {} });
    if (minRevenue.peek() != 0 || maxRevenue.peek() != 100000000)
        chips.append(
            { QStringLiteral("revenue"), QStringLiteral("%1 - %2").arg(minRevenue.peek()).arg(maxRevenue.peek()), {} });
    // The whole record travels with the chip, since the name shown on it can't tell two users
    // apart; removal compares record ids.
    for (const json::Object& u : createdByUsers.peek())
        chips.append({ QStringLiteral("created_by"), masterCompanyUserName(u), QVariant::fromValue(u) });
    for (const json::Object& u : updatedByUsers.peek())
        chips.append({ QStringLiteral("updated_by"), masterCompanyUserName(u), QVariant::fromValue(u) });
    // The list is replaced, not added to, so repeated calls don't double the chips.
    appliedFilters.assign(chips);
}

QCoro::Task<> MasterCompanyController::fetchMasterCompany(bool loadMore)
{
    // The guard is taken before the first suspension, because the controller may be closed by the
    // time the load resumes.
    const core::Lifetime::Guard alive = lifetime().guard();
    co_await loadUnderRefresher(companies, loadMore, refreshController, errorMessage, alive);
}

QCoro::Task<> MasterCompanyController::applyMasterCompanyFilter()
{
    calculateAppliedFilters();
    // Rows chosen under the old filter may be absent from the new result, so their selection is
    // dropped before the reload.
    companies.state.clearSelection();
    co_await fetchMasterCompany();
}

QCoro::Task<> MasterCompanyController::clearMasterCompanyFilter()
{
    // The chips are emptied directly, as no filter is left to build them from. The search text
    // isn't touched and still applies to the reload.
    appliedFilters.clear();
    selectedIndustries.clear();
    selectedBusinesses.clear();
    createdByUsers.clear();
    updatedByUsers.clear();
    selectedCountry = std::nullopt;
    employeeRange = CompanyRange { 0, 10000 };
    revenueRange = CompanyRange { 0, 100000000 };
    companies.state.clearSelection();
    co_await fetchMasterCompany();
}

void MasterCompanyController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    // An invalid value, which is the default argument, removes no text entry.
    const auto removeText = [&value](core::RxList<QString>& list) {
        if (value.isValid())
            list.removeIf([t = value.toString()](const QString& v) { return v == t; });
    };
    const auto removeUser = [&value](core::RxList<json::Object>& list) {
        if (value.metaType() != QMetaType::fromType<json::Object>())
            return;
        // This matches the partner record's own id, unlike the query, which sends the nested
        // user's id. Comparing display texts lets 7 and "7" count as the same id.
        const QString id = json::displayText(
            value.value<json::Object>().contains("id") ? value.value<json::Object>().at("id") : json::Value());
        list.removeIf([&id](const json::Object& r) { return r.contains("id") && json::displayText(r.at("id")) == id; });
    };
    if (key == u"industry")
        removeText(selectedIndustries);
    else if (key == u"business")
        removeText(selectedBusinesses);
    else if (key == u"country")
        selectedCountry = std::nullopt;
    else if (key == u"employees")
        employeeRange = CompanyRange { 0, 10000 };
    else if (key == u"revenue")
        revenueRange = CompanyRange { 0, 100000000 };
    else if (key == u"created_by")
        removeUser(createdByUsers);
    else if (key == u"updated_by")
        removeUser(updatedByUsers);
    else
        return;
    // Reached only for a known key. It reads the min and max values, so a range reset above must
    // have been carried over to them by now.
    calculateAppliedFilters();
}

QCoro::Task<Result<QList<json::Object>>> MasterCompanyController::fetchPartners(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getPartners())
                            .encoded(QStringLiteral("all=false&page_size=20"))
                            .page(page)
                            .search(search)
                            .toString();
    co_return co_await endpoint::rows(url, QStringLiteral("Failed to load partners"));
}

void MasterCompanyController::onSearchChanged(const QString& text)
{
    // The new text is compared before searchAsTyped receives the state. Unchanged text keeps the
    // selection.
    if (text != companies.state.searchText.peek())
        companies.state.clearSelection();
    searchAsTyped(companies.state, m_searchDebounce, text);
}

QCoro::Task<> MasterCompanyController::refreshMasterCompany()
{
    co_await fetchMasterCompany();
}

QCoro::Task<> MasterCompanyController::onLoading()
{
    co_await fetchMasterCompany(true);
}

const BulkTexts& MasterCompanyController::deleteTexts()
{
    static const BulkTexts texts { QStringLiteral("deleted"), QStringLiteral("Companies deleted successfully"),
        QStringLiteral("Companies deleted successfully"), QStringLiteral("Failed to delete companies") };
    return texts;
}

QCoro::Task<EndpointReply> MasterCompanyController::removeMasterCompany(qint64 id)
{
    // An invalid id ends here with a failed reply, so no request is sent for it.
    if (!isValidServerId(id))
        co_return EndpointReply { 0, {}, QStringLiteral("Invalid company id") };
    // A pool company's id may be another company's in /companies/.
    co_return co_await endpoint::remove(ApiPath::getMasterCompanyById(id), QStringLiteral("Failed to delete company"));
}

QCoro::Task<BulkOutcome> MasterCompanyController::deleteRows(QList<qint64> ids)
{
    // The old error is cleared only when this call can start a delete. A call with no ids, or one
    // made during a running delete, leaves the message alone.
    if (!isDeleting.peek() && !ids.isEmpty())
        errorMessage = QString();
    co_return co_await bulk::deleteRowsKeepingError(companies.state, isDeleting, std::move(ids),
        &MasterCompanyController::removeMasterCompany, errorMessage, deleteTexts(), lifetime().guard());
}

void MasterCompanyController::launchURL(const QString& url)
{
    CompaniesController::launchURL(url);
}
