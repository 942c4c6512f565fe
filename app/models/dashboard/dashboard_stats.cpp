#include "models/dashboard/dashboard_stats.h"

namespace {

bool statsFailed(const json::Reader& r, QString* error, const char* where)
{
    if (!r.failed())
        return false;
    if (error)
        *error = QString::fromLatin1(where) + r.error();
    return true;
}

} // namespace

std::optional<DashboardStatsData> DashboardStatsData::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    DashboardStatsData d;
    const json::Reader contacts = r.child("contacts");
    d.contacts = { contacts.integer("total"), contacts.integer("new_this_week") };
    const json::Reader leads = r.child("leads");
    d.leads = { leads.integer("active"), leads.integer("hot"), leads.integer("new_this_week") };
    const json::Reader deals = r.child("deals");
    d.deals = { deals.number("pipeline_value"), deals.integer("pipeline_count"), deals.integer("closed_count"),
        deals.integer("new_this_week") };
    const json::Reader companies = r.child("companies");
    d.companies = { companies.integer("total"), companies.integer("new_this_week") };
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
