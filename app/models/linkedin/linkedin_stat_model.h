#pragma once

// The LinkedIn statistics of /ai-sdr/dashboard/stats/: totals, the outreach
// conversion counts and rates, the hot-score bands, the recent activity, the
// daily trend, the hot leads and the agents.
//
// Reading rules (missing and null are the same):
// - counts and rates are numbers, or texts of numbers (a count truncated);
//   a figure missing, of another kind or out of its range (a count that is
//   no count, a rate or average outside 0 to 100) is none: -1 for a count,
//   NaN for a rate, shown as "—"; neither ever fails;
// - a nested object that is present and no object fails the whole answer;
// - a list that is no array reads as empty; a null element of `funnel`,
//   `daily_leads_trend` or `agents` reads as its defaults; an element of
//   another kind, or one that cannot be read (a `hot_leads` element that is
//   no lead, a `date`, `stage` or agent text present and no text), is left
//   out and counted in `unreadable`, the elements beside it stay;
// - `source_breakdown`: an object's entries as counts, anything else empty.
// A failed answer gives no record at all, never a partial one.

#include "models/linkedin/linkedin_leads_model.h"
#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct ConversionModel {
    qint64 totalLeads = 0;
    qint64 commented = 0;
    double commentedRate = 0;
    qint64 invited = 0;
    double invitedRate = 0;
    qint64 connected = 0;
    double connectedRate = 0;
    qint64 messaged = 0;
    double messagedRate = 0;
    qint64 replied = 0;
    double repliedRate = 0;
    qint64 meetingBooked = 0;
    double meetingBookedRate = 0;
    qint64 crmSynced = 0;
    double crmSyncedRate = 0;

    static ConversionModel fromJson(const json::Object* object);
};

struct ScoreBucketsModel {
    qint64 notScored = 0;
    qint64 low = 0;
    qint64 medium = 0;
    qint64 high = 0;
    qint64 hot = 0;

    static ScoreBucketsModel fromJson(const json::Object* object);
};

struct ScoreDistributionModel {
    ScoreBucketsModel buckets;
    double average = 0;

    // None when `buckets` is present and no object.
    static std::optional<ScoreDistributionModel> fromJson(const json::Object* object);
};

struct RecentActivityModel {
    qint64 newLeads7d = 0;
    qint64 newLeads30d = 0;
    qint64 connected7d = 0;
    qint64 replied7d = 0;
    qint64 meetings7d = 0;

    static RecentActivityModel fromJson(const json::Object* object);
};

struct DailyLeadsTrendModel {
    QString date;
    qint64 count = 0;

    // None when `date` is present and no text.
    static std::optional<DailyLeadsTrendModel> fromJson(const json::Object* object);
};

struct FunnelModel {
    QString stage;
    qint64 count = 0;

    static std::optional<FunnelModel> fromJson(const json::Object* object);
};

struct AgentModel {
    qint64 id = 0;
    QString agentName;
    QString linkedinUsername;
    QString unipileAccountId;
    QString agentAvatarUrl;

    static std::optional<AgentModel> fromJson(const json::Object* object);
};

struct LinkedinStatsModel {
    qint64 totalLeads = 0;
    QList<FunnelModel> funnel;
    ConversionModel conversion;
    ScoreDistributionModel scoreDistribution;
    QMap<QString, qint64> sourceBreakdown;
    RecentActivityModel recentActivity;
    QList<DailyLeadsTrendModel> dailyLeadsTrend;
    QList<LinkedinLeadModel> hotLeads;
    QList<AgentModel> agents;
    // The elements of the lists above left out because they could not be read.
    qint64 unreadable = 0;

    // None, with `error`, when a value breaks the rules above.
    static std::optional<LinkedinStatsModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The statistics of an answer's body, parsed into the call's arena (the
    // record keeps texts and numbers only). None, with `error`, when the
    // body is no JSON, no object or no statistics; `empty` is set when it
    // is JSON's null.
    static std::optional<LinkedinStatsModel> fromBytes(QByteArrayView body, bool* empty, QString* error = nullptr);
};
