/*
 * Turns JSON into leads, singly or by the page, and writes them back. A Lead is built by readLead
 * and then judged by readLeadRow, which turns a failure kept by the reader, or one found in a list
 * element, into nullopt. Page readers ask for a usable id on top of that; a lead read alone does
 * not. LeadsModel demands a strict envelope, while AssignedLeadsPage drops rows it cannot read and
 * keeps the others. When a page is read from bytes, its rows share one text pool that lives as
 * long as the page is being read.
 */
#include "models/lead/lead_model.h"

#include "models/contact/lenient_numbers.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

#include <QSet>

#include <algorithm>

namespace {

using json::Reader;
using json::Rule;

json::Value leadOptText(const std::optional<QString>& s)
{
    return s ? json::fromQString(*s) : json::Value(nullptr);
}

// The text of a non-null value at the root, else in `business_info`.
std::optional<QString> rootOrBusiness(
    const Reader& row, const Reader& business, std::string_view key, json::TextPool* pool)
{
    // Presence decides, not content: an empty text found at the root is still a result and keeps
    // the one in `business_info` from being looked at.
    if (auto t = row.looseText(key, pool))
        return t;
    return business.isObject() ? business.looseText(key, pool) : std::nullopt;
}

// Takes a list whose elements may be objects or plain values. [{"user":{"name":"A"}}, " B ", null,
// {"id":3}] gives "A" and "B": the null and the object without a name add nothing. Order and
// duplicates are kept.
QStringList partnerNamesOf(const json::Value* value)
{
    QStringList names;
    if (!value || !value->is_array())
        return names;
    for (const json::Value& element : value->get_array()) {
        QString name;
        if (element.is_object()) {
            const json::Object& o = element.get_object();
            const json::Value* picked = nullptr;
            // The name inside `user` goes before the object's own keys, which are tried below
            // while nothing has been picked.
            if (const json::Value* user = o.if_contains("user"); user && user->is_object())
                if (const json::Value* n = user->get_object().if_contains("name"); n && !n->is_null())
                    picked = n;
            for (const char* key : { "name", "user_name", "full_name" }) {
                if (picked)
                    break;
                // Only null moves on to the next key. An empty `name` is picked, ends the search
                // and is dropped further down, even if `user_name` holds a text.
                if (const json::Value* n = o.if_contains(key); n && !n->is_null())
                    picked = n;
            }
            if (!picked)
                continue;
            name = json::displayText(*picked).trimmed();
        } else if (!element.is_null()) {
            name = json::displayText(element).trimmed();
        }
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Appends the ids in the order they are met. `seen` belongs to the caller so that several calls
// can fill one list without repeats; it must hold the ids already in `ids`.
void addContactIds(const json::Value* value, QList<qint64>& ids, QSet<qint64>& seen)
{
    const auto add = [&](std::optional<qint64> id) {
        if (id && !seen.contains(*id)) {
            seen.insert(*id);
            ids.append(*id);
        }
    };
    if (!value || value->is_null())
        return;
    // A list is read one level deep, and an element that gives no integer is passed over without
    // failing the row.
    if (value->is_array()) {
        for (const json::Value& element : value->get_array())
            add(lenient::parsedInteger(&element));
        return;
    }
    // A single value counts as a list of one.
    add(lenient::parsedInteger(value));
}

// The keys readLead looks up on a row, alternative names included; a key added there belongs here
// too. Being static, the table is built once, and the reference handed to the readers stays valid.
const json::KeyTable& leadRowKeys()
{
    static const json::KeyTable keys { "id", "name", "last_name", "email", "corporate_phone", "company", "seniority",
        "industry", "annual_revenue", "created_on", "updated_on", "updatedAt", "modified_at", "modifiedAt", "city",
        "state", "country", "partners_count", "partners", "partner_assignments", "lead_stage", "stage",
        "assigned_status", "status", "person_linkedin_url", "linkedin", "facebook_url", "twitter_url", "x_url",
        "website", "secondary_email", "associated_company", "company_name", "associated_contact", "contact_name",
        "associated_contact_ids", "associated_contact_names", "remarks", "business_info", "profile_picture",
        "profile_picture_url", "photo", "image" };
    return keys;
}

const json::KeyTable& businessInfoKeys()
{
    static const json::KeyTable keys { "id", "lead_stage", "assigned_at", "call_remark", "address_shared",
        "aadhar_shared", "pan_shared", "ogt_completed", "documentation_completed", "no_show", "remarks" };
    return keys;
}

const json::KeyTable& assignmentKeys()
{
    static const json::KeyTable keys { "id", "partner_id", "business_name", "user_name", "status", "lead_stage",
        "remarks" };
    return keys;
}

// The first key with a non-null string value; a value of another kind fails.
std::optional<QString> strictFirst(const Reader& r, std::initializer_list<std::string_view> keys)
{
    // The search stops at the first string found, so the order of the keys is their rank. A good
    // value under a later key does not clear a failure marked by an earlier one.
    for (std::string_view key : keys)
        if (auto s = r.optString(key))
            return s;
    return std::nullopt;
}

// A page's rows share one pool for the texts that repeat from row to row
// (stages, states, places, company names); a record read on its own has none.
PartnerAssignment readAssignment(const Reader& r, json::TextPool* pool = nullptr)
{
    PartnerAssignment a;
    // The two ids are held to the reader's rule, while the texts below take other kinds of value
    // in their text form.
    a.id = r.integer("id");
    a.partnerId = r.integer("partner_id");
    a.businessName = r.looseText("business_name", pool);
    a.userName = r.looseText("user_name", pool);
    a.status = r.looseText("status", pool).value_or(QString());
    a.leadStage = r.looseText("lead_stage", pool).value_or(QString());
    a.remarks = r.looseText("remarks", pool);
    return a;
}

BusinessInfo readBusinessInfo(const Reader& r, json::TextPool* pool = nullptr)
{
    BusinessInfo b;
    // More forgiving than the ids of an assignment: the value goes through lenient::toInt and not
    // through the reader's own integer read.
    b.id = lenient::toInt(r.get("id"));
    b.leadStage = r.looseText("lead_stage", pool).value_or(QString());
    // Read without the pool, since a time seldom repeats from row to row.
    b.assignedAt = r.looseText("assigned_at").value_or(QString());
    b.callRemark = r.looseText("call_remark", pool);
    json::readFields(r,
        { { "address_shared", b.addressShared }, { "aadhar_shared", b.aadharShared }, { "pan_shared", b.panShared },
            { "ogt_completed", b.ogtCompleted }, { "documentation_completed", b.documentationCompleted },
            { "no_show", b.noShow } });
    b.remarks = r.looseText("remarks", pool);
    return b;
}

// `failure` takes what the reader cannot mark itself (a bad list element).
Lead readLead(const Reader& r, QString* failure, json::TextPool* pool)
{
    Lead l;
    // The reads here and below go on after a failure. The Lead returned is meaningful only once
    // readLeadRow has looked at both the reader and `failure`.
    json::readFields(r, { { "id", l.id }, { "name", l.name }, { "last_name", l.lastName }, { "email", l.email } });
    l.corporatePhone = r.string("corporate_phone");
    l.company = r.string("company", pool);
    l.seniority = r.string("seniority", pool);
    l.industry = r.string("industry", pool);
    l.annualRevenue = r.string("annual_revenue");
    l.createdOn = r.string("created_on");
    l.updatedOn = lenient::firstText(r, { "updated_on", "updatedAt", "modified_at", "modifiedAt" });
    l.city = r.string("city", pool);
    l.state = r.string("state", pool);
    l.country = r.string("country", pool);
    // The server's own number, not the size of partnerNames, so the two may differ.
    l.partnersCount = r.integer("partners_count");
    l.partnerNames = partnerNamesOf(r.get("partners"));
    // Falls back when `partners` gave no usable name, which includes a list that is present but
    // holds nothing but nulls or empty names.
    if (l.partnerNames.isEmpty())
        l.partnerNames = partnerNamesOf(r.get("partner_assignments"));
    if (const json::Array* assignments = r.array("partner_assignments")) {
        // Stops at the first bad element, so `failure` keeps the earliest error. Elements are
        // judged more strictly than in partnerNamesOf: a plain text in this list can serve as a
        // name there, yet fails the row here.
        for (std::size_t i = 0; i < assignments->size() && failure->isEmpty(); ++i) {
            const json::Value& element = (*assignments)[i];
            if (!element.is_object()) {
                *failure = QStringLiteral("partner_assignments[%1]: expected an object").arg(i);
                break;
            }
            const Reader a(element.get_object(), assignmentKeys(), Rule::Strict);
            l.partnerAssignments.append(readAssignment(a, pool));
            // Each element has a reader of its own, so its failure does not reach `r` and is
            // carried over as text. A bad second element gives "partner_assignments[1]." followed
            // by the reader's error.
            if (a.failed())
                *failure = QStringLiteral("partner_assignments[%1].%2").arg(i).arg(a.error());
        }
    }
    // Opened before the stage, status and remark are read, because those fall back on it. It may
    // turn out to be no object, which rootOrBusiness checks.
    const Reader business = r.child("business_info", businessInfoKeys());
    // The order is the root's `lead_stage`, the one in `business_info`, then the root's `stage`.
    // With null at the root, "B" in the block and "C" under `stage`, the result is "B".
    l.leadStage
        = rootOrBusiness(r, business, "lead_stage", pool).value_or(r.looseText("stage", pool).value_or(QString()));
    auto status = rootOrBusiness(r, business, "assigned_status", pool);
    // `status` is asked only when `assigned_status` gave nothing at all. An empty
    // `assigned_status` ends the search, and the check below then leaves assignedStatus unset.
    if (!status)
        status = rootOrBusiness(r, business, "status", pool);
    if (status && !status->isEmpty())
        l.assignedStatus = status;
    l.personLinkedinUrl = strictFirst(r, { "person_linkedin_url", "linkedin" }).value_or(QString());
    l.facebookUrl = r.string("facebook_url");
    l.twitterUrl = strictFirst(r, { "twitter_url", "x_url" }).value_or(QString());
    l.website = r.string("website", pool);
    l.secondaryEmail = r.string("secondary_email");
    l.associatedCompany = r.looseText("associated_company", pool);
    if (!l.associatedCompany)
        l.associatedCompany = r.string("company_name", pool);
    l.associatedContact = r.looseText("associated_contact");
    if (!l.associatedContact)
        l.associatedContact = r.string("contact_name");
    // One set for both calls: `associated_contact_ids` of [4, 7] followed by an
    // `associated_contact` of 7 gives 4 and 7, with the listed ids first. The second key also
    // feeds associatedContact above as a text.
    QSet<qint64> seen;
    addContactIds(r.get("associated_contact_ids"), l.associatedContactIds, seen);
    addContactIds(r.get("associated_contact"), l.associatedContactIds, seen);
    // Names are taken over one for one, while the ids above lose repeats and values that are no
    // integers. Position i in one list therefore need not belong to position i in the other.
    if (const json::Array* names = r.array("associated_contact_names"))
        for (const json::Value& n : *names)
            l.associatedContactNames.append(json::displayText(n));
    // May differ from businessInfo->remarks, as a remark at the root goes first.
    l.remark = rootOrBusiness(r, business, "remarks", pool).value_or(QString());
    if (business.isObject())
        l.businessInfo = readBusinessInfo(business, pool); // shares the row's failure
    l.profilePicture = lenient::firstText(r, { "profile_picture", "profile_picture_url", "photo", "image" });
    return l;
}

} // namespace

std::optional<BusinessInfo> BusinessInfo::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    // The arguments are evaluated before checked runs, so the reader has met all its failures by
    // the time it is looked at.
    return record_rows::checked(r, readBusinessInfo(r), error);
}

json::Object BusinessInfo::toJson() const
{
    json::Object o { { "id", id }, { "lead_stage", json::toJsonString(leadStage) },
        { "assigned_at", json::toJsonString(assignedAt) }, { "call_remark", leadOptText(callRemark) },
        { "address_shared", addressShared }, { "aadhar_shared", aadharShared }, { "pan_shared", panShared },
        { "ogt_completed", ogtCompleted }, { "documentation_completed", documentationCompleted }, { "no_show", noShow },
        { "remarks", leadOptText(remarks) } };
    return o;
}

// A member left unset in `changes` keeps its present value. It follows that callRemark can be
// replaced, also by an empty text, but not put back to "none".
BusinessInfo BusinessInfo::copyWith(const Changes& changes) const
{
    BusinessInfo copy = *this;
    if (changes.callRemark)
        copy.callRemark = changes.callRemark;
    if (changes.leadStage)
        copy.leadStage = *changes.leadStage;
    return copy;
}

std::optional<PartnerAssignment> PartnerAssignment::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    return record_rows::checked(r, readAssignment(r), error);
}

