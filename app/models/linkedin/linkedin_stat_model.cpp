/*
 * Turns the body of a statistics answer into one LinkedinStatsModel. fromBytes parses the bytes
 * and hands the root object to fromJson, which fills the record section by section through the
 * stat helpers. Those helpers set the failure policy: a bad figure becomes a marker value, a bad
 * list element is dropped and tallied in a shared `unreadable` total, and a nested section of the
 * wrong kind refuses the whole answer. Section readers take a pointer that may be null, so a
 * missing section still yields a record.
 */
#include "models/linkedin/linkedin_stat_model.h"

#include "utils/json_lenient.h"
#include "utils/value_formatters.h"

#include <cmath>
#include <limits>

namespace {

// Folds absent and null into one null pointer, and takes a null object too, which lets the section
// readers run on a missing section without checks of their own.
const json::Value* statMember(const json::Object* object, std::string_view key)
{
    if (!object)
        return nullptr;
    const auto it = object->find(key);
    return it == object->end() || it->value().is_null() ? nullptr : &it->value();
}

// A figure the answer does not hold as a number of its range (missing, null,
// of another kind, a text that is no number, 1e308) is none: -1 for a count,
// NaN for a rate, shown as "—" and never as a zero.
std::optional<double> statNumber(const json::Object* object, std::string_view key)
{
    const json::Value* v = statMember(object, key);
    if (v && v->is_number())
        return json::lenientDouble(v);
    if (v && v->is_string()) {
        bool ok = false;
        const double n = json::toQString(v->get_string()).toDouble(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

// Truncates before the range test: 12.9 and "12.9" both count as 12. The test has to come before
// the cast, since converting a double that qint64 cannot hold is undefined behaviour.
qint64 statCount(const json::Object* object, std::string_view key)
{
    const std::optional<double> n = statNumber(object, key);
    return n && figure::isCount(std::trunc(*n)) ? qint64(std::trunc(*n)) : -1;
}

// NaN compares unequal even to itself, so code that reads a rate must test it with std::isnan, not
// with ==.
double statRate(const json::Object* object, std::string_view key)
{
    const std::optional<double> rate = statNumber(object, key);
    return rate && figure::isPercent(*rate) ? *rate : std::numeric_limits<double>::quiet_NaN();
}

// A text key: empty when missing; false when present and no text.
bool statText(const json::Object* object, std::string_view key, QString& out)
{
    const json::Value* v = statMember(object, key);
    if (!v)
        return true;
    if (!v->is_string())
        return false;
    out = json::toQString(v->get_string());
    return true;
}

// A nested object: null when missing or null; false when of another kind.
bool statObject(const json::Object& parent, std::string_view key, const json::Object*& out)
{
    // Cleared first because LinkedinStatsModel::fromJson reuses one pointer for several sections;
    // otherwise a missing section would be read from the object of the section before it.
    out = nullptr;
    const json::Value* v = statMember(&parent, key);
    if (!v)
        return true;
    if (!v->is_object())
        return false;
    out = &v->get_object();
    return true;
}

// The elements of a list key (none when it is no array), each read by
// `read` (a null element given as null): an element of another kind, or one
// `read` refuses, is left out and counted in `unreadable`, the others stay.
template <class T, class Read>
void statList(const json::Object& parent, std::string_view key, QList<T>& out, Read read, qint64& unreadable)
{
    // Only elements are tallied, not a key of the wrong kind. For a `funnel` of [{}, null, 5] the
    // first two become rows and 5 adds one to `unreadable`.
    const json::Value* v = statMember(&parent, key);
    if (!v || !v->is_array())
        return;
    for (const json::Value& item : v->get_array()) {
        std::optional<T> row;
        if (item.is_null() || item.is_object())
            row = read(item.is_null() ? nullptr : &item.get_object());
        if (row)
            out << std::move(*row);
        else
            ++unreadable;
    }
}

} // namespace

// Given null, this returns -1 in the counts and NaN in the rates, not the zeros of the member
// initialisers, so a missing section stays distinct from a real 0.
ConversionModel ConversionModel::fromJson(const json::Object* o)
{
    ConversionModel c;
    c.totalLeads = statCount(o, "total_leads");
    c.commented = statCount(o, "commented");
    c.commentedRate = statRate(o, "commented_rate");
    c.invited = statCount(o, "invited");
    c.invitedRate = statRate(o, "invited_rate");
    c.connected = statCount(o, "connected");
    c.connectedRate = statRate(o, "connected_rate");
    c.messaged = statCount(o, "messaged");
    c.messagedRate = statRate(o, "messaged_rate");
    c.replied = statCount(o, "replied");
    c.repliedRate = statRate(o, "replied_rate");
    c.meetingBooked = statCount(o, "meeting_booked");
    c.meetingBookedRate = statRate(o, "meeting_booked_rate");
    c.crmSynced = statCount(o, "crm_synced");
    c.crmSyncedRate = statRate(o, "crm_synced_rate");
    return c;
}

ScoreBucketsModel ScoreBucketsModel::fromJson(const json::Object* o)
{
    // Filled by position: the keys must follow the order in which the struct declares its members.
    // All five are qint64, so a swap would compile and mix up the bands. RecentActivityModel is
    // filled the same way.
    return { statCount(o, "not_scored"), statCount(o, "low"), statCount(o, "medium"), statCount(o, "high"),
        statCount(o, "hot") };
}

std::optional<ScoreDistributionModel> ScoreDistributionModel::fromJson(const json::Object* o)
{
    ScoreDistributionModel s;
    const json::Object* buckets = nullptr;
    if (o && !statObject(*o, "buckets", buckets))
        return std::nullopt;
    s.buckets = ScoreBucketsModel::fromJson(buckets);
    s.average = statRate(o, "average");
    return s;
}

RecentActivityModel RecentActivityModel::fromJson(const json::Object* o)
{
    return { statCount(o, "new_leads_7d"), statCount(o, "new_leads_30d"), statCount(o, "connected_7d"),
        statCount(o, "replied_7d"), statCount(o, "meetings_7d") };
}

std::optional<DailyLeadsTrendModel> DailyLeadsTrendModel::fromJson(const json::Object* o)
{
    DailyLeadsTrendModel d;
    // A null element passes here with `date` empty and gets a count of -1; only a `date` of
    // another kind refuses the row.
    if (!statText(o, "date", d.date))
        return std::nullopt;
    d.count = statCount(o, "count");
    return d;
}

std::optional<FunnelModel> FunnelModel::fromJson(const json::Object* o)
{
    FunnelModel f;
    if (!statText(o, "stage", f.stage))
        return std::nullopt;
    f.count = statCount(o, "count");
    return f;
}

std::optional<AgentModel> AgentModel::fromJson(const json::Object* o)
{
    AgentModel a;
    a.id = json::truncatedInteger(statMember(o, "id"));
    if (!statText(o, "agent_name", a.agentName) || !statText(o, "linkedin_username", a.linkedinUsername)
        || !statText(o, "unipile_account_id", a.unipileAccountId) || !statText(o, "agent_avatar_url", a.agentAvatarUrl))
        return std::nullopt;
    return a;
}

std::optional<LinkedinStatsModel> LinkedinStatsModel::fromJson(const json::Object& object, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<LinkedinStatsModel> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    LinkedinStatsModel s;
    s.totalLeads = statCount(&object, "total_leads");
    statList(object, "funnel", s.funnel, FunnelModel::fromJson, s.unreadable);
    const json::Object* nested = nullptr;
    if (!statObject(object, "conversion", nested))
        return refuse(QStringLiteral("conversion: not an object"));
    s.conversion = ConversionModel::fromJson(nested);
    if (!statObject(object, "score_distribution", nested))
        return refuse(QStringLiteral("score_distribution: not an object"));
    const auto distribution = ScoreDistributionModel::fromJson(nested);
    if (!distribution)
        return refuse(QStringLiteral("score_distribution.buckets: not an object"));
    s.scoreDistribution = *distribution;
    // These entries go through truncatedInteger, not statCount, so the -1 marker rule is not
    // applied to them. QMap keeps the sources sorted by key, not in the answer's order.
    if (const json::Value* breakdown = statMember(&object, "source_breakdown"); breakdown && breakdown->is_object())
        for (const auto& entry : breakdown->get_object())
            s.sourceBreakdown.insert(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())),
                json::truncatedInteger(&entry.value()));
    if (!statObject(object, "recent_activity", nested))
        return refuse(QStringLiteral("recent_activity: not an object"));
    s.recentActivity = RecentActivityModel::fromJson(nested);
    statList(object, "daily_leads_trend", s.dailyLeadsTrend, DailyLeadsTrendModel::fromJson, s.unreadable);
    // Read apart from statList because the lead reader needs an object reference and the shared
    // pool. A null element therefore counts as unreadable here, where the other lists turn it into
    // a row. `why` is dropped: one bad lead does not fail the answer.
    if (const json::Value* hot = statMember(&object, "hot_leads"); hot && hot->is_array()) {
        // The leads' stages, sources and modes repeat down the list.
        json::TextPool pool;
        s.hotLeads.reserve(qsizetype(hot->get_array().size()));
        for (const json::Value& item : hot->get_array()) {
            QString why;
            auto lead = item.is_object() ? LinkedinLeadModel::fromJson(item.get_object(), &pool, &why) : std::nullopt;
            if (lead)
                s.hotLeads << std::move(*lead);
            else
                ++s.unreadable;
        }
    }
    statList(object, "agents", s.agents, AgentModel::fromJson, s.unreadable);
    return s;
}

// A result of none has two meanings that the caller separates with `empty`: JSON null sets it, a
// refusal leaves it false. It is written without a check, so that pointer must not be null,
// whereas `error` may be.
std::optional<LinkedinStatsModel> LinkedinStatsModel::fromBytes(QByteArrayView body, bool* empty, QString* error)
{
    std::optional<LinkedinStatsModel> stats;
    *empty = false;
    json::readTransientValue(
        body,
        [&](const json::Value& v) {
            if (v.is_object())
                stats = fromJson(v.get_object(), error);
            else if (v.is_null())
                *empty = true;
            else if (error)
                *error = QStringLiteral("the answer is no object");
        },
        error);
    return stats;
}
