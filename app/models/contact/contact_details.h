#pragma once

// One contact in full, as /contacts/<id>/ and /mastercontacts/<id>/ answer,
// with its company, deals, users and the career data of an enriched profile.
//
// The readers are lenient about texts (a present value of any kind is taken
// in its text form) and about the numbers that have a conversion rule; an
// integer, boolean, list or object of another kind fails the whole record.

#include "models/contact/contact_model.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct UserInfo {
    qint64 id = 0;
    QString name;

    // `texts`: a page's shared texts, for the few users who made its rows.
    static std::optional<UserInfo> fromJson(
        const json::Object& object, QString* error = nullptr, json::TextPool* texts = nullptr);
    bool operator==(const UserInfo&) const = default;
};

struct AssociatedCompanyInfo {
    qint64 id = 0;
    QString companyName;
    QString companyEmail;
    QString companyPhone;
    QString industry;
    QString companyCity;
    QString companyState;
    QString companyCountry;
    QString website;
    QString employees;
    QString annualRevenue;
    std::optional<QString> headquarters;
    std::optional<QString> description;
    std::optional<QString> linkedinUrl;
    std::optional<QString> founded;
    std::optional<QString> companyType;
    std::optional<QString> contactPerson;

    static std::optional<AssociatedCompanyInfo> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const AssociatedCompanyInfo&) const = default;
};

struct AssociatedDeal {
    qint64 id = 0;
    QString dealName;
    QString dealStage;
    QString pipeline;
    std::optional<double> dealAmount;

    static std::optional<AssociatedDeal> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const AssociatedDeal&) const = default;
};

struct ContactExperience {
    std::optional<QString> company;
    std::optional<QString> position;
    std::optional<QString> location;
    std::optional<QString> companyPictureUrl;
    std::optional<QString> start;
    std::optional<QString> end;

    static ContactExperience fromJson(const json::Object& object);
    bool operator==(const ContactExperience&) const = default;
};

struct ContactEducation {
    std::optional<QString> school;
    std::optional<QString> degree;
    std::optional<QString> fieldOfStudy;
    std::optional<QString> schoolPicture;
    std::optional<QString> start;
    std::optional<QString> end;

    static ContactEducation fromJson(const json::Object& object);
    bool operator==(const ContactEducation&) const = default;
};

struct ContactDetails {
    qint64 id = 0;
    QString name;
    std::optional<QString> lastName;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<qint64> businessId;
    std::optional<QString> corporatePhone;
    std::optional<QString> seniority;
    std::optional<QString> departments;
    std::optional<QString> country;
    QString createdOn;
    QString updatedAt;
    QString source;
    std::optional<QString> mobilePhone;
    json::Array partnerAssignments;
    std::optional<qint64> partnersCount;
    std::optional<bool> verified;
    std::optional<bool> isPremium;
    std::optional<bool> openToWork;
    std::optional<QString> website; // website_url, else the company's website
    std::optional<AssociatedCompanyInfo> associatedCompanyInfo;
    QList<AssociatedDeal> associatedDeals;
    std::optional<IsConversationStarted> isConversationStarted;
    std::optional<UserInfo> createdBy;
    std::optional<UserInfo> updatedBy;
    QString businessName;
    QString keywords;
    // The names of the contact's tags (`tags`: each object's `tag_name`, else
    // its `name`; a bare text as it is), in server order, blanks dropped.
    QStringList tagNames;
    QString city;
    QString state;
    QString otherPhone;
    QString personLinkedinUrl;
    QString facebookUrl;
    QString profilePicture;
    QString twitterUrl;
    QString secondaryEmail;
    QString callStatus;
    QString callRemark;
    QString remarks;
    QString lastContacted;
    QString leadFeedback;
    QString interestedCareer;
    QString timeToStart;
    QString age;
    QString highestQualification;
    std::optional<QString> headline;
    std::optional<QString> location;
    std::optional<QString> summary;
    std::optional<qint64> followerCount;
    std::optional<qint64> connectionsCount;
    std::optional<qint64> recentPostCount;
    QList<ContactExperience> experience;
    QList<ContactEducation> education;

    static std::optional<ContactDetails> fromJson(const json::Object& object, QString* error = nullptr);

    // A copy with only the given call fields replaced; nothing else can change.
    ContactDetails copyWith(const ContactData::Changes& changes) const;

    bool operator==(const ContactDetails&) const = default;
};
