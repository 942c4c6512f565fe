#pragma once

// The second-version outreach agent's server calls (/outreach/, OUTREACH
// templates, template generation). Every request carries the bearer token.
// A GET or a PATCH succeeds on 200 only, a POST on 200 or 201 (the draft
// run also on 202), a DELETE on 200 or 204. Bodies are read as UTF-8
// whatever the answer's content type declares.
//
// Two failure styles: the raising reads (mails, people, companies, config,
// senders, templates) hand a transport failure or a reply of another shape
// to their caller as the result's error, and give an empty list (or no
// config) for any status but 200; a record of the list that cannot be read
// is left out and counted in the result's `unreadable`, the others stay; every other call absorbs its failures and
// gives its fallback. The absorbing lists count the records they leave out the same way (`VendaroRows::unreadable`).
// No state beyond its ApiService.

#include "models/vendaro_v2/vendaro_v2_records.h"
#include "service/api_service.h"
#include "service/service_result.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class VendaroV2Service {
public:
    // Raising reads.
    QCoro::Task<Result<QList<VendaroV2Email>>> getEmails() const;
    QCoro::Task<Result<QList<VendaroV2People>>> getPeoples() const;
    QCoro::Task<Result<QList<VendaroV2Company>>> getCompanies() const;
    // The first configuration of `results`; none when there is none.
    QCoro::Task<Result<std::optional<VendaroV2Config>>> getConfig() const;
    QCoro::Task<Result<QList<VendaroV2Sender>>> getSenders() const;
    QCoro::Task<Result<QList<VendaroV2Template>>> getTemplates() const;

    // Absorbing reads.
    // Page 1 of the log; `level` is sent unless it is empty or "all".
    QCoro::Task<ActivityLogPage> getLogs(QString level, qint64 pageSize) const;
    QCoro::Task<VendaroRows<ActivityTimelineEntry>> getActivityTimeline() const;
    QCoro::Task<std::optional<ActivitySummary>> getActivitySummary() const;
    QCoro::Task<VendaroRows<ActivityRun>> getActivityRuns() const;
    // The lines of one event of one run (up to 100).
    QCoro::Task<VendaroRows<ActivityLogEntry>> getRunLogs(QString runId, QString event) const;
    QCoro::Task<VendaroRows<VendaroV2GmailAccount>> getAvailableGmailAccounts() const;

    // Writes; all absorbing.
    // POST {"contacts": list}; the reply object, or none.
    QCoro::Task<std::optional<json::Object>> importContacts(json::Array contacts) const;
    QCoro::Task<std::optional<json::Object>> sendWarmup(json::Object request) const;
    QCoro::Task<bool> createSender(json::Object payload) const;
    QCoro::Task<bool> updateSender(qint64 id, json::Object payload) const;
    QCoro::Task<bool> deleteSender(qint64 id) const;
    QCoro::Task<bool> updateConfig(qint64 id, json::Object changes) const;
    // True unless the reply's `success` is false (missing or null is true).
    QCoro::Task<bool> createTemplate(json::Object templ) const;
    // The reply's `templates` (empty when missing or null), or none.
    QCoro::Task<std::optional<QList<VendaroV2GeneratedTemplate>>> generateTemplates(json::Object input) const;
    QCoro::Task<std::optional<json::Object>> aiPreview(json::Object input) const;
    // POST {} to the draft run; the reply object on 200, 201 or 202, or none.
    QCoro::Task<std::optional<json::Object>> runDraft() const;

private:
    ApiService m_api;
};