// Writes the same keys that readAssignment reads; the optional texts become null when unset, while
// status and lead_stage are written as strings.
json::Object PartnerAssignment::toJson() const
{
    json::Object o { { "id", id }, { "partner_id", partnerId }, { "business_name", leadOptText(businessName) },
        { "user_name", leadOptText(userName) }, { "status", json::toJsonString(status) },
        { "lead_stage", json::toJsonString(leadStage) }, { "remarks", leadOptText(remarks) } };
    return o;
}

namespace {

// A row of a page is opened by its id: one without a usable id (missing,
// null, of another kind) cannot be read. A lead read alone (a reply to a
// write) keeps the lenient read.
enum class Id { Required, Optional };

std::optional<Lead> readLeadRow(const Reader& r, QString* error, json::TextPool* pool = nullptr, Id id = Id::Optional)
{
    QString failure;
    Lead lead = readLead(r, &failure, pool);
    // Asks for the id again, this time as a must. The 0 merely fills the field: a missing id is
    // marked on the reader, and the check at the end rejects the row.
    if (id == Id::Required)
        lead.id = r.requiredId("id").value_or(0);
    // The reader's own failure has priority. If it has one, this block is skipped and checked
    // reports it; the text from a list element is used when the reader itself found nothing wrong.
    if (!failure.isEmpty() && !r.failed()) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    return record_rows::checked(r, std::move(lead), error);
}

// The envelope keys a lead page must have beside the paged ones.
bool readLeadEnvelope(const json::Object& object, LeadsModel& model, QString* error)
{
    // Checks the kinds by hand because a missing key must fail as well, not only one of the wrong
    // kind.
    const Reader r(object, Rule::Strict);
    for (const char* key : { "totalData", "count" }) {
        const json::Value* v = r.get(key);
        // Only a JSON integer passes: 12 does, while 12.0, "12" and null do not.
        if (!v || !(v->is_int64() || v->is_uint64())) {
            if (error)
                *error = QStringLiteral("%1: expected an integer").arg(QLatin1String(key));
            return false;
        }
    }
    const json::Value* results = r.get("results");
    if (!results || !results->is_array()) {
        if (error)
            *error = QStringLiteral("results: expected a list");
        return false;
    }
    // `count` was merely checked above and is not stored here; this function sets totalData and
    // previous.
    model.totalData = r.integer("totalData");
    model.previous = r.optString("previous");
    // The `true` is a dummy value: the call is made for its error report, which covers a
    // `previous` of the wrong kind.
    return record_rows::checked(r, true, error).has_value();
}

constexpr paged::Rules kLeadPageRules { paged::Envelope::Strict };

} // namespace

