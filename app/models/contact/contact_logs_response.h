#pragma once

// A contact's activity log as /contacts/get_contact_logs/ answers it. Texts
// are read leniently (any present value in its text form); integers, lists
// and objects of another kind fail the whole reply.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct PerformedBy {
    qint64 id = 0;
    QString name;

    bool operator==(const PerformedBy&) const = default;
};

struct ContactLog {
    QString action;
    QString timestamp;
    json::Object extraInfo;
    PerformedBy performedBy; // id 0 and no name when none was sent
    QString contactName;

    bool operator==(const ContactLog&) const = default;
};

struct ContactLogsResponse {
    QList<ContactLog> logs;

    static std::optional<ContactLogsResponse> fromJson(const json::Object& object, QString* error = nullptr);
    bool operator==(const ContactLogsResponse&) const = default;
};
