#pragma once

// A LinkedIn lead-search job of /ai-sdr/jobs/ as its create answer gives
// it. `id` must be an integer; every other key may be missing or null, and
// a present value of another kind fails the whole record.

#include "utils/json.h"

#include <QString>

#include <optional>

struct LinkedinJobModel {
    qint64 id = 0;
    std::optional<QString> name;
    std::optional<QString> unipileAccountId;
    std::optional<QString> keywords;
    std::optional<QString> jobTitle;
    std::optional<QString> company;
    std::optional<QString> location;
    std::optional<QString> industry;
    std::optional<QString> networkDistance;
    std::optional<qint64> maxResults;
    std::optional<QString> status;
    std::optional<QString> sourceType;
    std::optional<qint64> resultsFetched;
    std::optional<QString> errorMessage;
    std::optional<bool> autoPipeline;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> agent;

    static std::optional<LinkedinJobModel> fromJson(const json::Object& object, QString* error = nullptr);
};
