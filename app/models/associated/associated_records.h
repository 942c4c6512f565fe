#pragma once

// The records of the associated-record profile: a team member, a partner
// and a client business, each with the person it is about. Absent texts
// read as "".

#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct TeamUser {
    qint64 id = 0;
    QString firstName;
    QString lastName;
    bool ndaSigned = false;
    QString name;
    QString email;
    QString contact;
    QString customLastLogin;
    QString userType;
    bool partnershipAgreement = false;

    static TeamUser fromJson(const json::Object& object);
    bool operator==(const TeamUser&) const = default;
};

struct TeamDetails {
    qint64 id = 0;
    QString country;
    QString businessName;
    QString address;
    QString city;
    QString state;
    QString zipCode;
    QString createdOn;
    QString updatedAt;
    std::optional<qint64> leadsCount;
    bool ndaConfirmed = false;
    std::optional<qint64> group; // the member's role
    bool hasStatusCounts = false;
    qint64 willingToMeet = 0, notStarted = 0, inProgress = 0; // from `status_counts`
    // Every entry of `status_counts` in the server's order, counts as text.
    QList<QPair<QString, QString>> statusCountEntries;
    TeamUser user;

    static TeamDetails fromJson(const json::Object& object);
    // `fromJson`, refusing a flag that is no boolean or a role id that is no
    // integer (the member's own profile).
    static std::optional<TeamDetails> read(const json::Object& object, QString* error = nullptr);
    bool operator==(const TeamDetails&) const = default;
};

// A partner's profile carries the same fields as a team member's.
using PartnerUser = TeamUser;
struct PartnerDetails : TeamDetails {
    QString type; // the partner's business type

    static PartnerDetails fromJson(const json::Object& object);
    // `fromJson`, refusing what the profile cannot be read from: a flag that
    // is no boolean, a `user`, `publisher` (or its `user`) or
    // `deal_status_counts` that is no object, a `contacts` or `companies`
    // that is no list of objects.
    static std::optional<PartnerDetails> read(const json::Object& object, QString* error = nullptr);
};

struct BusinessUser {
    qint64 id = 0;
    QString name;
    QString email;
    QString contact;
    QString customLastLogin;

    static BusinessUser fromJson(const json::Object& object);
    bool operator==(const BusinessUser&) const = default;
};

struct Business {
    qint64 id = 0;
    QString businessName;
    std::optional<QString> websiteUrl;
    QString country;
    QString address;
    QString city;
    QString state;
    std::optional<QString> zipCode;
    QString status;
    bool isActive = false; // from `status`
    QString createdOn;
    QString updatedAt;
    qint64 assignedLeadsCount = 0;
    BusinessUser user;

    static Business fromJson(const json::Object& object);
    bool operator==(const Business&) const = default;
};
