#pragma once

// The calls on one LinkedIn lead: its pause flag and delete on the main API
// (/ai-sdr/leads/{id}/), and on the AI service its worker status, the skip
// of its next task, its chat history and a sent message. Each answers the
// judged reply; the codes that count as success are the endpoints' own
// (a pause 200 or 202, a skip 200 to 202). No body or token is logged.
// The dashboard's statistics come through here too.

#include "service/endpoint.h"

#include <QCoroTask>
#include <QString>

namespace linkedin_lead_service {

QCoro::Task<EndpointReply> setPaused(qint64 id, bool paused);
QCoro::Task<EndpointReply> remove(qint64 id);
// Queues the lead's connection invite or the comment on its post; 200 to 202.
QCoro::Task<EndpointReply> scheduleInvite(qint64 id);
QCoro::Task<EndpointReply> scheduleComment(qint64 id);
QCoro::Task<EndpointReply> workerStatus(qint64 id);
QCoro::Task<EndpointReply> skipNext(qint64 id);
QCoro::Task<EndpointReply> chatHistory(qint64 id);
QCoro::Task<EndpointReply> sendChat(qint64 id, QString text);
// The statistics at `url` (the stats path with its query); 200 only.
QCoro::Task<EndpointReply> stats(QString url);

} // namespace linkedin_lead_service
