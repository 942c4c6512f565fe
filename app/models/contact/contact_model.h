#pragma once

// Contacts as the list endpoints deliver them: one page (`ContactModel`) of
// rows (`ContactData`) with their creating and updating users and the
// per-channel conversation flag.
//
// The readers are strict about types: missing and null values read as the
// defaults, but a present value of another JSON kind fails the row, and with
// it the whole page (nothing, with the reason in `error`).

#include "models/paged_response.h"
#include "utils/json.h"
#include "utils/json_shared.h"

#include <QList>
#include <QString>

#include <optional>

struct IsConversationStarted {
    bool whatsapp = false;

    // Never fails: booleans as they are, numbers true unless zero, texts
    // true for "true", "1", "yes", "y", "t" (trimmed, any case).
    static IsConversationStarted fromJson(const json::Object& object);
    bool operator==(const IsConversationStarted&) const = default;
};

struct ContactUser {
    qint64 id = 0;
    QString name;
    QString email;

    static std::optional<ContactUser> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const ContactUser&) const = default;
};

struct ContactData {
    qint64 id = 0;
    QString name; // the first name
    QString lastName;
    QString title;
    QString email;
    qint64 businessId = 0;
    QString corporatePhone;
    QString seniority;
    QString departments;
    QString country;
    QString createdOn;
    QString updatedAt;
    QString source;
    QString countryCode; // country_object.code, else country_code
    QString mobilePhone;
    QString profilePicture;
    json::SharedArray partnerAssignments; // as sent
    std::optional<IsConversationStarted> isConversationStarted;
    QString callStatus;
    QString callRemark;
    QString remarks;
    QString secondaryEmail;
    std::optional<QString> tertiaryEmail;
    std::optional<QString> emailStatus;
    std::optional<QString> otherCountryCode;
    std::optional<QString> workDirectPhone;
    std::optional<QString> homePhone;
    std::optional<QString> otherPhone;
    std::optional<QString> stage;
    std::optional<QString> personLinkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> twitterUrl;
    std::optional<QString> websiteUrl;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> keywords;
    std::optional<QString> technologies;
    bool verified = false;
    std::optional<QString> uploadedOn;
    std::optional<QString> message;
    std::optional<QString> businessName;
    std::optional<qint64> associatedCompanyId;
    json::SharedValue countryObject; // as sent; null when absent
    std::optional<ContactUser> createdBy;
    std::optional<ContactUser> updatedBy;
    json::SharedArray tags; // as sent

    static std::optional<ContactData> fromJson(const json::Object& object, QString* error = nullptr);

    struct Changes {
        std::optional<QString> callRemark;
        std::optional<QString> callStatus;
        std::optional<QString> remark;

        // Replaces the given fields of a contact or its details.
        template <class Record> void applyTo(Record& record) const
        {
            if (callRemark)
                record.callRemark = *callRemark;
            if (callStatus)
                record.callStatus = *callStatus;
            if (remark)
                record.remarks = *remark;
        }
    };
    // A copy with only the given call fields replaced; nothing else can change.
    ContactData copyWith(const Changes& changes) const;

    bool operator==(const ContactData&) const = default;
};

// A page of contacts: the paged envelope read strictly, rows and envelope.
struct ContactModel : PagedResponse<ContactData> {
    // `totalData` and `previous` are checked, not kept.
    static std::optional<ContactModel> fromJson(const json::Object& object, QString* error = nullptr);
    // Decodes a page from the body bytes (UTF-8 JSON).
    static std::optional<ContactModel> fromBytes(QByteArrayView body, QString* error = nullptr);
};
