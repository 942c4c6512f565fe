/*
 * Decodes the e-mail agent's records: funnel figures with their daily series, companies with found
 * contacts and tracked e-mails, contacts, templates and the scheduler's settings. The fromJson
 * methods share a lenient reader rule, and nested lists go through readList, which leaves out and
 * counts bad items so that the parent record survives them. Plain fields are read and tested
 * before any list, because readList takes every failure already recorded in the reader as its own.
 * A company also derives its status label, sender names and delivered count from the decoded
 * fields.
 */
#include "models/email/email_agent_models.h"

#include "models/record_bytes.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

namespace email_records {

// The list under `key` read with `read` for each item; none when the value
// is neither a list nor missing. An item that is no object or unreadable is
// left out and counted in `unreadable`, the items beside it stay.
template <class Row>
std::optional<QList<Row>> readList(const json::Reader& r, std::string_view key, QString* error, qint64& unreadable)
{
    QList<Row> out;
    const json::Array* rows = r.array(key);
    // failed() covers everything this reader has recorded so far, not just `key`, so a caller must
    // settle its earlier reads first. The test follows array(), which is what notices a value of
    // the wrong kind.
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    // A missing list is an empty result, not a failure; nullopt is kept for the case above.
    if (!rows)
        return out;
    QString first;
    // Added and not assigned, so that one counter can serve several lists.
    unreadable += record_rows::readKept(*rows, key, &Row::fromJson, out, &first, record_rows::Naming::Colon);
    // Only the first reason is logged, however many items were left out; the counter holds the
    // full number.
    if (!first.isEmpty())
        paged::logUnreadable(first);
    return out;
}

using record_rows::checked;

// Whether `key` holds a flag (true or false), not null, missing or a value
// of another kind.
bool isFlag(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    return v && v->is_bool();
}

} // namespace email_records

std::optional<EmailSeriesDayModel> EmailSeriesDayModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailSeriesDayModel m;
    json::readFields(r,
        { { "run_date", m.runDate }, { "companies", m.companies }, { "emails", m.emails },
            { "emails_sent", m.emailsSent }, { "emails_opened", m.emailsOpened }, { "leads", m.leads } });
    return email_records::checked(r, std::move(m), error);
}

std::optional<EmailFunnelStatsModel> EmailFunnelStatsModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailFunnelStatsModel m;
    // Missing or null: no figure; of another kind the reader fails.
    const auto figure = [&r](std::string_view key) -> std::optional<qint64> {
        const json::Value* v = r.get(key);
        // Keeps a figure that was not sent apart from a real 0.
        if (!v || v->is_null())
            return std::nullopt;
        return r.integer(key);
    };
    m.emails = figure("emails");
    m.emailsSent = figure("emails_sent");
    m.emailsOpened = figure("emails_opened");
    m.enrichedCompanies = figure("enriched_companies");
    m.sentCompanies = figure("sent_companies");
    m.openedCompanies = figure("opened_companies");
    m.leadsCreated = figure("leads_created");
    m.emailsTotal = figure("emails_total");
    // Read under the same rule though nothing shows them.
    for (const char* key : { "companies", "leads", "opened_contacts", "responded", "qualified" })
        r.integer(key);
    r.optString("updated_at");
    // Earlier failures are settled here, so one that readList meets below can only come from the
    // series.
    if (r.failed())
        return email_records::checked(r, std::move(m), error);
    auto series = email_records::readList<EmailSeriesDayModel>(r, "series", error, m.unreadableSeries);
    if (!series)
        return std::nullopt;
    m.series = std::move(*series);
    return m;
}

std::optional<EmailFunnelStatsModel> EmailFunnelStatsModel::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<EmailFunnelStatsModel>(body, error);
}

std::optional<EmailTrackedEmail> EmailTrackedEmail::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailTrackedEmail m;
    json::readFields(r, { { "id", m.id }, { "sent", m.sent }, { "sender_email", m.senderEmail } });
    // The value is not kept; the read only puts it under the reader's check.
    r.integer("open_count");
    return email_records::checked(r, std::move(m), error);
}

std::optional<EmailFoundContact> EmailFoundContact::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailFoundContact m;
    m.name = r.string("name");
    r.integer("crm_contact_id");
    return email_records::checked(r, std::move(m), error);
}

// Counts over the decoded e-mails, so entries readList left out as unreadable are not included.
int EmailCompanyLeadModel::deliveredCount() const
{
    int n = 0;
    for (const EmailTrackedEmail& t : trackedEmails)
        n += t.sent ? 1 : 0;
    return n;
}

// A status of "opened", "sent" or "scheduled", in any case, wins over the flags: "SENT" with
// `opened` true still gives "Sent". Any other text falls through to the flags, and when neither
// flag was sent the label is empty, since "Pending" would be a guess.
QString EmailCompanyLeadModel::statusLabel() const
{
    const QString s = status.toLower();
    if (s == u"opened")
        return QStringLiteral("Opened");
    if (s == u"sent")
        return QStringLiteral("Sent");
    if (s == u"scheduled")
        return QStringLiteral("Scheduled");
    if (!stateKnown)
        return {};
    // Tested before emailSent, so an opened e-mail without the sent flag reads "Opened" and not
    // "Pending".
    if (opened)
        return QStringLiteral("Opened");
    if (!emailSent)
        return QStringLiteral("Pending");
    return QStringLiteral("Sent");
}

