#include "models/vendaro_v2/vendaro_v2_records.h"

#include "utils/locale_format.h"

#include <cmath>

namespace vendaro_records {

// A strict reader plus the checks it cannot make itself (date-times, maps of
// numbers, lists of texts).
class StrictRead {
public:
    explicit StrictRead(const json::Object& o)
        : r(o, json::Rule::Strict)
    {
    }
    StrictRead(const json::Object& o, const json::KeyTable& keys)
        : r(o, keys, json::Rule::Strict)
    {
    }

    void fail(std::string_view key, const char* expected)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1: expected %2")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(expected));
    }
    bool failed() const { return r.failed() || !m_error.isEmpty(); }
    QString error() const { return r.failed() ? r.error() : m_error; }

    template <class T> std::optional<T> done(T record, QString* error) const
    {
        if (failed()) {
            if (error)
                *error = this->error();
            return std::nullopt;
        }
        return record;
    }

    qint64 requiredInteger(std::string_view key)
    {
        const auto v = r.optInteger(key);
        if (!v && !r.failed())
            fail(key, "an integer");
        return v.value_or(0);
    }

    // Any JSON number, its fraction dropped.
    qint64 number(std::string_view key, qint64 fallback = 0)
    {
        const auto v = r.optNumber(key);
        return v ? truncated(key, *v) : fallback;
    }

    qint64 truncated(std::string_view key, double v)
    {
        constexpr double kLimit = 9223372036854775808.0;
        if (!std::isfinite(v) || v <= -kLimit || v >= kLimit) {
            fail(key, "a number");
            return 0;
        }
        return qint64(std::trunc(v));
    }

    std::optional<QDateTime> optDateTime(std::string_view key)
    {
        const json::Value* v = r.get(key);
        if (!v || v->is_null())
            return std::nullopt;
        if (!v->is_string()) {
            fail(key, "a date-time text");
            return std::nullopt;
        }
        return locale_format::parseIso8601(json::toQString(v->get_string()));
    }

    QDateTime requiredDateTime(std::string_view key)
    {
        const json::Value* v = r.get(key);
        std::optional<QDateTime> t;
        if (v && v->is_string())
            t = locale_format::parseIso8601(json::toQString(v->get_string()));
        if (!t) {
            fail(key, "a date-time");
            return {};
        }
        return *t;
    }

    VendaroNumberMap numberMap(std::string_view key)
    {
        VendaroNumberMap out;
        const json::Reader child = r.child(key);
        if (!child.isObject())
            return out;
        for (const auto& member : *child.object()) {
            const json::Value& v = member.value();
            if (!v.is_number()) {
                fail(key, "an object of numbers");
                return {};
            }
            out.append({ json::toQString(member.key()), truncated(key, v.to_number<double>()) });
            if (v.is_int64())
                out.last().second = v.get_int64();
        }
        return out;
    }

    QStringList textList(std::string_view key)
    {
        QStringList out;
        const json::Array* a = r.array(key);
        if (!a)
            return out;
        for (const json::Value& item : *a) {
            if (!item.is_string()) {
                fail(key, "a list of texts");
                return {};
            }
            out << json::toQString(item.get_string());
        }
        return out;
    }

    json::Reader r;

private:
    QString m_error;
};

} // namespace vendaro_records

qint64 vendaroNumberOf(const VendaroNumberMap& map, const QString& key)
{
    for (const auto& [k, v] : map)
        if (k == key)
            return v;
    return 0;
}

QString vendaroDateFilterLabel(VendaroDateFilter filter)
{
    switch (filter) {
    case VendaroDateFilter::allTime:
        return QStringLiteral("All Time");
    case VendaroDateFilter::today:
        return QStringLiteral("Today");
    case VendaroDateFilter::yesterday:
        return QStringLiteral("Yesterday");
    case VendaroDateFilter::days7:
        return QStringLiteral("7 Days");
    case VendaroDateFilter::days30:
        return QStringLiteral("30 Days");
    case VendaroDateFilter::custom:
        return QStringLiteral("Custom");
    }
    return {};
}

