#pragma once

// A lead's activity log (GET /records/get_lead_logs/?lead_id=<id>): either a
// bare list of entries or an object wrapping one under `logs`. Texts take any
// value in their text form; ids, `extra_info` and `performed_by` are strict.

#include "models/contact/contact_logs_response.h" // PerformedBy
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct LeadLog {
    QString action;
    QString timestamp;
    json::Object extraInfo;
    PerformedBy performedBy;
    qint64 leadId = 0;
    QString leadName;
    std::optional<QString> leadEmail;

    static std::optional<LeadLog> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const LeadLog&) const = default;
};

struct LeadLogsResponse {
    QList<LeadLog> logs;

    static std::optional<LeadLogsResponse> fromJson(const json::Object& object, QString* error = nullptr);
    // Elements that are not objects are left out.
    static std::optional<LeadLogsResponse> fromList(const json::Array& list, QString* error = nullptr);
    bool operator==(const LeadLogsResponse&) const = default;
};
