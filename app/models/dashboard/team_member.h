#pragma once

// One row of the team performance list: the member and its lead and deal
// figures. Absent texts read as ""; a count the answer did not give, or one
// no count can be, as -1, and such a win rate as NaN: never a false 0.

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
    bool dealsKnown() const { return dealsCreated >= 0 && dealsWon >= 0; }

    // The figures of `r`'s record: leads, dealsCreated, dealsWon, winRate.
    void readFigures(const json::Reader& r);

    static std::optional<TeamMember> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const TeamMember&) const = default;
};
