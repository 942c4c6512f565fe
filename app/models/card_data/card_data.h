#pragma once

// What a business card's recognised text gives: the name, job, company,
// phone, e-mail, web and LinkedIn addresses and the whole text. And how the
// contact-us form is filled from it and how its phone is sent.

#include "utils/json.h"

#include <QString>

#include <optional>

struct CardData {
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> fullName;
    std::optional<QString> title;
    std::optional<QString> company;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> address;
    std::optional<QString> linkedin;
    std::optional<QString> fullData;

    // The card's fields from recognised text (lines split at "\r?\n");
    // `linkedinHost` is the LinkedIn web domain.
    static CardData fromText(const QString& text, const QString& linkedinHost);

    // The eleven keys in order, absent values as null.
    json::Object toJson() const;
    QString toString() const;
    bool operator==(const CardData&) const = default;
};

// The contact-us form's fields as a card fills them.
struct ContactUsFill {
    QString fullName;
    QString companyUrl;
    QString email;
    QString phone; // digits
    QString dialCode; // "+" and digits
    QString otherInformation;

    // `dialCode` is the form's current code ("+91" when empty).
    static ContactUsFill fromCard(const CardData& card, const QString& dialCode);
    // The phone as sent: the code ("+91" when empty, "+" added) and the
    // number's digits without a repeated code; "" for an empty number.
    static QString fullPhone(const QString& dialCode, const QString& number);
};
