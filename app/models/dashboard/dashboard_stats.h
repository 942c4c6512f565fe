#pragma once

// The dashboard's record counters (`/dashboard/stats/`). A counter the
// answer does not hold as a whole number reads as -1, and the pipeline value
// as NaN: shown as "—", never as a zero. A list or text where a group of
// counters belongs, or no group at all, fails the whole answer.

#include "utils/json.h"

#include <optional>

struct ContactStats {
    qint64 total = 0;
    qint64 newThisWeek = 0;
    bool operator==(const ContactStats&) const = default;
};

struct LeadStats {
    qint64 active = 0;
    qint64 hot = 0;
    qint64 newThisWeek = 0;
    bool operator==(const LeadStats&) const = default;
};

struct DealStats {
    double pipelineValue = 0; // any JSON number
    qint64 pipelineCount = 0;
    qint64 closedCount = 0;
    qint64 newThisWeek = 0;
    bool operator==(const DealStats&) const = default;
};

struct CompanyStats {
    qint64 total = 0;
    qint64 newThisWeek = 0;
    bool operator==(const CompanyStats&) const = default;
};

struct DashboardStatsData {
    ContactStats contacts;
    LeadStats leads;
    DealStats deals;
    CompanyStats companies;

    static std::optional<DashboardStatsData> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const DashboardStatsData&) const = default;
};

struct DashboardStatsModel {
    bool success = false;
    DashboardStatsData data;

    static std::optional<DashboardStatsModel> fromJson(const json::Object& object, QString* error = nullptr);
};
