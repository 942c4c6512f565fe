#pragma once

// Saved lists as GET /lists/ pages them. Values are read leniently: texts in
// their text form, integers through `lenient::toInt`; the page's `results`
// must be a list of objects.

#include "models/paged_response.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct ContactList {
    qint64 id = 0;
    QString listName;
    std::optional<QString> listDescription;
    qint64 recordCount = 0;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    std::optional<QString> createdByName;

    static ContactList fromJson(const json::Object& object);
    bool operator==(const ContactList&) const = default;
};

// A page of saved lists: a lenient envelope ("count" may be text), rows
// that must be objects.
struct ContactListResponse : PagedResponse<ContactList> {

    static std::optional<ContactListResponse> fromJson(const json::Object& object, QString* error = nullptr);
};
