#pragma once

// One row of the team performance list: the member and its lead and deal
// figures. Absent texts read as "", absent numbers as 0.

#include "utils/json.h"

#include <QString>

#include <optional>

struct TeamMember {
    qint64 id = 0;
    QString name;
    QString email;
    qint64 leads = 0;
    qint64 dealsCreated = 0;
    qint64 dealsWon = 0;
    double winRate = 0; // a percentage

    bool hasDeals() const { return dealsCreated > 0; }

    static std::optional<TeamMember> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const TeamMember&) const = default;
};