QList<VendaroDateFilter> vendaroDateFilters()
{
    return { VendaroDateFilter::allTime, VendaroDateFilter::today, VendaroDateFilter::yesterday,
        VendaroDateFilter::days7, VendaroDateFilter::days30, VendaroDateFilter::custom };
}

std::optional<VendaroV2Sender> VendaroV2Sender::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2Sender m;
    m.id = s.requiredInteger("id");
    m.senderType = r.string("sender_type");
    m.email = r.string("email");
    m.isActive = r.boolean("is_active");
    m.dailyCapacity = r.integer("daily_capacity");
    m.sentToday = r.integer("sent_today");
    m.lastSend = s.optDateTime("last_send");
    m.isWarming = r.boolean("is_warming");
    m.warmingStartedAt = s.optDateTime("warming_started_at");
    m.smtpHost = r.optString("smtp_host");
    m.smtpPort = r.optInteger("smtp_port");
    m.smtpSecurity = r.optString("smtp_security");
    m.warmingRule = s.numberMap("warming_rule");
    m.coolDownLimit = r.integer("cool_down_limit", 100);
    m.coolDownDays = r.integer("cool_down_days", 6);
    m.gmailIntegrationId = r.optInteger("gmail_integration_id");
    r.optString("resend_api_key_masked");
    r.boolean("smtp_password_set");
    r.boolean("resend_api_key_set");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2Config> VendaroV2Config::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2Config m;
    m.id = s.requiredInteger("id");
    m.prompt = r.string("prompt");
    m.roles = r.string("roles");
    m.timezone = r.string("timezone");
    m.enrichTime = r.string("enrich_time");
    m.windowStart = r.string("window_start");
    m.windowEnd = r.string("window_end");
    m.maxCompanies = r.integer("max_companies");
    m.maxEmails = r.integer("max_emails");
    m.maxPeoplePerCompany = r.integer("max_people_per_company");
    m.discoveryMode = r.string("discovery_mode");
    m.sendMode = r.string("send_mode");
    m.runDays = s.textList("run_days");
    m.active = r.boolean("active");
    m.overrideEmail = r.string("override_email");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2Email> VendaroV2Email::fromJson(const json::Object& o, QString* error)
{
    static const json::KeyTable keys { "id", "subject", "body", "body_html", "html_body", "content", "to_email",
        "status", "sender_email", "person_name", "company_name", "scheduled_eta", "send_date", "opened", "open_count",
        "created_on", "sender_type" };
    vendaro_records::StrictRead s(o, keys);
    const json::Reader& r = s.r;
    VendaroV2Email m;
    m.id = s.requiredInteger("id");
    m.subject = r.string("subject");
    // The first body key that is not null, whatever its text.
    for (const char* key : { "body", "body_html", "html_body", "content" }) {
        if (r.has(key)) {
            m.body = r.string(key);
            break;
        }
    }
    m.toEmail = r.string("to_email");
    m.status = r.string("status");
    m.senderEmail = r.string("sender_email");
    m.personName = r.string("person_name");
    m.companyName = r.string("company_name");
    m.scheduledEta = s.optDateTime("scheduled_eta");
    m.sendDate = s.optDateTime("send_date");
    m.opened = r.boolean("opened");
    m.openCount = r.integer("open_count");
    m.createdOn = s.requiredDateTime("created_on");
    r.optString("sender_type");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2People> VendaroV2People::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2People m;
    m.id = s.requiredInteger("id");
    m.name = r.string("name");
    m.role = r.string("role");
    m.email = r.string("email");
    m.status = r.string("status");
    m.emailStatus = r.optString("email_status");
    m.companyName = r.string("company_name");
    m.createdOn = s.requiredDateTime("created_on");
    r.optString("contact_linkedin");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2Company> VendaroV2Company::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2Company m;
    m.id = s.requiredInteger("id");
    m.companyName = r.string("company_name");
    m.website = r.string("website");
    m.status = r.string("status");
    m.contactFound = r.boolean("contact_found");
    m.contactCount = r.integer("contact_count");
    const json::Reader extra = r.child("extra_info");
    m.city = extra.optString("city");
    m.country = extra.optString("country");
    extra.optString("source");
    m.createdOn = s.requiredDateTime("created_on");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2Template> VendaroV2Template::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2Template m;
    m.id = s.requiredInteger("id");
    m.templateName = r.string("template_name");
    m.templateStatus = r.string("template_status");
    m.templateSubject = r.string("template_subject");
    m.templateBody = r.string("template_body");
    const json::Reader blocks = r.child("template_variables").child("ai_blocks");
    if (blocks.isObject()) {
        for (const auto& member : *blocks.object()) {
            if (!member.value().is_string()) {
                s.fail("ai_blocks", "an object of texts");
                break;
            }
            m.aiBlocks.append({ json::toQString(member.key()), json::toQString(member.value().get_string()) });
        }
    }
    m.isActive = r.boolean("is_active");
    m.isDefault = r.boolean("is_default");
    m.createdOn = r.string("created_on");
    r.optString("template_type");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2GeneratedTemplate> VendaroV2GeneratedTemplate::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    VendaroV2GeneratedTemplate m;
    m.id = s.requiredInteger("id");
    m.name = r.string("name");
    m.subject = r.string("subject");
    m.body = r.string("body");
    m.isDefault = r.boolean("is_default");
    r.optString("generation_batch");
    r.optString("style");
    r.optInteger("template_index");
    r.boolean("is_global");
    return s.done(std::move(m), error);
}

