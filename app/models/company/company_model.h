#pragma once

// Companies as the company list endpoints deliver them: one page
// (`CompanyResponse`, whose total is `totalData`) of rows (`CompanyData`).
// Every company list and company picker reads its rows through these.
//
// The readers are strict about types: missing and null values read as the
// defaults, a present value of another JSON kind fails the row and with it
// the whole page. `annual_revenue` and `employees` are texts: a number there
// is a format error. `created_on` must be ISO-8601 text: a date alone is
// local midnight, a time with "Z" or an offset that instant, one without
// local time; a missing one is the moment of reading.

#include "models/contact/contact_details.h"
#include "models/paged_response.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct CompanyData {
    qint64 id = 0;
    QString companyName;
    QString contactPerson;
    QString annualRevenue;
    QDateTime createdOn;
    QString website;
    QString companyCountry;
    QString industry;
    QString employees;
    QString technologies;
    std::optional<QString> companyEmail;
    std::optional<QString> contactNumber;
    QString source;
    std::optional<UserInfo> createdBy;

    // `texts` shares the texts that repeat between the rows of one page.
    static std::optional<CompanyData> fromJson(
        const json::Object& object, QString* error = nullptr, json::TextPool* texts = nullptr);
    // The fourteen keys in the table's order; `created_on` as ISO-8601 text.
    json::Object toJson() const;
    bool operator==(const CompanyData&) const = default;
};

struct CompanyResponse {
    qint64 totalData = 0;
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<CompanyData> results;
    // The rows of the answer left out because they could not be read.
    qint64 unreadable = 0;

    // More pages exist: `next` is present and not empty.
    bool hasNext() const { return next && !next->isEmpty(); }

    static std::optional<CompanyResponse> fromJson(const json::Object& object, QString* error = nullptr);
    // Decodes a page from the body bytes (UTF-8 JSON).
    static std::optional<CompanyResponse> fromBytes(QByteArrayView body, QString* error = nullptr);
    json::Object toJson() const;
    bool operator==(const CompanyResponse&) const = default;
};

namespace company_dates {
// ISO-8601 text as the company records read it; nothing when it is not one.
std::optional<QDateTime> parse(const QString& text);
// ISO-8601 text with the zone: "Z" for UTC, the offset for local time.
QString write(const QDateTime& value);
} // namespace company_dates