std::optional<Lead> Lead::fromJson(const json::Object& object, QString* error)
{
    // Uses the default for the id, so a reply without one is still read. The temporary reader
    // lives until the call has returned.
    return readLeadRow(Reader(object, leadRowKeys(), Rule::Strict), error);
}

// Not a mirror of the input. Values read from alternative keys leave under one name, and
// `partner_names` is a key that readLead does not ask for: it takes the names from `partners` or
// `partner_assignments`.
json::Object Lead::toJson() const
{
    json::Object o { { "id", id }, { "name", json::toJsonString(name) }, { "last_name", json::toJsonString(lastName) },
        { "email", json::toJsonString(email) }, { "corporate_phone", leadOptText(corporatePhone) },
        { "company", leadOptText(company) }, { "seniority", leadOptText(seniority) },
        { "industry", leadOptText(industry) }, { "annual_revenue", leadOptText(annualRevenue) },
        { "created_on", json::toJsonString(createdOn) }, { "updated_on", leadOptText(updatedOn) },
        { "city", leadOptText(city) }, { "state", leadOptText(state) }, { "country", leadOptText(country) },
        { "partners_count", partnersCount }, { "partner_names", json::fromStringList(partnerNames) },
        { "lead_stage", json::toJsonString(leadStage) }, { "assigned_status", leadOptText(assignedStatus) },
        { "person_linkedin_url", leadOptText(personLinkedinUrl) }, { "facebook_url", leadOptText(facebookUrl) },
        { "twitter_url", leadOptText(twitterUrl) }, { "website", leadOptText(website) },
        { "secondary_email", leadOptText(secondaryEmail) }, { "associated_company", leadOptText(associatedCompany) },
        { "associated_contact", leadOptText(associatedContact) } };
    json::Array ids;
    for (qint64 i : associatedContactIds)
        ids.emplace_back(i);
    // Written even when empty, as [], and the same goes for the names and the assignments; an
    // absent business_info becomes null.
    o["associated_contact_ids"] = std::move(ids);
    o["associated_contact_names"] = json::fromStringList(associatedContactNames);
    o["remarks"] = json::toJsonString(remark);
    json::Array assignments;
    for (const PartnerAssignment& a : partnerAssignments)
        assignments.emplace_back(a.toJson());
    o["partner_assignments"] = std::move(assignments);
    o["business_info"] = businessInfo ? json::Value(businessInfo->toJson()) : json::Value(nullptr);
    o["profile_picture"] = leadOptText(profilePicture);
    return o;
}

