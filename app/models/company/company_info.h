#pragma once

// A company as the contact filters' company picker offers it: its id and
// name, with its website, e-mail and number for the option's second line.
// The filters send the ids and show the names.

#include "utils/json.h"

#include <QString>

struct CompanyInfo {
    qint64 id = 0;
    QString companyName;
    QString website;
    QString companyEmail;
    QString contactNumber;

    // Missing, null or differently typed values read as 0 and "".
    static CompanyInfo fromJson(const json::Object& object);
    bool operator==(const CompanyInfo&) const = default;
};
