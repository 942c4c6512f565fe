#pragma once

// The team members list of the partners resource, read tolerantly: a text
// field takes the first of its candidate keys that is not blank, counts
// accept numbers in text ("n/a" reads 0). Only a nested `user`, `business` or
// `status_counts` of another kind than an object fails the row, and with it
// the page.

#include "models/member_texts.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct TeamStatusCounts {
    qint64 willingToMeet = 0;
    qint64 notStarted = 0;
    qint64 inProgress = 0;

    static TeamStatusCounts fromJson(const json::Object& object);
    json::Object toJson() const;
    bool operator==(const TeamStatusCounts&) const = default;
};

// The member texts (name, e-mail, business, …) are the base's.
struct Team : MemberTexts {
    qint64 id = 0;
    std::optional<qint64> userId;
    qint64 leads_count = 0;
    qint64 deals_count = 0;
    TeamStatusCounts status_counts;

    static std::optional<Team> fromJson(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const Team&) const = default;
};

struct TeamsModel {
    qint64 totalData = 0;
    std::optional<QString> next;
    QList<Team> results;

    static std::optional<TeamsModel> fromJson(const json::Object& object, QString* error = nullptr);
};