QStringList EmailCompanyLeadModel::senderNames() const
{
    QStringList names;
    for (const EmailTrackedEmail& t : trackedEmails) {
        if (t.senderEmail.isEmpty())
            continue;
        const QString local = t.senderEmail.section(QLatin1Char('@'), 0, 0);
        if (local.isEmpty())
            continue;
        // Only the first letter is raised and the rest lowered, so "sales.TEAM" becomes
        // "Sales.team".
        const QString name = local.left(1).toUpper() + local.mid(1).toLower();
        // Compared after the domain is cut and the case evened, so "info" and "INFO" at two
        // domains give one name. The names keep the order in which they first appear.
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

std::optional<EmailCompanyLeadModel> EmailCompanyLeadModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailCompanyLeadModel m;
    json::readFields(r,
        { { "id", m.id }, { "company_name", m.companyName }, { "website", m.website }, { "email_sent", m.emailSent } });
    m.runDate = r.string("run_date");
    json::readFields(r,
        { { "status", m.status }, { "opened", m.opened }, { "open_count", m.openCount }, { "sent_at", m.sentAt },
            { "name", m.name }, { "contact_count", m.contactCount } });
    // Both flags read as false when they are missing, so this records that at least one was really
    // sent as true or false. statusLabel() relies on it before it derives a label from them.
    m.stateKnown = email_records::isFlag(r, "opened") || email_records::isFlag(r, "email_sent");
    for (const char* key : { "company_id", "crm_contact_id", "crm_company_id" })
        r.integer(key);
    if (r.failed())
        return email_records::checked(r, std::move(m), error);
    auto found = email_records::readList<EmailFoundContact>(r, "found_contacts", error, m.unreadableContacts);
    if (!found)
        return std::nullopt;
    // Both lists add to the same counter: one unreadable contact and two unreadable e-mails raise
    // it by 3.
    auto tracked = email_records::readList<EmailTrackedEmail>(r, "tracked_emails", error, m.unreadableContacts);
    if (!tracked)
        return std::nullopt;
    m.foundContacts = std::move(*found);
    m.trackedEmails = std::move(*tracked);
    return m;
}

std::optional<EmailContactModel> EmailContactModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailContactModel m;
    json::readFields(r,
        { { "id", m.id }, { "name", m.name }, { "email", m.email }, { "title", m.title },
            { "company_name", m.companyName }, { "_emailSent", m.emailSent }, { "opened", m.opened },
            { "sent_at", m.sentAt }, { "_website", m.website } });
    // Must test the same keys as the fields above: the sent flag is "_emailSent" here, but
    // "email_sent" in a company.
    m.stateKnown = email_records::isFlag(r, "opened") || email_records::isFlag(r, "_emailSent");
    for (const char* key : { "_crmCompanyId", "crm_contact_id", "open_count", "_companyId" })
        r.integer(key);
    return email_records::checked(r, std::move(m), error);
}

std::optional<EmailAiTemplateModel> EmailAiTemplateModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, json::Rule::Lenient);
    EmailAiTemplateModel m;
    json::readFields(r,
        { { "id", m.id }, { "name", m.name }, { "subject", m.subject }, { "body", m.body },
            { "is_default", m.isDefault }, { "is_global", m.isGlobal }, { "created_on", m.createdOn },
            { "updated_at", m.updatedAt } });
    // Tells a template sent as not global from one whose scope was not given.
    m.scopeKnown = email_records::isFlag(r, "is_global");
    r.integer("template_index");
    return email_records::checked(r, std::move(m), error);
}

std::optional<QList<EmailAiTemplateModel>> EmailAiTemplateModel::listFromBytes(
    QByteArrayView body, QString* error, qint64* unreadable)
{
    qint64 left = 0;
    // Cleared before parsing, so a body that cannot be parsed leaves 0 and not the caller's old
    // number.
    if (unreadable)
        *unreadable = 0;
    const auto object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    const json::Reader r(*object, json::Rule::Lenient);
    // A bad template is left out and counted in `left`, and a missing "results" gives an empty
    // list. Only a body that does not parse or a "results" of another kind gives nullopt.
    auto list = email_records::readList<EmailAiTemplateModel>(r, "results", error, left);
    if (unreadable)
        *unreadable = left;
    return list;
}

std::optional<EmailSchedulerConfigModel> EmailSchedulerConfigModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader top(o, json::Rule::Lenient);
    const json::Reader nested = top.child("config");
    // A failure over "config" ends the decoding here and does not fall back to the keys at the top
    // level.
    if (top.failed())
        return email_records::checked(top, EmailSchedulerConfigModel(), error);
    // The settings are accepted inside "config" or directly at the top level. When the nested
    // object exists, it alone is read, and settings beside it are ignored.
    const json::Reader& r = nested.isObject() ? nested : top;
    EmailSchedulerConfigModel m;
    json::readFields(r,
        { { "discovery_enabled", m.discoveryEnabled }, { "outreach_enabled", m.outreachEnabled },
            { "send_emails", m.sendEmails }, { "discovery_limit", m.discoveryLimit },
            { "max_email_companies", m.maxEmailCompanies }, { "max_people_per_company", m.maxPeoplePerCompany },
            { "outreach_pool_limit", m.outreachPoolLimit }, { "timezone", m.timezone } });
    json::readFields(r,
        { { "discovery_time", m.discoveryTime }, { "email_send_window_start", m.emailSendWindowStart },
            { "email_send_window_end", m.emailSendWindowEnd }, { "outreach_trigger_time", m.outreachTriggerTime } });
    return email_records::checked(r, std::move(m), error);
}
