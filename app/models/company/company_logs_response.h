#pragma once

// A company's activity log (`/companies/get_company_logs/`). The ids and
// `total_logs` must be integers and `extra_info` and `performed_by` maps; the
// other values are taken in their text form.

#include "models/contact/contact_logs_response.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct CompanyLog {
    QString action;
    qint64 objectId = 0;
    QString timestamp; // as sent; the screens parse it
    json::Object extraInfo;
    std::optional<QString> modelName;
    PerformedBy performedBy; // id 0 and "" when none was sent
    qint64 companyId = 0;
    QString companyName;
    std::optional<QString> companyEmail;

    bool operator==(const CompanyLog&) const = default;
};

struct CompanyLogsResponse {
    qint64 companyId = 0;
    std::optional<QString> companyName;
    std::optional<QString> companyEmail;
    qint64 totalLogs = 0;
    QList<CompanyLog> logs;

    static std::optional<CompanyLogsResponse> fromJson(const json::Object& object, QString* error = nullptr);
    static std::optional<CompanyLogsResponse> fromBytes(QByteArrayView body, QString* error = nullptr);
    bool operator==(const CompanyLogsResponse&) const = default;
};
