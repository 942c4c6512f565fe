#include "models/find_leads/find_leads_records.h"
#include "models/record_rows.h"
#include "utils/app_clock.h"

#include "utils/locale_format.h"
#include "utils/json_fields.h"

#include <algorithm>
#include <cmath>

namespace find_leads_read {

// Any JSON number, truncated towards zero; a value of another type fails.
std::optional<qint64> optTruncated(const json::Reader& r, std::string_view key)
{
    const std::optional<double> n = r.optNumber(key);
    if (!n)
        return std::nullopt;
    if (const json::Value* v = r.get(key); v && v->is_int64())
        return v->get_int64();
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(*n) || *n <= -kLimit || *n >= kLimit)
        return std::nullopt;
    return qint64(std::trunc(*n));
}

qint64 truncated(const json::Reader& r, std::string_view key, qint64 fallback = 0)
{
    return optTruncated(r, key).value_or(fallback);
}

// A boolean; missing, null or of another kind: none (not known).
std::optional<bool> optFlag(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v || !v->is_bool())
        return std::nullopt;
    return v->get_bool();
}

// A string parsed as ISO-8601; the current time otherwise.
QDateTime lenientDate(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (v && v->is_string())
        if (auto parsed = locale_format::parseIso8601(json::toQString(v->get_string())))
            return *parsed;
    return app_clock::now();
}

// A lenient count: an integer unchanged, any other value's text as a whole
// decimal number, else 0.
qint64 count(const json::Object& object, std::string_view key)
{
    const auto it = object.find(boost::json::string_view(key.data(), key.size()));
    return it == object.end() ? 0 : json::wholeInteger(it->value());
}

QString anyText(const json::Object& object, std::string_view key)
{
    const auto it = object.find(boost::json::string_view(key.data(), key.size()));
    return it == object.end() ? QString() : json::displayText(it->value());
}

template <class T> QList<T> objectsOf(const json::Object& object, std::string_view key)
{
    QList<T> out;
    const auto it = object.find(boost::json::string_view(key.data(), key.size()));
    if (it == object.end() || !it->value().is_array())
        return out;
    for (const json::Value& v : it->value().get_array())
        if (v.is_object())
            out.append(T::fromJson(v.get_object()));
    return out;
}

// An object member read by `T`, empty when absent or null; false for any
// other type.
template <class T> bool optionalObject(const json::Object& object, std::string_view key, T& out)
{
    const auto it = object.find(boost::json::string_view(key.data(), key.size()));
    if (it == object.end() || it->value().is_null())
        return true;
    if (!it->value().is_object())
        return false;
    out = T::fromJson(it->value().get_object());
    return true;
}

} // namespace find_leads_read

using namespace find_leads_read;

namespace {

const json::KeyTable& runKeys()
{
    static const json::KeyTable keys { "id", "schedule", "schedule_name", "user_icp", "user_icp_name", "trigger",
        "search_query", "current_step", "task_id", "companies_found", "people_found", "leads_count", "emails_enriched",
        "credits_used", "has_emails", "has_linkedin", "status", "error", "created_on" };
    return keys;
}

// One run from `object`; the texts that repeat down a page of runs (the
// schedule's, the ICP's, the trigger, the step and status) from `pool`.
std::optional<FindLeadsRunModel> readRun(const json::Object& object, json::TextPool* pool, QString* error)
{
    const json::Reader r(object, runKeys(), json::Rule::Strict);
    FindLeadsRunModel m;
    m.id = truncated(r, "id");
    m.schedule = optTruncated(r, "schedule");
    m.scheduleName = r.string("schedule_name", pool);
    m.userIcp = optTruncated(r, "user_icp");
    m.userIcpName = r.string("user_icp_name", pool);
    m.trigger = r.string("trigger", pool);
    m.searchQuery = r.string("search_query", pool);
    m.currentStep = r.optString("current_step", pool);
    json::readFields(r,
        { { "task_id", m.taskId }, { "companies_found", m.companiesFound }, { "people_found", m.peopleFound },
            { "leads_count", m.leadsCount }, { "emails_enriched", m.emailsEnriched },
            { "credits_used", m.creditsUsed } });
    m.hasEmails = optFlag(r, "has_emails");
    m.hasLinkedin = optFlag(r, "has_linkedin");
    m.status = r.string("status", pool);
    m.error = r.optString("error");
    const json::Value* created = r.get("created_on");
    std::optional<QDateTime> when;
    if (created && created->is_string())
        when = locale_format::parseIso8601(json::toQString(created->get_string()));
    if (!when) {
        if (error)
            *error = QStringLiteral("created_on: expected a date-time");
        return std::nullopt;
    }
    m.createdOn = *when;
    // The counts a run shows: one of another kind fails the run, never a 0.
    for (const char* key : { "companies_found", "people_found", "leads_count", "emails_enriched", "credits_used" })
        r.figureInteger(key);
    return record_rows::checked(r, std::move(m), error);
}

} // namespace

