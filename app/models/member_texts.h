#pragma once

// The texts every member row (a partner, a team member) carries, read by
// alias_read::memberTexts from the row, its nested user and its business.

#include <QString>

struct MemberTexts {
    QString name;
    QString email;
    QString businessName;
    QString country;
    QString contact;
    QString userType;
    QString createdOn; // the server's text

    bool operator==(const MemberTexts&) const = default;
};
