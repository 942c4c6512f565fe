#pragma once

// A page of the dashboard's team performance (`/dashboard/team-performance/`):
// the members' rows (camelCase keys, unlike the other dashboard answers)
// and the count of all members. A row that is not an object, or a present
// value of another kind (a text or fraction where a whole number belongs),
// fails the whole page.

#include "models/dashboard/team_member.h"

#include <QList>

#include <optional>

struct TeamPerformanceData {
    QList<TeamMember> teamPerformance;
    qint64 unreadable = 0; // members left out: no object, or without id or name
    qint64 totalTeamMembers = 0;

    static std::optional<TeamPerformanceData> fromJson(const json::Object& object, QString* error = nullptr);
};

struct TeamPerformanceModel {
    bool success = false;
    TeamPerformanceData data;

    static std::optional<TeamPerformanceModel> fromJson(const json::Object& object, QString* error = nullptr);
};
