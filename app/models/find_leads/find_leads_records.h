#pragma once

// The records of the lead finding runs: what the server answers about runs,
// their leads and status, the recurring schedules, the account's settings
// and the analytics, and the bodies the client sends back.
//
// Every `fromJson` reads one object through a strict reader: a value of
// another JSON type than its field takes reads as missing, and the record
// stays. The figures a record shows are the exception: of another kind they
// fail the record (none, with `error`) rather than show a false 0. Counts
// of runs and statuses are JSON integers only, a schedule's cap and last
// found any number; ids are any number, truncated; the analytics take
// counts in any form.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

struct FindLeadsRunModel {
    qint64 id = 0;
    std::optional<qint64> schedule;
    QString scheduleName;
    std::optional<qint64> userIcp;
    QString userIcpName;
    QString trigger; // "manual", "ai_search" or "scheduled"
    QString searchQuery;
    std::optional<QString> currentStep;
    std::optional<QString> taskId;
    qint64 companiesFound = 0;
    qint64 peopleFound = 0;
    qint64 leadsCount = 0;
    qint64 emailsEnriched = 0;
    qint64 creditsUsed = 0;
    std::optional<bool> hasEmails;
    std::optional<bool> hasLinkedin;
    QString status;
    std::optional<QString> error;
    QDateTime createdOn; // required

    // None without a parseable `created_on`.
    static std::optional<FindLeadsRunModel> fromJson(const json::Object& object, QString* error = nullptr);
    // A page of runs (the paged envelope, every row readable), parsed into
    // the call's arena: a run keeps texts, numbers and times only.
    static std::optional<PagedResponse<FindLeadsRunModel>> pageFromBytes(QByteArrayView body, QString* error = nullptr);
    bool isFinal() const { return status == u"completed" || status == u"failed"; }
};

struct FindLeadsRunLeadModel {
    qint64 id = 0;
    QString name;
    QString jobTitle;
    QString email;
    QString linkedinUrl;
    QString companyName;
    QString website;
    QString companyIndustry;
    QString companyCity;
    QString companyCountry;
    std::optional<QString> companyLinkedinUrl;
    std::optional<QString> companyDescription;
    QString source;
    bool emailOutreached = false;
    bool linkedinOutreached = false;
    std::optional<QString> outreachError;
    QDateTime createdOn; // now when absent or unreadable

    static std::optional<FindLeadsRunLeadModel> fromJson(const json::Object& object, QString* error = nullptr);
    // A run's leads (a bare list, every element a lead), parsed into the
    // call's arena; none when the body is no list or a row cannot be read.
    static std::optional<QList<FindLeadsRunLeadModel>> listFromBytes(QByteArrayView body, QString* error = nullptr);
    // The person object add-to-contacts sends for this lead (nine keys).
    json::Object personObject() const;
};

struct FindRunStatusModel {
    qint64 runId = 0;
    QString status;
    QString currentStep;
    qint64 companiesFound = 0;
    qint64 peopleFound = 0;
    qint64 leadsCount = 0;
    QString error;

    static std::optional<FindRunStatusModel> fromJson(const json::Object& object, QString* error = nullptr);
    bool isFinal() const { return status == u"completed" || status == u"failed"; }
};

struct FindLeadsScheduleModel {
    qint64 id = 0;
    QString name;
    QString prompt;
    qint64 userIcp = 0;
    QString userIcpName;
    QString frequency;
    QString day;
    QString runTime;
    qint64 cap = 0;
    QString destination;
    std::optional<qint64> assignee;
    bool notify = false;
    bool active = false;
    std::optional<QDateTime> lastRunAt;
    qint64 lastFound = 0;
    QDateTime createdOn;
    QDateTime updatedAt;

    static std::optional<FindLeadsScheduleModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The same schedule with `active` replaced.
    FindLeadsScheduleModel copyWith(std::optional<bool> active) const;
};

struct FindLeadsSettingsModel {
    qint64 id = 0;
    bool emailNotify = false;
    QString recipients;
    qint64 threshold = 1;
    bool slackAlerts = false;
    bool askBeforeOutreach = false;
    QString defaultSequence;
    bool pushToDeals = false;
    std::optional<QString> defaultOwner;
    // The server's `outreach_password` is never kept: only whether one is set.
    qint64 apolloPeoplePerCompany = 1;
    qint64 linkedinPeoplePerCompany = 1;
    qint64 leadsPerRun = 5;
    bool emailEnrichEnabled = false;
    std::optional<qint64> emailEnrichLimit; // none: everyone
    bool hasOutreachPassword = false;

    static std::optional<FindLeadsSettingsModel> fromJson(const json::Object& object, QString* error = nullptr);
};

struct AnalyticsLabelValue {
    QString label;
    qint64 value = 0;
    static AnalyticsLabelValue fromJson(const json::Object& object);
};

