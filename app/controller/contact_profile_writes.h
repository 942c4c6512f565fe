#pragma once

// The writes the contact profile's columns and edit drawers send: each is
// its service's call, so that a page never holds a service. Nothing here
// keeps state; the caller reports the answer. Each succeeds on 200 or 201.

#include "service/endpoint.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace contact_profile_writes {

QCoro::Task<EndpointReply> updateContact(qint64 id, json::Object fields);
QCoro::Task<EndpointReply> updateRemark(qint64 contactId, QString remark);
QCoro::Task<EndpointReply> addNote(qint64 contactId, QString note);
// A new company when `id` is empty; a refusal's text falls back to `fallback`.
QCoro::Task<EndpointReply> saveCompany(std::optional<qint64> id, json::Object fields, QString fallback = {});
QCoro::Task<EndpointReply> assignCompany(qint64 companyId, qint64 contactId);
// What a refusal's toast shows of its answer's body: the server's own
// message, else `fallback`.
QString refusalText(const QByteArray& body, const QString& fallback);

} // namespace contact_profile_writes
