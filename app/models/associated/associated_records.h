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
    qint64 id = 0; // the user's id, not the business record's
    QString email;
    QString firstName;
    QString lastName;
    QString name;
    QString userType;
    bool partnershipAgreement = false;
    bool ndaSigned = false;
    QString contact;
    QString customLastLogin;

    static BusinessUser fromJson(const json::Object& object);
    json::Object toJson() const;
    bool operator==(const BusinessUser&) const = default;
};

// A client business account with the contact person who logs in for it.
struct Business {
    qint64 id = 0;
    BusinessUser user;
    QString address;
    QString city;
    QString country;
    QString state;
    QString followUpStatus;
    QString businessName;
    std::optional<QString> zipCode;
    QString status;
    bool isActive = false; // from `status`
    QString emailOpenStatus;
    std::optional<QString> linkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> websiteUrl;
    std::optional<QString> xTwitterUrl;
    QString createdOn;
    QString updatedAt;
    qint64 assignedLeadsCount = 0;

    // Whether a raw `status` reads as active: a flag reading first (true,
    // "true", "1", "active", a non-zero number), else the trimmed text
    // "active" in any case.
    static bool activeFrom(const json::Value* status);
    static Business fromJson(const json::Object& object);
    // `fromJson`, refusing a `user` that is no object and a contact that
    // is no text (null reads as empty).
    static std::optional<Business> read(const json::Object& object, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const Business&) const = default;
};

// One page of the business records: the total is `totalData`, not `count`.
struct BusinessModel {
    qint64 totalData = 0;
    std::optional<QString> next;
    QList<Business> results;
    qint64 unreadable = 0; // rows left out: no object, or refused by `Business::read`

    // Nothing (and `error` set) for a body that is no object or `results`
    // that is no list; a row that is no object or that `Business::read`
    // refuses is left out and counted.
    static std::optional<BusinessModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<BusinessModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};