std::optional<VendaroV2GmailAccount> VendaroV2GmailAccount::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    VendaroV2GmailAccount m;
    m.id = s.requiredInteger("id");
    m.email = s.r.string("email");
    s.r.boolean("already_used");
    return s.done(std::move(m), error);
}

std::optional<ActivityLogEntry> ActivityLogEntry::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    ActivityLogEntry m;
    m.id = r.integer("id");
    m.level = r.string("level");
    m.message = r.string("message");
    m.contactName = r.optString("contact_name");
    r.optString("run_id");
    r.optString("event");
    r.optString("company_name");
    r.optNumber("email_id");
    s.requiredDateTime("created_on");
    return s.done(std::move(m), error);
}

std::optional<ActivityTimelineEntry> ActivityTimelineEntry::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    ActivityTimelineEntry m;
    m.id = r.string("id");
    m.kind = r.string("kind");
    m.time = s.requiredDateTime("time");
    m.companies = r.integer("companies");
    m.contacts = r.integer("contacts");
    m.drafted = r.integer("drafted");
    m.scheduled = r.integer("scheduled");
    m.sent = r.integer("sent");
    m.errors = r.integer("errors");
    m.note = r.string("note");
    return s.done(std::move(m), error);
}

std::optional<ActivitySummary> ActivitySummary::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    ActivitySummary m;
    m.byEvent = s.numberMap("by_event");
    m.byLevel = s.numberMap("by_level");
    m.total = s.r.integer("total");
    return s.done(std::move(m), error);
}

std::optional<ActivityRun> ActivityRun::fromJson(const json::Object& o, QString* error)
{
    vendaro_records::StrictRead s(o);
    const json::Reader& r = s.r;
    ActivityRun m;
    m.runId = r.string("run_id");
    m.firstTime = s.requiredDateTime("first_time");
    m.lastTime = s.requiredDateTime("last_time");
    m.total = r.integer("total");
    m.errors = r.integer("errors");
    m.byEvent = s.numberMap("by_event");
    return s.done(std::move(m), error);
}