// Replaces the members that are set and nothing else. A new leadStage or remark does not reach
// into businessInfo, so a caller who wants both to agree has to pass a changed businessInfo too,
// for example from BusinessInfo::copyWith.
Lead Lead::copyWith(const Changes& changes) const
{
    Lead copy = *this;
    if (changes.businessInfo)
        copy.businessInfo = changes.businessInfo;
    if (changes.leadStage)
        copy.leadStage = *changes.leadStage;
    if (changes.partnerAssignments)
        copy.partnerAssignments = *changes.partnerAssignments;
    if (changes.remark)
        copy.remark = *changes.remark;
    return copy;
}

QString Lead::fullName() const
{
    // Trimming takes away the joining space when either part is empty: "A" with no last name gives
    // "A", not "A ".
    return QString(name + u' ' + lastName).trimmed();
}

std::optional<LeadsModel> LeadsModel::fromJson(const json::Object& object, QString* error)
{
    LeadsModel model;
    // The envelope comes first, so a bad one fails the page before any row is read.
    if (!readLeadEnvelope(object, model, error))
        return std::nullopt;
    auto page = paged::read<Lead>(
        object,
        [](const json::Object& row, QString* e) {
            // No pool here: the rows come from a document that is already parsed. The id is
            // required, as in the other page readers.
            return readLeadRow(Reader(row, leadRowKeys(), Rule::Strict), e, nullptr, Id::Required);
        },
        kLeadPageRules, error);
    // Joins the two halves: the paged part read just now and the members readLeadEnvelope has put
    // into `model`.
    return paged::into(std::move(page), std::move(model));
}

