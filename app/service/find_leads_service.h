#pragma once

// The lead finding runs' server calls: starting a search, a run's status,
// leads, outreach, enrichment and PDF, the run history, the recurring
// schedules, the account's find-leads settings and the analytics; also the
// ICP list and the whole lead list they search against. Every call carries
// the bearer token (and its refresh-and-retry step) and answers with its
// verdict: GET 200; the search, outreach and enrichment 200, 201 or 202;
// add-to-contacts and the settings 200 or 201; a schedule's create 200 or
// 201, its update 200 or 204, its delete 200 or 204.
//
// The calls that carry people or a password (a run's leads, add-to-contacts,
// outreach, the settings) are quiet addresses of the log (`applog::isQuietUrl`):
// their answers' bodies are never logged, whatever DEBUG_LOGGING says; no
// request body is logged at all. No state beyond its ApiService.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// A run's PDF: the file's bytes, or why there is none.
struct RunPdf {
    QByteArray bytes; // starts with "%PDF" when `error` is empty
    QString error;
    bool ok() const { return error.isEmpty(); }
};

class FindLeadsService {
public:
    QCoro::Task<EndpointReply> getAllRecords() const;
    QCoro::Task<EndpointReply> getUserIcps() const;
    QCoro::Task<EndpointReply> findLeads(json::Object body) const;
    QCoro::Task<EndpointReply> getRunStatus(qint64 runId) const;
    QCoro::Task<EndpointReply> getRuns(int page) const;
    QCoro::Task<EndpointReply> getRunLeads(qint64 runId) const;
    // POST {"people": people}
    QCoro::Task<EndpointReply> addToContacts(json::Array people) const;
    QCoro::Task<EndpointReply> startOutreach(QString outreachType, QString password, qint64 runId) const;
    QCoro::Task<EndpointReply> enrichRun(qint64 runId) const;
    // Only a 200 whose body is a PDF is a file; anything else is an error.
    QCoro::Task<RunPdf> downloadRunPdf(qint64 runId) const;
    QCoro::Task<EndpointReply> getSchedules() const;
    QCoro::Task<EndpointReply> createSchedule(json::Object body) const;
    QCoro::Task<EndpointReply> updateSchedule(qint64 id, json::Object body) const;
    // PATCH {"active": active}
    QCoro::Task<EndpointReply> updateScheduleActive(qint64 id, bool active) const;
    QCoro::Task<EndpointReply> deleteSchedule(qint64 id) const;
    QCoro::Task<EndpointReply> getSettings() const;
    QCoro::Task<EndpointReply> updateSettings(json::Object body) const;
    QCoro::Task<EndpointReply> getAnalytics(int range) const;

private:
    ApiService m_api;
};
