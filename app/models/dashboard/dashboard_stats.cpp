/*
 * Decodes the dashboard's counters in two layers. The model's fromJson reads the envelope and
 * hands the object under data to the figures' fromJson, which opens one reader for each of the
 * four groups. A single group is enough for an answer, and the groups beside it then hold their
 * unknown values. Every reader is tested before a result is returned.
 */
#include "models/dashboard/dashboard_stats.h"

#include <limits>

namespace {

bool statsFailed(const json::Reader& r, QString* error, const char* where)
{
    if (!r.failed())
        return false;
    if (error)
        *error = QString::fromLatin1(where) + r.error();
    return true;
}

// A counter: a whole number, else -1 (shown as "—", never as a 0 the server
// did not send).
qint64 counter(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    // The kind is tested before the read, so 3.5, "3" and null all give -1 without reaching
    // integer().
    return v && (v->is_int64() || v->is_uint64()) ? r.integer(key, -1) : -1;
}

} // namespace

std::optional<DashboardStatsData> DashboardStatsData::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    DashboardStatsData d;
    const json::Reader contacts = r.child("contacts");
    d.contacts = { counter(contacts, "total"), counter(contacts, "new_this_week") };
    const json::Reader leads = r.child("leads");
    d.leads = { counter(leads, "active"), counter(leads, "hot"), counter(leads, "new_this_week") };
    const json::Reader deals = r.child("deals");
    // NaN is unequal to itself, so two records without a pipeline value do not compare equal.
    d.deals = { deals.optNumber("pipeline_value").value_or(std::numeric_limits<double>::quiet_NaN()),
        counter(deals, "pipeline_count"), counter(deals, "closed_count"), counter(deals, "new_this_week") };
    const json::Reader companies = r.child("companies");
    d.companies = { counter(companies, "total"), counter(companies, "new_this_week") };
    // Figures of none of the records: no answer of figures.
    if (!contacts.isObject() && !leads.isObject() && !deals.isObject() && !companies.isObject()) {
        if (error)
            *error = QStringLiteral("data: the answer holds no figures");
        return std::nullopt;
    }
    // The first failed reader ends the chain, so the error names the earliest group in this order,
    // with a prefix such as "deals.".
    if (statsFailed(r, error, "") || statsFailed(contacts, error, "contacts.") || statsFailed(leads, error, "leads.")
        || statsFailed(deals, error, "deals.") || statsFailed(companies, error, "companies."))
        return std::nullopt;
    return d;
}

std::optional<DashboardStatsModel> DashboardStatsModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    DashboardStatsModel m;
    m.success = r.boolean("success");
    const json::Reader data = r.child("data");
    // Tested ahead of isObject(), so the reader's own reason is reported before the general one
    // below.
    if (statsFailed(r, error, ""))
        return std::nullopt;
    // An answer without its figures is no answer of zeros.
    if (!data.isObject()) {
        if (error)
            *error = QStringLiteral("data: the answer holds no figures");
        return std::nullopt;
    }
    auto d = DashboardStatsData::fromJson(*data.object(), error);
    if (!d)
        return std::nullopt;
    m.data = *d;
    return m;
}
