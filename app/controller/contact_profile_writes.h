#pragma once

// The writes the contact profile's columns and edit drawers send: each is
// its service's call, so that a page never holds a service. Nothing here
// keeps state; the caller reports the answer.

#include "service/api_response.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace contact_profile_writes {

QCoro::Task<ApiResponse> updateContact(qint64 id, json::Object fields);
QCoro::Task<ApiResponse> updateRemark(qint64 contactId, QString remark);
QCoro::Task<ApiResponse> addNote(qint64 contactId, QString note);
// A new company when `id` is empty.
QCoro::Task<ApiResponse> saveCompany(std::optional<qint64> id, json::Object fields);
QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 contactId);

} // namespace contact_profile_writes