// The companies and people found, and both together, in a span.
struct AnalyticsCounts {
    qint64 companies = 0;
    qint64 people = 0;
    qint64 total = 0;
    void readCounts(const json::Object& object);
};

struct AnalyticsBucket : AnalyticsCounts {
    QString label;
    std::optional<QString> date;
    static AnalyticsBucket fromJson(const json::Object& object);
};

struct AnalyticsPrev : AnalyticsCounts {
    qint64 contacted = 0;
    static AnalyticsPrev fromJson(const json::Object& object);
};

struct AnalyticsOutreach {
    qint64 none = 0;
    qint64 emailed = 0;
    qint64 linkedin = 0;
    qint64 both = 0;
    static AnalyticsOutreach fromJson(const json::Object& object);
};

struct FindLeadsAnalyticsModel : AnalyticsCounts {
    qint64 withEmail = 0;
    qint64 withLinkedin = 0;
    qint64 contacted = 0;
    QList<AnalyticsLabelValue> byIndustry;
    QList<AnalyticsLabelValue> byCountry;
    QList<AnalyticsLabelValue> bySource;
    QList<AnalyticsLabelValue> topCompanies;
    AnalyticsOutreach outreach;
    AnalyticsPrev prev;
    QList<AnalyticsBucket> buckets;

    // None when `outreach` or `prev` is neither an object nor null.
    static std::optional<FindLeadsAnalyticsModel> fromJson(const json::Object& object, QString* error = nullptr);
};

// The leads of one company of a run, grouped on the client.
struct LeadsCompanyGroup {
    QString companyName; // "—" for leads without one
    QString industry;
    QString city;
    QString country;
    QString website;
    QList<FindLeadsRunLeadModel> leads;

    // The groups in the order of their first lead.
    static QList<LeadsCompanyGroup> group(const QList<FindLeadsRunLeadModel>& leads);
};

// What the schedule editor sends, for a new schedule and an edit alike.
struct FindLeadsScheduleDraft {
    QString name;
    QString prompt;
    qint64 userIcp = 0;
    QString frequency = QStringLiteral("Daily"); // "Daily", "Weekly" or "Monthly"
    QString day; // empty, a weekday, "1", "15" or "last"
    QTime runTime { 9, 0 };
    qint64 cap = 50;
    QString destination = QStringLiteral("sequence");
    bool notify = true;
    bool active = true;

    // The ten keys in their order: name (trimmed), prompt, user_icp,
    // frequency, day, run_time ("09:05"), cap, destination, notify, active.
    json::Object body() const;
    // The editor's values for `schedule`: an unknown frequency is "Daily",
    // an unknown day the frequency's first, the cap within the slider's
    // range, an unknown destination "sequence", and the time read from
    // "HH:MM" (09:00 when it has no colon).
    static FindLeadsScheduleDraft of(const FindLeadsScheduleModel& schedule);
};

namespace schedule_options {

struct DayOption {
    QString value;
    QString label;
};

inline constexpr int kCapMin = 10;
inline constexpr int kCapMax = 200;

QStringList frequencies();
QList<DayOption> daysOf(const QString& frequency);
// The label of the option of `frequency` whose value is `day`; the first's
// when none is.
QString dayLabel(const QString& frequency, const QString& day);
// "09:05": hours of the 24-hour clock and minutes, two digits each.
QString formatTime(QTime time);
// "HH:MM" read back; an hour or minute that is no number is 9 or 0; a text
// without a colon is 09:00.
QTime parseTime(const QString& text);

} // namespace schedule_options

// The values of the settings tab.
struct FindLeadsSettingsDraft {
    bool emailNotify = false;
    QString recipients;
    qint64 threshold = 1;
    bool slackAlerts = false;
    bool askBeforeOutreach = false;
    QString defaultSequence;
    bool pushToDeals = false;
    qint64 apolloPeoplePerCompany = 1;
    qint64 leadsPerRun = 5;
    qint64 linkedinPeoplePerCompany = 1;
    bool emailEnrichEnabled = false;
    bool enrichAllPeople = true;
    qint64 emailEnrichLimit = 10;

    // The loaded values, each within its slider's range.
    static FindLeadsSettingsDraft of(const FindLeadsSettingsModel& settings);
    // The twelve keys in their order; `email_enrich_limit` null for
    // everyone; `outreach_password` last, and only when one was typed.
    json::Object body(const QString& typedPassword = {}) const;
};

namespace find_leads_body {

// {"user_icp_id", "include_past_results": false, "source": "manual"}
json::Object icpSearch(qint64 icpId);
// {"prompt" (trimmed), "include_past_results": false, "source": "ai_search"}
// with "user_icp_id" when an ICP is chosen.
json::Object promptSearch(const QString& prompt, std::optional<qint64> icpId);
// {"outreach_type", "password", "from_email": false}
json::Object outreach(const QString& type, const QString& password);
// The same four keys for every run.
json::Object enrichment();

} // namespace find_leads_body
