/*
 * Turns the two analytics answers into models. Each `fromJson` first checks the kind of the nested
 * records and then copies counters and texts by key; each `fromBytes` parses the body through
 * `readInArena` and hands the root object to the same `fromJson`, so both ways in follow the same
 * rules. Bad values and bad shapes are treated differently: an unreadable counter becomes 0, a
 * nested record of the wrong kind empties the whole result.
 */
#include "models/dashboard/dashboard_analytics_model.h"
#include "models/record_rows.h"

#include <limits>

namespace {

// A null `object` stands for a nested record that the answer lacks, so callers can pass the
// pointer on without testing it.
qint64 counter(const json::Object* object, std::string_view key)
{
    if (!object)
        return 0;
    const auto it = object->find(key);
    return it == object->end() ? 0 : analyticsCounter(&it->value());
}

// Reads `(key, field)` pairs of one nested record.
template <class Record, std::size_t N>
void readCounters(const json::Object* object, Record& record, const std::pair<const char*, qint64 Record::*> (&keys)[N])
{
    // Each pair ties a key to a pointer to member, so one loop serves all the record types. With a
    // null `object` every listed field is set to 0.
    for (const auto& [key, field] : keys)
        record.*field = counter(object, key);
}

// Missing and null both give an empty text. A value of another kind is taken in its text form and
// does not fail the row.
QString textOf(const json::Object& row, std::string_view key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->value().is_null())
        return {};
    return json::displayText(it->value());
}

// An answer of one object read by `Model::fromJson`: parsed into the call's
// arena, as the list readers' answers are, not built node by node on the
// heap, for a model that copies out what it keeps.
template <class Model> std::optional<Model> readInArena(const QByteArray& body, QString* error)
{
    // Filled from inside the callback, the one place where the parsed tree is used. The model must
    // own all it keeps and hold no pointer into that tree.
    std::optional<Model> m;
    QString parseError;
    const bool parsed = json::readTransientValue(
        body,
        [&](const json::Value& v) {
            // A body can be valid JSON and still have a list or a text at its root; `m` then stays
            // empty and the reason is given here.
            if (v.is_object())
                m = Model::fromJson(v.get_object(), error);
            else if (error)
                *error = QStringLiteral("the answer is not a JSON object");
        },
        &parseError);
    // Written only when parsing failed, so a reason set inside the callback is not overwritten.
    if (!parsed && error)
        *error = parseError;
    return m;
}

} // namespace

qint64 analyticsCounter(const json::Value* value)
{
    if (!value || value->is_null())
        return 0;
    if (value->is_int64())
        return value->get_int64();
    // An unsigned value above the signed range gives 0; a plain cast would turn it into a negative
    // count.
    if (value->is_uint64())
        return value->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()) ? qint64(value->get_uint64())
                                                                                        : 0;
    if (!value->is_string())
        return 0; // fractions (7.0 too), booleans, lists, objects
    QString text = json::displayText(*value).trimmed();
    // The sign is taken off before the prefix is looked for, so "-0x1F" is recognised as
    // hexadecimal and gives -31.
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.front() == u'-';
        text.remove(0, 1);
    }
    // The base is fixed at 10 unless the prefix is there, so a leading zero does not mean octal:
    // "010" gives 10.
    int base = 10;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    // The number parser skips leading white space by itself, so "- 5" has to be turned away here.
    // A second sign, as in "+-5", and a sign or "0x" with nothing after it also give 0.
    if (text.isEmpty() || text.front() == u'+' || text.front() == u'-' || text.front().isSpace())
        return 0;
    bool ok = false;
    const qulonglong magnitude = text.toULongLong(&ok, base);
    if (!ok)
        return 0;
    // The negative side reaches one further than the positive: "-9223372036854775808" is the
    // lowest 64-bit value and is kept, while the same digits without the minus give 0. Subtracting
    // from 0 in unsigned arithmetic and converting afterwards avoids negating a signed value that
    // has no positive counterpart.
    const auto max = qulonglong(std::numeric_limits<qint64>::max());
    if (negative)
        return magnitude <= max + 1 ? qint64(0 - magnitude) : 0;
    return magnitude <= max ? qint64(magnitude) : 0;
}