std::optional<LeadsModel> LeadsModel::fromBytes(QByteArrayView body, QString* error)
{
    // Both locals are captured by reference in the callbacks below, so they have to be declared
    // before the read and outlive it. `model` is filled by the envelope callback and may be moved
    // from only after readBytes has returned.
    LeadsModel model;
    json::TextPool texts;
    auto page = paged::readBytes<Lead>(
        body, leadRowKeys(), Rule::Strict,
        [&texts](const Reader& row, QString* e) { return readLeadRow(row, e, &texts, Id::Required); },
        [&model](const json::Object& envelope, QString* e) { return readLeadEnvelope(envelope, model, e); },
        kLeadPageRules, error);
    return paged::into(std::move(page), std::move(model));
}

std::optional<AssignedLeadsPage> AssignedLeadsPage::fromBytes(QByteArrayView body, QString* error)
{
    // The rows are read as the parser meets them, each from the page's own
    // text, rather than from a parsed copy of the whole document.
    AssignedLeadsPage page;
    json::TextPool texts;
    // Stays empty until the envelope is seen, so a count of 0 from the server can be told from no
    // count.
    std::optional<qint64> count;
    // The row callback passes no error pointer: a row that cannot be read is dropped silently and
    // the page goes on. The reservation is capped at 2000, which bounds the memory claimed up
    // front; a longer page still fits, as append grows the list.
    const json::PageSinks sinks {
        [&](const Reader& row, std::size_t) {
            if (std::optional<Lead> lead = readLeadRow(row, nullptr, &texts, Id::Required))
                page.leads.append(std::move(*lead));
        },
        [](std::size_t) {},
        [&](std::size_t rows) { page.leads.reserve(qsizetype(std::min<std::size_t>(rows, 2000))); },
        [&](const json::Object& envelope) { count = Reader(envelope, Rule::Convert).optInteger("count"); },
    };
    const json::PageRead status = json::readTransientPage(body, "results", leadRowKeys(), Rule::Strict, sinks, error);
    if (status == json::PageRead::NoObject)
        return std::nullopt;
    if (status == json::PageRead::RowsTwice) {
        // The document keeps the last of the rows keys: read it whole.
        const std::optional<json::Object> object = json::parseObject(body, error);
        if (!object)
            return std::nullopt;
        // The first pass has already appended rows, which would otherwise stand beside those of
        // the second. If the last `results` is no list, the page is left without leads.
        page.leads.clear();
        if (const auto results = object->find("results"); results != object->end() && results->value().is_array())
            for (const json::Value& row : results->value().get_array())
                if (row.is_object())
                    if (std::optional<Lead> lead = readLeadRow(
                            Reader(row.get_object(), leadRowKeys(), Rule::Strict), nullptr, nullptr, Id::Required))
                        page.leads.append(std::move(*lead));
        // Read again from the whole document, replacing what the first pass may have found.
        count = Reader(*object, Rule::Convert).optInteger("count");
    }
    // Without a count from the server, the number of leads kept is used, not the number of rows
    // sent: three rows of which one was dropped give 2.
    page.count = count.value_or(page.leads.size());
    return page;
}

// An empty `next` is written as null, so "no further page" has one form in the output; `previous`
// is optional and becomes null when unset.
json::Object LeadsModel::toJson() const
{
    json::Object o { { "totalData", totalData }, { "count", count },
        { "next", next.isEmpty() ? json::Value(nullptr) : json::fromQString(next) },
        { "previous", leadOptText(previous) } };
    json::Array rows;
    rows.reserve(std::size_t(results.size()));
    for (const Lead& l : results)
        rows.emplace_back(l.toJson());
    o["results"] = std::move(rows);
    return o;
}