std::optional<FindLeadsRunModel> FindLeadsRunModel::fromJson(const json::Object& object, QString* error)
{
    return readRun(object, nullptr, error);
}

std::optional<PagedResponse<FindLeadsRunModel>> FindLeadsRunModel::pageFromBytes(QByteArrayView body, QString* error)
{
    std::optional<PagedResponse<FindLeadsRunModel>> page;
    json::TextPool pool;
    json::readTransientObject(
        body,
        [&](const json::Object& object) {
            page = paged::read<FindLeadsRunModel>(
                object, [&pool](const json::Object& o, QString* e) { return readRun(o, &pool, e); }, paged::Rules {},
                error);
        },
        error);
    return page;
}

namespace {

const json::KeyTable& runLeadKeys()
{
    static const json::KeyTable keys { "id", "name", "job_title", "email", "linkedin_url", "company_name", "website",
        "company_industry", "company_city", "company_country", "company_linkedin_url", "company_description", "source",
        "email_outreached", "linkedin_outreached", "outreach_error", "created_on" };
    return keys;
}

// One lead of a run from `r` (Rule::Strict); the texts that repeat down a
// run's leads (the company's, the source) from `pool`.
std::optional<FindLeadsRunLeadModel> readRunLead(const json::Reader& r, json::TextPool* pool, QString* error)
{
    FindLeadsRunLeadModel m;
    m.id = truncated(r, "id");
    json::readFields(r,
        { { "name", m.name }, { "job_title", m.jobTitle }, { "email", m.email }, { "linkedin_url", m.linkedinUrl } });
    m.companyName = r.string("company_name", pool);
    m.website = r.string("website", pool);
    m.companyIndustry = r.string("company_industry", pool);
    m.companyCity = r.string("company_city", pool);
    m.companyCountry = r.string("company_country", pool);
    m.companyLinkedinUrl = r.optString("company_linkedin_url", pool);
    m.companyDescription = r.optString("company_description");
    m.source = r.string("source", pool);
    json::readFields(r,
        { { "email_outreached", m.emailOutreached }, { "linkedin_outreached", m.linkedinOutreached },
            { "outreach_error", m.outreachError } });
    m.createdOn = lenientDate(r, "created_on");
    return record_rows::checked(r, std::move(m), error);
}

} // namespace

std::optional<FindLeadsRunLeadModel> FindLeadsRunLeadModel::fromJson(const json::Object& object, QString* error)
{
    return readRunLead(json::Reader(object, runLeadKeys(), json::Rule::Strict), nullptr, error);
}

std::optional<QList<FindLeadsRunLeadModel>> FindLeadsRunLeadModel::listFromBytes(QByteArrayView body, QString* error)
{
    std::optional<QList<FindLeadsRunLeadModel>> out;
    json::readTransientValue(
        body,
        [&](const json::Value& value) {
            if (!value.is_array()) {
                if (error)
                    *error = QStringLiteral("expected a list");
                return;
            }
            QList<FindLeadsRunLeadModel> leads;
            leads.reserve(qsizetype(value.get_array().size()));
            json::TextPool pool;
            for (const json::Value& row : value.get_array()) {
                std::optional<FindLeadsRunLeadModel> lead = row.is_object()
                    ? readRunLead(json::Reader(row.get_object(), runLeadKeys(), json::Rule::Strict), &pool, error)
                    : std::nullopt;
                if (!lead)
                    return;
                leads.append(std::move(*lead));
            }
            out = std::move(leads);
        },
        error);
    return out;
}

