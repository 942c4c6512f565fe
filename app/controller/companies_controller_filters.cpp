// CompaniesController: the option lists of the filter, the chosen values,
// the chips and the filtered fetch.
//
// A chip stands only for what the query sends: the Company Name, Website
// and Annual Revenue inputs have no parameter on the server, so they make
// no chip and do not count as a chosen filter.

#include "controller/companies_controller.h"

#include "service/failure_text.h"
#include "models/paged_response.h"
#include "service/api_path.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "service/endpoint.h"

#include <QSet>

#include <algorithm>

namespace {

// The users reply's records carry their user nested ({id, user: {...}}) or flat.
const json::Object* companiesFilterUserOf(const json::Object& record)
{
    // The pointer leads into `record`, so it may be used only while that record lives. A `user`
    // that is missing, null or not an object gives nullptr, and the callers below then read the
    // flat record.
    const json::Value* user = record.if_contains("user");
    return user && user->is_object() ? &user->get_object() : nullptr;
}

// Reads `key` from one place only: when a nested user exists, its own fields are used and the
// outer record is not tried for a missing one.
QString companiesFilterUserText(const json::Object& record, std::string_view key)
{
    const json::Object* user = companiesFilterUserOf(record);
    return json::Reader(user ? *user : record, json::Rule::Convert).string(key);
}

// The id a creator or editor filter sends: the nested user's, else the record's own.
std::optional<qint64> companiesFilterUserId(const json::Object& record)
{
    const json::Object* user = companiesFilterUserOf(record);
    // With {id: 7, user: {id: 42}} this gives 42, since 7 is the id of the outer record and not of
    // the user; a flat {id: 42, name: ...} gives 42 as well. Zero and negative ids count as no id,
    // which keeps such a record out of the query and without a chip.
    const auto id = json::Reader(user ? *user : record, json::Rule::Convert).optInteger("id");
    return id && *id > 0 ? id : std::nullopt;
}

QString companiesFilterJoinIds(const QList<qint64>& ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// Each value is encoded before the join, so the commas added here stay plain separators and a
// comma inside a value cannot be taken for one of them.
QString companiesFilterJoinTexts(const QList<QString>& values)
{
    QStringList parts;
    for (const QString& v : values)
        parts << query::encodeComponent(v);
    return parts.join(u',');
}

// Keeps the order of choice and sends each user once: records whose users have the ids 42, none
// and 42 give just [42].
QList<qint64> companiesFilterUserIds(const QList<json::Object>& records)
{
    QList<qint64> ids;
    for (const json::Object& r : records)
        if (const auto id = companiesFilterUserId(r); id && !ids.contains(*id))
            ids.append(*id);
    return ids;
}

// Removes the first entry equal to `value` and leaves the list as it is when there is none.
// Records are compared as whole objects, so a chip has to carry the very record that was chosen
// and not only its id.
template <class T> void companiesFilterRemoveOne(core::RxList<T>& list, const T& value)
{
    list.update([&value](QList<T>& items) {
        const qsizetype at = items.indexOf(value);
        if (at >= 0)
            items.removeAt(at);
    });
}

} // namespace

// The options are replaced only at the end, after the whole answer has been read; any failure on
// the way leaves the earlier `industries` in place. A request without an answer or an unreadable
// body sets `errorMessage`, while a refusal by the server ends the load without a message.
QCoro::Task<> CompaniesController::getIndustries()
{
    QPointer<CompaniesController> self(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::getCompanyIndustries(), {});
    // The controller may be destroyed while the request is away, so no member may be touched
    // before this check.
    if (!self)
        co_return;
    if (r.unanswered()) {
        errorMessage = r.error;
        qCDebug(lcApp).noquote() << "Companies Controller : " << r.error;
        co_return;
    }
    if (!r.ok())
        co_return;
    QString error;
    const auto body = json::parse(r.body, &error);
    if (!body || !body->is_array()) {
        errorMessage
            = failure_text::unreadable(error.isEmpty() ? QStringLiteral("expected a list") : error, u"industries:");
        qCDebug(lcApp).noquote() << "Companies Controller : " << errorMessage.peek();
        co_return;
    }
    QStringList names;
    for (const json::Value& v : body->get_array()) {
        // One entry that is not a text rejects the whole answer, including the names already
        // gathered.
        if (!v.is_string()) {
            errorMessage = QStringLiteral("Industries: expected a text");
            qCDebug(lcApp).noquote() << "Companies Controller : " << errorMessage.peek();
            co_return;
        }
        const QString name = json::toQString(v.get_string()).trimmed();
        const QString lower = name.toLower();
        // Drops placeholders and web addresses found among the names. From " Banking", "NaN",
        // "Banking" and "Not Available" only "Banking" is left: the first is trimmed, the
        // placeholders are matched in lower case, and the repeat is caught below.
        if (name.isEmpty() || lower == u"nan" || lower == u"not available" || lower.startsWith(u"http"))
            continue;
        // Repeats are matched with their case, so "Banking" and "banking" both stay.
        if (!names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    industries.assign(names);
}

QCoro::Task<> CompaniesController::getBusinessName()
{
    QPointer<CompaniesController> self(this);
    const EndpointReply r = co_await endpoint::get(ApiPath::getBusinessName(), {});
    if (!self)
        co_return;
    if (!r.ok()) {
        qCDebug(lcApp) << "getBusinessName status" << r.status;
        co_return;
    }
    const auto rows = paged::readObjects(r.body);
    if (!rows) {
        qCDebug(lcApp) << "getBusinessName: unreadable answer";
        co_return;
    }
    QStringList names;
    QHash<QString, qint64> ids;
    for (const json::Object& row : rows->results) {
        const json::Reader reader(row, json::Rule::Convert);
        const QString name = reader.string("business_name");
        const auto id = reader.optInteger("id");
        // A name without an id could be chosen but never sent, so such a row is not offered at
        // all.
        if (name.isEmpty() || !id)
            continue;
        names.append(name);
        ids.insert(name, *id);
    }
    // The map is filled before the names are published: whoever reacts to `businessNames` can then
    // already find the id of each name in it.
    businessIdByName = ids;
    businessNames.assign(names);
}

// The search runs here over the cached users, not on the server. A failed load is handed to the
// caller and leaves the cache empty, so the next call asks again; so does a call after an answer
// that held no users.
QCoro::Task<Result<QList<json::Object>>> CompaniesController::fetchPartners(int page, QString search)
{
    QPointer<CompaniesController> self(this);
    Result<QList<json::Object>> out;
    if (m_partnerCache.isEmpty()) {
        Result<QList<json::Object>> answer
            = co_await endpoint::rows(ApiPath::getContactAssignees(), QStringLiteral("Failed to load partners"));
        if (!self || !answer.ok())
            co_return answer;
        m_partnerCache = *answer.value;
    }
    // From here on the result holds a list, possibly an empty one, so a page after the first reads
    // as the end of the rows and not as a failure.
    out.value.emplace();
    if (page != 1)
        co_return out;
    const QString needle = search.toLower();
    // An empty needle keeps all users; otherwise a match in either the name or the e-mail is
    // enough, whatever the case.
    for (const json::Object& record : m_partnerCache)
        if (needle.isEmpty() || companiesFilterUserText(record, "name").toLower().contains(needle)
            || companiesFilterUserText(record, "email").toLower().contains(needle))
            out.value->append(record);
    co_return out;
}

// Touches no member after the wait, so it needs no check that the controller is still there. Any
// failure comes back as an empty list, which the caller cannot tell from a search without matches.
QCoro::Task<QList<json::Object>> CompaniesController::fetchBusinessOptions(int page, QString search)
{
    const QString url = query::ListUrl(ApiPath::getBusiness())
                            .encoded(QStringLiteral("ordering=-createdAt"))
                            .page(page)
                            .pageSize(20)
                            .search(search)
                            .toString();
    const EndpointReply r = co_await endpoint::get(url, {});
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "fetchBusinessOptions error: " << r.error;
        co_return {};
    }
    if (!r.ok())
        co_return {};
    const auto rows = paged::readObjects(r.body);
    co_return rows ? rows->results : QList<json::Object> {};
}

// The query and the chip read `minEmployees` and `maxEmployees`, not this range, so the bounds
// must be following it through followCompanyRange. There a range of 12.6 to 480.9 becomes 13 and
// 480: the start is rounded, the end is cut.
void CompaniesController::updateRange(CompanyRange range)
{
    employeeRange = range;
}

void CompaniesController::updateAnnualRange(CompanyRange range)
{
    revenueRange = range;
}

// Merges the two ways of choosing a business without repeats. Records with the ids 5 and 8 and
// names that map to 8 and 3 give 5, 8, 3. A record without an id, or a name that
// `businessIdByName` does not hold, adds nothing.
QList<qint64> CompaniesController::chosenBusinessIds() const
{
    QList<qint64> ids;
    for (const json::Object& b : selectedBusinesses.peek())
        if (const auto id = json::Reader(b, json::Rule::Convert).optInteger("id"); id && !ids.contains(*id))
            ids.append(*id);
    for (const QString& name : selectedBusinessNames.peek())
        if (const auto it = businessIdByName.constFind(name); it != businessIdByName.cend() && !ids.contains(*it))
            ids.append(*it);
    return ids;
}

// The drawer's field, else the mobile filter's copy.
QString CompaniesController::createdAfterDate() const
{
    // A field holding only spaces counts as empty and lets the mobile copy through.
    const QString typed = createdOnStartController.text().trimmed();
    return typed.isEmpty() ? createdOnStart.peek().trimmed() : typed;
}

QString CompaniesController::createdBeforeDate() const
{
    const QString typed = createdOnEndController.text().trimmed();
    return typed.isEmpty() ? createdOnEnd.peek().trimmed() : typed;
}

// Builds the chips anew from the chosen values. The conditions mirror those of filterQuery, so a
// change to one has to be made in the other, or a chip would stand for something that is not sent.
// A chip's key and value are what removeAppliedFilter needs to find the choice again; country,
// employees and the dates hold a single choice, so their chips carry no value.
void CompaniesController::calculateAppliedFilters()
{
    QList<AppliedFilter> chips;
    const auto add = [&chips](const char* key, const QString& label, QVariant value = {}) {
        chips.append({ QString::fromLatin1(key), label, std::move(value) });
    };
    for (const QString& industry : selectedIndustries.peek())
        add("industry", industry, industry);
    for (const QString& source : selectedSources.peek())
        add("source", source, source);
    for (const json::Object& b : selectedBusinesses.peek()) {
        if (!json::Reader(b, json::Rule::Convert).optInteger("id"))
            continue; // nothing to send for it
        const json::Reader reader(b, json::Rule::Convert);
        add("business", reader.string("business_name", reader.string("name")), QVariant::fromValue(b));
    }
    // A name that is not in the map has no id to send, so it gets no chip.
    for (const QString& name : selectedBusinessNames.peek())
        if (businessIdByName.contains(name))
            add("business", name, name);
    if (const auto country = selectedCountry.peek(); country && !country->trimmed().isEmpty())
        add("country", *country);
    // One moved bound is enough: 0 and 500 give the chip "0 - 500". Only the full span, 0 to
    // kMaxEmployees, means no filter.
    if (minEmployees.peek() != 0 || maxEmployees.peek() != kMaxEmployees)
        add("employees", QStringLiteral("%1 - %2").arg(minEmployees.peek()).arg(maxEmployees.peek()));
    for (const json::Object& u : selectedCreatedBy.peek())
        if (companiesFilterUserId(u))
            add("created_by", companiesFilterUserText(u, "name"), QVariant::fromValue(u));
    for (const json::Object& u : selectedUpdatedBy.peek())
        if (companiesFilterUserId(u))
            add("updated_by", companiesFilterUserText(u, "name"), QVariant::fromValue(u));
    // The first date is the earliest day a company was created on.
    if (const QString after = createdAfterDate(); !after.isEmpty())
        add("created_on_after", after);
    if (const QString before = createdBeforeDate(); !before.isEmpty())
        add("created_on_before", before);
    appliedFilters.assign(chips);
}

// Parts are added only for values that are set, and the result has no leading "&". With the
// business ids 5 and 8, at most 500 employees and nothing else chosen, it is
// "business_id=5,8&employees=0-500".
QString CompaniesController::filterQuery(const QString& search) const
{
    QStringList parts;
    if (const auto country = selectedCountry.peek(); country && !country->trimmed().isEmpty())
        parts << QStringLiteral("company_country=") + query::encodeComponent(*country);
    if (const QList<qint64> ids = chosenBusinessIds(); !ids.isEmpty())
        parts << QStringLiteral("business_id=") + companiesFilterJoinIds(ids);
    if (minEmployees.peek() != 0 || maxEmployees.peek() != kMaxEmployees)
        parts << QStringLiteral("employees=%1-%2").arg(minEmployees.peek()).arg(maxEmployees.peek());
    if (!selectedIndustries.peek().isEmpty())
        parts << QStringLiteral("industry=") + companiesFilterJoinTexts(selectedIndustries.peek());
    if (!selectedSources.peek().isEmpty())
        parts << QStringLiteral("source=") + companiesFilterJoinTexts(selectedSources.peek());
    if (const QList<qint64> ids = companiesFilterUserIds(selectedCreatedBy.peek()); !ids.isEmpty())
        parts << QStringLiteral("created_by=") + companiesFilterJoinIds(ids);
    if (const QList<qint64> ids = companiesFilterUserIds(selectedUpdatedBy.peek()); !ids.isEmpty())
        parts << QStringLiteral("updated_by=") + companiesFilterJoinIds(ids);
    if (const QString after = createdAfterDate(); !after.isEmpty())
        parts << QStringLiteral("created_on_after=") + query::encodeComponent(after);
    if (const QString before = createdBeforeDate(); !before.isEmpty())
        parts << QStringLiteral("created_on_before=") + query::encodeComponent(before);
    if (!search.isEmpty())
        parts << QStringLiteral("search=") + query::encodeComponent(search);
    return parts.join(u'&');
}

QCoro::Task<> CompaniesController::fetchFilteredCompanies()
{
    // The rows, chips and values stay as they were when the load fails.
    const core::Lifetime::Guard alive = lifetime().guard();
    calculateAppliedFilters();
    isFiltering = true;
    // The address is built before the load and kept, to be compared afterwards with the one the
    // list was really answered for. The choices may change during the wait, so it could not be
    // built again later.
    const QString url = filteredUrl(1, all.state.pageSize.peek(), all.state.searchText.peek());
    // Only this load asks for the filtered address; a page jump meanwhile
    // asks for its own, and supersedes this one.
    m_filtering = true;
    // A QCoro task starts running at once, so the load picks its address inside this call, while
    // `m_filtering` is still set. The flag has to drop before the wait: left set, it would make
    // other loads started in the meantime look like filtered first pages.
    QCoro::Task<> load = all.load(1);
    m_filtering = false;
    // The task can only be moved, not copied, hence the move into the wait.
    co_await std::move(load);
    if (!alive)
        co_return;
    isFiltering = false;
    // A finished wait alone does not prove that this request won, as another load may have
    // superseded it. The list counts as filtered only when the answer shown belongs to this very
    // address and no error is set.
    if (all.answeredUrl() == url && all.state.error.peek().isEmpty())
        isFiltered = true;
    // The choices may have changed while the request was away, so the chips are built once more
    // from the present ones.
    calculateAppliedFilters();
}

// Takes the key and value of a chip made by calculateAppliedFilters, undoes that one choice and
// fetches the list again with what is left.
void CompaniesController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    if (key == u"industry") {
        companiesFilterRemoveOne(selectedIndustries, value.toString());
    } else if (key == u"source") {
        companiesFilterRemoveOne(selectedSources, value.toString());
    } else if (key == u"business") {
        // The chip's value tells which picker the business came from: a record belongs to
        // `selectedBusinesses`, a plain name to `selectedBusinessNames`. The exact type is tested
        // because a text would not match any entry of the record list.
        if (value.canConvert<json::Object>() && value.metaType() == QMetaType::fromType<json::Object>())
            companiesFilterRemoveOne(selectedBusinesses, value.value<json::Object>());
        else
            companiesFilterRemoveOne(selectedBusinessNames, value.toString());
    } else if (key == u"country") {
        selectedCountry = std::nullopt;
    } else if (key == u"employees") {
        employeeRange = CompanyRange { 0, kMaxEmployees };
    } else if (key == u"revenue") {
        revenueRange = CompanyRange { 0, double(kMaxRevenue) };
    } else if (key == u"created_by" || key == u"updated_by") {
        core::RxList<json::Object>& list = key == u"created_by" ? selectedCreatedBy : selectedUpdatedBy;
        // A chip's value is the chosen record, and only that user goes. A call without a record
        // clears the whole list of creators or editors.
        if (value.metaType() == QMetaType::fromType<json::Object>())
            companiesFilterRemoveOne(list, value.value<json::Object>());
        else
            list.clear();
    } else if (key == u"company_name") {
        companyNameController.clear();
        companyNameFilter = QString();
    } else if (key == u"website") {
        websiteController.clear();
        websiteFilter = QString();
    } else if (key == u"created_on_after") {
        // Both copies have to go: createdAfterDate falls back to `createdOnStart` once the field
        // is empty, so a copy left behind would keep the filter alive.
        createdOnStartController.clear();
        createdOnStart = QString();
    } else if (key == u"created_on_before") {
        createdOnEndController.clear();
        createdOnEnd = QString();
    } else {
        // An unknown key changes nothing, so there is no reason to load the list again.
        return;
    }
    calculateAppliedFilters();
    // Started without waiting, as this method is not a coroutine. The outcome shows in the list's
    // state, so the callback has nothing to do.
    QCoro::connect(fetchFilteredCompanies(), this, [] {});
}

// Puts the choices back to the values at which filterQuery leaves their parts out: empty lists and
// texts, no country and the full employee range. A new filter has to be reset here as well, or it
// would go on being sent after the form looks empty.
void CompaniesController::clearFilterForm()
{
    selectedIndustries.clear();
    selectedBusinessNames.clear();
    selectedBusinesses.clear();
    selectedSources.clear();
    companyNameController.clear();
    websiteController.clear();
    createdOnStartController.clear();
    createdOnEndController.clear();
    companyNameFilter = QString();
    websiteFilter = QString();
    createdOnStart = QString();
    createdOnEnd = QString();
    selectedCountry = std::nullopt;
    employeeRange = CompanyRange { 0, kMaxEmployees };
    revenueRange = CompanyRange { 0, double(kMaxRevenue) };
    clearSearch();
    selectedCreatedBy.clear();
    selectedUpdatedBy.clear();
    appliedFilters.clear();
    isFiltered = false;
}

bool CompaniesController::hasAnyFilterSelected() const
{
    // Businesses and users are judged by the ids they would send and not by the picks, so a chosen
    // record without a usable id does not count by itself. A text in the list's search counts like
    // a filter.
    return !selectedIndustries.peek().isEmpty() || !chosenBusinessIds().isEmpty()
        || (selectedCountry.peek() && !selectedCountry.peek()->trimmed().isEmpty()) || minEmployees.peek() != 0
        || maxEmployees.peek() != kMaxEmployees || !all.state.searchText.peek().trimmed().isEmpty()
        || !companiesFilterUserIds(selectedCreatedBy.peek()).isEmpty()
        || !companiesFilterUserIds(selectedUpdatedBy.peek()).isEmpty() || !selectedSources.peek().isEmpty()
        || !createdAfterDate().isEmpty() || !createdBeforeDate().isEmpty() || minRevenue.peek() != 0
        || maxRevenue.peek() != kMaxRevenue || !companyNameFilter.peek().trimmed().isEmpty()
        || !websiteFilter.peek().trimmed().isEmpty() || !companyNameController.text().trimmed().isEmpty()
        || !websiteController.text().trimmed().isEmpty();
}
