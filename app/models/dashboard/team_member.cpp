#include "models/dashboard/team_member.h"

std::optional<TeamMember> TeamMember::fromJson(const json::Object& object, QString* error)
{
    const json::Reader r(object, json::Rule::Convert);
    TeamMember m;
    const std::optional<qint64> id = r.optInteger("id");
    if (!id) {
        if (error)
            *error = QStringLiteral("id: expected an integer");
        return std::nullopt;
    }
    m.id = *id;
    m.name = r.string("name");
    m.email = r.string("email");
    m.leads = r.integer("leads");
    m.dealsCreated = r.integer("dealsCreated");
    m.dealsWon = r.integer("dealsWon");
    m.winRate = r.optNumber("winRate").value_or(0);
    return m;
}
