/*
 * Decodes a page of member rows and keeps two kinds of bad row apart: one without a usable id or
 * name is skipped and counted, while one whose later values fail its reader ends the whole page.
 * The envelope's fromJson passes the object under data on to the page's fromJson.
 */
#include "models/dashboard/team_performance_model.h"

namespace {

bool teamPageFailed(const json::Reader& r, QString* error, const QString& where = {})
{
    if (!r.failed())
        return false;
    if (error)
        *error = where + r.error();
    return true;
}

} // namespace

std::optional<TeamPerformanceData> TeamPerformanceData::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    TeamPerformanceData d;
    if (const json::Array* rows = r.array("team_performance")) {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const json::Value& v = (*rows)[i];
            const QString where = QStringLiteral("team_performance[%1].").arg(i);
            // A member that is no object, or without its id or name, is
            // left out and counted.
            if (!v.is_object()) {
                ++d.unreadable;
                continue;
            }
            // Read strictly here: the member record itself is lenient for
            // the teams pages that share it.
            const json::Reader row(v.get_object(), json::Rule::Strict);
            TeamMember m;
            m.id = row.requiredId("id").value_or(0);
            m.name = row.requiredText("name");
            // Tested before the e-mail and the figures are read: the same reader records their
            // failures too, and after them a row to skip could not be told from one that fails the
            // page.
            if (row.failed()) {
                ++d.unreadable;
                continue;
            }
            m.email = row.string("email");
            m.readFigures(row);
            if (teamPageFailed(row, error, where))
                return std::nullopt;
            d.teamPerformance.append(std::move(m));
        }
    }
    d.totalTeamMembers = r.integer("total_team_members");
    if (teamPageFailed(r, error))
        return std::nullopt;
    return d;
}

std::optional<TeamPerformanceModel> TeamPerformanceModel::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Strict);
    TeamPerformanceModel m;
    m.success = r.boolean("success");
    const json::Reader data = r.child("data");
    if (teamPageFailed(r, error))
        return std::nullopt;
    // Without a data object the model keeps its default page, with no rows and a total of 0, and
    // still counts as read.
    if (data.isObject()) {
        auto d = TeamPerformanceData::fromJson(*data.object(), error);
        if (!d)
            return std::nullopt;
        m.data = std::move(*d);
    }
    return m;
}
