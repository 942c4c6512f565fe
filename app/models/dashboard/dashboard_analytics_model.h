#pragma once

// The analytics page's two answers: the organisation's activity summary for
// a period (`/dashboard-analytics/`) and the leaderboard of users ranked by
// their activity (`/dashboard-analytics/entity-analytics/`, its `businesses`
// page).
//
// Every counter is read by `analyticsCounter`: null, a missing key or a value
// that is no whole number gives 0. A nested record that is missing or null
// reads as all zeros; one of another kind (a list, a text) makes the whole
// answer unreadable.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A counter of these answers: a whole number, or its text (white space and
// a sign allowed, "0x" for hexadecimal); null, a fraction (7.0 too), any
// other text and a number past 64 bits read 0.
qint64 analyticsCounter(const json::Value* value);

struct ContactsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, movedToLeads = 0, addedToList = 0, emailsSent = 0,
           whatsappSent = 0, deleted = 0;
    bool operator==(const ContactsAnalytics&) const = default;
};

struct LeadsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, movedToDeal = 0, addedToList = 0, deleted = 0,
           stageChanges = 0;
    bool operator==(const LeadsAnalytics&) const = default;
};

struct DealsAnalytics {
    qint64 created = 0, bulkUploads = 0, exports = 0, assigned = 0, addedToList = 0, emailsSent = 0, whatsappSent = 0,
           stageChanges = 0, deleted = 0;
    bool operator==(const DealsAnalytics&) const = default;
};

struct CompanyAnalytics {
    qint64 created = 0, bulkUploads = 0, addedToList = 0;
    bool operator==(const CompanyAnalytics&) const = default;
};

struct OperationalMetrics {
    qint64 templatesCreated = 0, formsCreated = 0, meetings = 0, businessCreated = 0, academyClicks = 0;
    bool operator==(const OperationalMetrics&) const = default;
};

struct BounceAndErrorRates {
    qint64 emailBounces = 0, whatsappErrors = 0, otpBounces = 0;
    bool operator==(const BounceAndErrorRates&) const = default;
};

struct DashboardAnalyticsModel {
    qint64 totalMailsSent = 0;
    qint64 totalWhatsappSent = 0;
    qint64 otpSent = 0;
    qint64 formResponses = 0;
    BounceAndErrorRates bounceAndErrorRates;
    ContactsAnalytics contactsAnalytics;
    LeadsAnalytics leadsAnalytics;
    DealsAnalytics dealsAnalytics;
    CompanyAnalytics companyAnalytics;
    OperationalMetrics operationalMetrics;

    bool operator==(const DashboardAnalyticsModel&) const = default;

    static std::optional<DashboardAnalyticsModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<DashboardAnalyticsModel> fromBytes(const QByteArray& body, QString* error = nullptr);
};

// One ranked user of the leaderboard.
struct EntityRecord {
    json::Value id; // as the server sent it
    QString businessName;
    QString creatorName;
    QString role; // the user's role name
    qint64 totalActivity = 0;

    bool operator==(const EntityRecord&) const = default;
};

struct EntityPage {
    qint64 count = 0; // ranked records in all
    qint64 totalPages = 0;
    QList<EntityRecord> results;
};

struct EntityAnalyticsModel {
    EntityPage businesses; // the page the leaderboard shows

    static std::optional<EntityAnalyticsModel> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<EntityAnalyticsModel> fromBytes(const QByteArray& body, QString* error = nullptr);
    // The `businesses` page as a list page: its rows, `count` and
    // `total_pages` (no next address: the page total says what follows).
    static std::optional<PagedResponse<EntityRecord>> readPage(const QByteArray& body, QString* error);
};

// Lists keep rows by id; a record whose id is no whole number is -1.
namespace core {
template <class T> qint64 recordIdOf(const T& row);
template <> inline qint64 recordIdOf<EntityRecord>(const EntityRecord& row)
{
    return row.id.is_int64() ? row.id.get_int64() : -1;
}
} // namespace core