json::Object FindLeadsRunLeadModel::personObject() const
{
    json::Object o { { "name", json::toJsonString(name) }, { "job_title", json::toJsonString(jobTitle) },
        { "email", json::toJsonString(email) }, { "linkedin_url", json::toJsonString(linkedinUrl) },
        { "company", json::toJsonString(companyName) }, { "company_website", json::toJsonString(website) },
        { "source", json::toJsonString(source) }, { "email_outreached", emailOutreached },
        { "linkedin_outreached", linkedinOutreached } };
    return o;
}

std::optional<FindRunStatusModel> FindRunStatusModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    FindRunStatusModel m;
    json::readFields(r, { { "run_id", m.runId }, { "status", m.status }, { "current_step", m.currentStep } });
    json::readFields(r,
        { { "companies_found", m.companiesFound }, { "people_found", m.peopleFound },
            { "leads_count", m.leadsCount } });
    m.error = r.string("error");
    for (const char* key : { "companies_found", "people_found", "leads_count" })
        r.figureInteger(key);
    return record_rows::checked(r, std::move(m), error);
}

std::optional<FindLeadsScheduleModel> FindLeadsScheduleModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    FindLeadsScheduleModel m;
    m.id = truncated(r, "id");
    m.name = r.string("name");
    m.prompt = r.string("prompt");
    m.userIcp = truncated(r, "user_icp");
    json::readFields(r, { { "user_icp_name", m.userIcpName }, { "frequency", m.frequency }, { "day", m.day } });
    m.runTime = r.string("run_time");
    m.cap = truncated(r, "cap");
    m.destination = r.string("destination");
    m.assignee = optTruncated(r, "assignee");
    m.notify = r.boolean("notify");
    m.active = r.boolean("active");
    if (const std::optional<QString> last = r.optString("last_run_at"))
        m.lastRunAt = locale_format::parseIso8601(*last);
    m.lastFound = truncated(r, "last_found");
    m.createdOn = lenientDate(r, "created_on");
    m.updatedAt = lenientDate(r, "updated_at");
    for (const char* key : { "cap", "last_found" })
        r.figureNumber(key);
    return record_rows::checked(r, std::move(m), error);
}

FindLeadsScheduleModel FindLeadsScheduleModel::copyWith(std::optional<bool> newActive) const
{
    FindLeadsScheduleModel copy = *this;
    if (newActive)
        copy.active = *newActive;
    return copy;
}

std::optional<FindLeadsSettingsModel> FindLeadsSettingsModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    FindLeadsSettingsModel m;
    json::readFields(r, { { "id", m.id }, { "email_notify", m.emailNotify }, { "recipients", m.recipients } });
    m.threshold = r.integer("threshold", 1);
    json::readFields(r,
        { { "slack_alerts", m.slackAlerts }, { "ask_before_outreach", m.askBeforeOutreach },
            { "default_sequence", m.defaultSequence }, { "push_to_deals", m.pushToDeals },
            { "default_owner", m.defaultOwner } });
    (void)r.optString("outreach_password"); // checked for its type, never kept
    m.apolloPeoplePerCompany = r.integer("apollo_people_per_company", 1);
    m.linkedinPeoplePerCompany = r.integer("linkedin_people_per_company", 1);
    m.leadsPerRun = r.integer("leads_per_run", 5);
    m.emailEnrichEnabled = r.boolean("email_enrich_enabled");
    m.emailEnrichLimit = r.optInteger("email_enrich_limit");
    m.hasOutreachPassword = r.boolean("has_outreach_password");
    return record_rows::checked(r, std::move(m), error);
}

AnalyticsLabelValue AnalyticsLabelValue::fromJson(const json::Object& object)
{
    return { anyText(object, "label"), count(object, "value") };
}

void AnalyticsCounts::readCounts(const json::Object& object)
{
    companies = count(object, "companies");
    people = count(object, "people");
    total = count(object, "total");
}

AnalyticsBucket AnalyticsBucket::fromJson(const json::Object& object)
{
    AnalyticsBucket b;
    b.label = anyText(object, "label");
    if (const auto it = object.find("date"); it != object.end() && !it->value().is_null())
        b.date = json::displayText(it->value());
    b.readCounts(object);
    return b;
}

