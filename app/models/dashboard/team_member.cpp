/*
 * Turns one JSON record into a team member: fromJson insists on an integer id and leaves the
 * figures to readFigures, which the team performance page also calls with a strict reader of its
 * own.
 */
#include "models/dashboard/team_member.h"

#include "utils/value_formatters.h"

#include <limits>

void TeamMember::readFigures(const json::Reader& r)
{
    const auto count = [&r](std::string_view key) -> qint64 {
        const std::optional<qint64> v = r.optInteger(key);
        // A missing deal count and one isCount refuses both become -1, which makes dealsKnown()
        // false.
        return v && figure::isCount(double(*v)) ? *v : -1;
    };
    leads = count("leads");
    dealsCreated = count("dealsCreated");
    dealsWon = count("dealsWon");
    const std::optional<double> rate = r.optNumber("winRate");
    winRate = rate && figure::isPercent(*rate) ? *rate : std::numeric_limits<double>::quiet_NaN();
}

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
    m.readFigures(r);
    return m;
}