std::optional<DashboardAnalyticsModel> DashboardAnalyticsModel::fromJson(const json::Object& o, QString* error)
{
    // The pointers start without a value and are read only after the whole chain has succeeded. A
    // record that is missing or null comes out as a null pointer, which `counter` reads as zeros.
    const json::Object *bounces, *contacts, *leads, *deals, *companies, *operational, *invites;
    if (!record_rows::nestedObject(o, "bounce_and_error_rates", &bounces, error)
        || !record_rows::nestedObject(o, "contacts_analytics", &contacts, error)
        || !record_rows::nestedObject(o, "leads_analytics", &leads, error)
        || !record_rows::nestedObject(o, "deals_analytics", &deals, error)
        || !record_rows::nestedObject(o, "company_analytics", &companies, error)
        || !record_rows::nestedObject(o, "operational_metrics", &operational, error)
        || !record_rows::nestedObject(o, "invite_analytics", &invites, error))
        return std::nullopt;
    DashboardAnalyticsModel m;
    // These four sit at the top level of the answer, so they are read from `o` itself.
    m.totalMailsSent = counter(&o, "total_mails_sent");
    m.totalWhatsappSent = counter(&o, "total_whatsapp_sent");
    m.otpSent = counter(&o, "otp_sent");
    m.formResponses = counter(&o, "form_responses");
    readCounters(bounces, m.bounceAndErrorRates,
        { std::pair { "email_bounces", &BounceAndErrorRates::emailBounces },
            { "whatsapp_errors", &BounceAndErrorRates::whatsappErrors },
            { "otp_bounces", &BounceAndErrorRates::otpBounces } });
    readCounters(contacts, m.contactsAnalytics,
        { std::pair { "created", &ContactsAnalytics::created }, { "bulk_uploads", &ContactsAnalytics::bulkUploads },
            { "exports", &ContactsAnalytics::exports }, { "assigned", &ContactsAnalytics::assigned },
            { "moved_to_leads", &ContactsAnalytics::movedToLeads },
            { "added_to_list", &ContactsAnalytics::addedToList }, { "emails_sent", &ContactsAnalytics::emailsSent },
            { "whatsapp_sent", &ContactsAnalytics::whatsappSent }, { "deleted", &ContactsAnalytics::deleted } });
    // Keys differ slightly between the records: "moved_to_deal" here, "moved_to_leads" for
    // contacts. A misspelt key is not reported; its field just stays 0.
    readCounters(leads, m.leadsAnalytics,
        { std::pair { "created", &LeadsAnalytics::created }, { "bulk_uploads", &LeadsAnalytics::bulkUploads },
            { "exports", &LeadsAnalytics::exports }, { "assigned", &LeadsAnalytics::assigned },
            { "moved_to_deal", &LeadsAnalytics::movedToDeal }, { "added_to_list", &LeadsAnalytics::addedToList },
            { "deleted", &LeadsAnalytics::deleted }, { "stage_changes", &LeadsAnalytics::stageChanges } });
    readCounters(deals, m.dealsAnalytics,
        { std::pair { "created", &DealsAnalytics::created }, { "bulk_uploads", &DealsAnalytics::bulkUploads },
            { "exports", &DealsAnalytics::exports }, { "assigned", &DealsAnalytics::assigned },
            { "added_to_list", &DealsAnalytics::addedToList }, { "emails_sent", &DealsAnalytics::emailsSent },
            { "whatsapp_sent", &DealsAnalytics::whatsappSent }, { "stage_changes", &DealsAnalytics::stageChanges },
            { "deleted", &DealsAnalytics::deleted } });
    readCounters(companies, m.companyAnalytics,
        { std::pair { "created", &CompanyAnalytics::created }, { "bulk_uploads", &CompanyAnalytics::bulkUploads },
            { "added_to_list", &CompanyAnalytics::addedToList } });
    readCounters(operational, m.operationalMetrics,
        { std::pair { "templates_created", &OperationalMetrics::templatesCreated },
            { "forms_created", &OperationalMetrics::formsCreated }, { "meetings", &OperationalMetrics::meetings },
            { "business_created", &OperationalMetrics::businessCreated },
            { "academy_clicks", &OperationalMetrics::academyClicks } });
    return m;
}

std::optional<DashboardAnalyticsModel> DashboardAnalyticsModel::fromBytes(const QByteArray& body, QString* error)
{
    // The model keeps figures only.
    return readInArena<DashboardAnalyticsModel>(body, error);
}

std::optional<EntityAnalyticsModel> EntityAnalyticsModel::fromJson(const json::Object& o, QString* error)
{
    const json::Object *businesses, *partners;
    if (!record_rows::nestedObject(o, "businesses", &businesses, error)
        || !record_rows::nestedObject(o, "partners", &partners, error))
        return std::nullopt;
    EntityAnalyticsModel m;
    // No `businesses` record is an empty leaderboard, not an error.
    if (!businesses)
        return m;
    m.businesses.count = counter(businesses, "count");
    m.businesses.totalPages = counter(businesses, "total_pages");
    const json::Array* results = nullptr;
    if (!record_rows::nestedList(businesses->if_contains("results"), "businesses.results", &results, error))
        return std::nullopt;
    // The counts read above are kept even when the answer has no list of rows.
    if (!results)
        return m;
    const json::Array& rows = *results;
    m.businesses.results.reserve(qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // One row that is no object fails the whole answer, unlike the contact sources, where a
        // bad entry is skipped. The index in the message counts from 0, so the third row is
        // "businesses.results[2]".
        if (!rows[i].is_object()) {
            if (error)
                *error = QStringLiteral("businesses.results[%1]: expected an object").arg(i);
            return std::nullopt;
        }
        const json::Object& row = rows[i].get_object();
        EntityRecord r;
        // The id is copied in whatever kind it has and stays null when the key is missing;
        // `recordIdOf` gives -1 for such a row.
        if (const auto id = row.find("id"); id != row.end())
            r.id = id->value();
        r.businessName = textOf(row, "business_name");
        r.creatorName = textOf(row, "creator_name");
        r.role = textOf(row, "role");
        r.totalActivity = counter(&row, "total_activity");
        m.businesses.results.append(std::move(r));
    }
    return m;
}

std::optional<EntityAnalyticsModel> EntityAnalyticsModel::fromBytes(const QByteArray& body, QString* error)
{
    // A row keeps texts, numbers and its id, assigned into storage of its own.
    return readInArena<EntityAnalyticsModel>(body, error);
}

// Both totals are copied and the rows moved out of the local model, which is not used again. A
// body without `businesses` gives an empty page, while nothing is returned only when `fromBytes`
// fails.
std::optional<PagedResponse<EntityRecord>> EntityAnalyticsModel::readPage(const QByteArray& body, QString* error)
{
    std::optional<EntityAnalyticsModel> m = fromBytes(body, error);
    if (!m)
        return std::nullopt;
    PagedResponse<EntityRecord> page;
    page.count = m->businesses.count;
    page.totalPages = m->businesses.totalPages;
    page.results = std::move(m->businesses.results);
    return page;
}