AnalyticsPrev AnalyticsPrev::fromJson(const json::Object& object)
{
    AnalyticsPrev p;
    p.readCounts(object);
    p.contacted = count(object, "contacted");
    return p;
}

AnalyticsOutreach AnalyticsOutreach::fromJson(const json::Object& object)
{
    return { count(object, "none"), count(object, "emailed"), count(object, "linkedin"), count(object, "both") };
}

std::optional<FindLeadsAnalyticsModel> FindLeadsAnalyticsModel::fromJson(const json::Object& object, QString* error)
{
    FindLeadsAnalyticsModel m;
    m.readCounts(object);
    m.withEmail = count(object, "with_email");
    m.withLinkedin = count(object, "with_linkedin");
    m.contacted = count(object, "contacted");
    m.byIndustry = objectsOf<AnalyticsLabelValue>(object, "by_industry");
    m.byCountry = objectsOf<AnalyticsLabelValue>(object, "by_country");
    m.bySource = objectsOf<AnalyticsLabelValue>(object, "by_source");
    m.topCompanies = objectsOf<AnalyticsLabelValue>(object, "top_companies");
    m.buckets = objectsOf<AnalyticsBucket>(object, "buckets");
    if (!optionalObject(object, "outreach", m.outreach)) {
        if (error)
            *error = QStringLiteral("outreach: expected an object");
        return std::nullopt;
    }
    if (!optionalObject(object, "prev", m.prev)) {
        if (error)
            *error = QStringLiteral("prev: expected an object");
        return std::nullopt;
    }
    return m;
}

QList<LeadsCompanyGroup> LeadsCompanyGroup::group(const QList<FindLeadsRunLeadModel>& leads)
{
    QList<LeadsCompanyGroup> groups;
    QHash<QString, qsizetype> at;
    for (const FindLeadsRunLeadModel& lead : leads) {
        const QString key = lead.companyName.isEmpty() ? QStringLiteral("—") : lead.companyName;
        const auto found = at.constFind(key);
        if (found != at.constEnd()) {
            groups[*found].leads.append(lead);
            continue;
        }
        at.insert(key, groups.size());
        groups.append({ key, lead.companyIndustry, lead.companyCity, lead.companyCountry, lead.website, { lead } });
    }
    return groups;
}

json::Object FindLeadsScheduleDraft::body() const
{
    json::Object o { { "name", json::toJsonString(name.trimmed()) }, { "prompt", json::toJsonString(prompt) },
        { "user_icp", userIcp }, { "frequency", json::toJsonString(frequency) }, { "day", json::toJsonString(day) },
        { "run_time", json::toJsonString(schedule_options::formatTime(runTime)) }, { "cap", cap },
        { "destination", json::toJsonString(destination) }, { "notify", notify }, { "active", active } };
    return o;
}

FindLeadsScheduleDraft FindLeadsScheduleDraft::of(const FindLeadsScheduleModel& s)
{
    FindLeadsScheduleDraft d;
    d.name = s.name;
    d.prompt = s.prompt;
    d.userIcp = s.userIcp;
    d.frequency = schedule_options::frequencies().contains(s.frequency) ? s.frequency : QStringLiteral("Daily");
    const QList<schedule_options::DayOption> days = schedule_options::daysOf(d.frequency);
    d.day = std::any_of(days.begin(), days.end(), [&](const auto& o) { return o.value == s.day; }) ? s.day
                                                                                                   : days.first().value;
    d.cap = std::clamp<qint64>(s.cap, schedule_options::kCapMin, schedule_options::kCapMax);
    static const QStringList destinations { QStringLiteral("contacts"), QStringLiteral("deals"),
        QStringLiteral("assign"), QStringLiteral("sequence") };
    d.destination = destinations.contains(s.destination) ? s.destination : QStringLiteral("sequence");
    d.notify = s.notify;
    d.active = s.active;
    d.runTime = schedule_options::parseTime(s.runTime);
    return d;
}

namespace schedule_options {

QStringList frequencies()
{
    return { QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly") };
}

QList<DayOption> daysOf(const QString& frequency)
{
    if (frequency == u"Weekly") {
        QList<DayOption> out;
        for (const char* d : { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday" })
            out.append({ QLatin1String(d), QLatin1String(d) });
        return out;
    }
    if (frequency == u"Monthly")
        return { { QStringLiteral("1"), QStringLiteral("1st day") },
            { QStringLiteral("15"), QStringLiteral("15th day") },
            { QStringLiteral("last"), QStringLiteral("Last day") } };
    return { { QString(), QStringLiteral("Every day") } };
}

QString dayLabel(const QString& frequency, const QString& day)
{
    const QList<DayOption> days = daysOf(frequency);
    for (const DayOption& o : days)
        if (o.value == day)
            return o.label;
    return days.first().label;
}

QString formatTime(QTime time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QTime parseTime(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2)
        return QTime(9, 0);
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].trimmed().toInt(&okHour);
    const int minute = parts[1].trimmed().toInt(&okMinute);
    const QTime t(okHour ? hour : 9, okMinute ? minute : 0);
    // A time of day that does not exist ("25:70") keeps the default.
    return t.isValid() ? t : QTime(9, 0);
}

} // namespace schedule_options

FindLeadsSettingsDraft FindLeadsSettingsDraft::of(const FindLeadsSettingsModel& s)
{
    FindLeadsSettingsDraft d;
    d.leadsPerRun = std::clamp<qint64>(s.leadsPerRun, 1, 25);
    d.linkedinPeoplePerCompany = std::clamp<qint64>(s.linkedinPeoplePerCompany, 1, 10);
    d.apolloPeoplePerCompany = std::clamp<qint64>(s.apolloPeoplePerCompany, 1, 5);
    d.emailNotify = s.emailNotify;
    d.threshold = std::clamp<qint64>(s.threshold, 1, 50);
    d.slackAlerts = s.slackAlerts;
    d.askBeforeOutreach = s.askBeforeOutreach;
    d.pushToDeals = s.pushToDeals;
    d.emailEnrichEnabled = s.emailEnrichEnabled;
    d.enrichAllPeople = !s.emailEnrichLimit.has_value();
    d.emailEnrichLimit = s.emailEnrichLimit.value_or(10);
    d.recipients = s.recipients;
    d.defaultSequence = s.defaultSequence;
    return d;
}

json::Object FindLeadsSettingsDraft::body(const QString& typedPassword) const
{
    json::Object o { { "email_notify", emailNotify }, { "recipients", json::toJsonString(recipients.trimmed()) },
        { "threshold", threshold }, { "slack_alerts", slackAlerts }, { "ask_before_outreach", askBeforeOutreach },
        { "default_sequence", json::toJsonString(defaultSequence) }, { "push_to_deals", pushToDeals },
        { "apollo_people_per_company", apolloPeoplePerCompany }, { "leads_per_run", leadsPerRun },
        { "linkedin_people_per_company", linkedinPeoplePerCompany }, { "email_enrich_enabled", emailEnrichEnabled } };
    if (enrichAllPeople)
        o["email_enrich_limit"] = nullptr;
    else
        o["email_enrich_limit"] = emailEnrichLimit;
    if (!typedPassword.isEmpty())
        o["outreach_password"] = json::toJsonString(typedPassword);
    return o;
}

namespace find_leads_body {

json::Object icpSearch(qint64 icpId)
{
    json::Object o { { "user_icp_id", icpId }, { "include_past_results", false }, { "source", "manual" } };
    return o;
}

json::Object promptSearch(const QString& prompt, std::optional<qint64> icpId)
{
    json::Object o { { "prompt", json::toJsonString(prompt.trimmed()) }, { "include_past_results", false },
        { "source", "ai_search" } };
    if (icpId)
        o["user_icp_id"] = *icpId;
    return o;
}

json::Object outreach(const QString& type, const QString& password)
{
    json::Object o { { "outreach_type", json::toJsonString(type) }, { "password", json::toJsonString(password) },
        { "from_email", false } };
    return o;
}

json::Object enrichment()
{
    json::Object o { { "password", "" }, { "require_password", true }, { "enrich_type", "email" },
        { "limit", nullptr } };
    return o;
}

} // namespace find_leads_body
