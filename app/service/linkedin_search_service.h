#pragma once

// The calls of a LinkedIn lead search and of the profile import: a search
// job created on the main API (/ai-sdr/jobs/), started on the AI service
// and followed through its progress; a found lead sent into the agent's
// pipeline; and a list of profile addresses sent to the import queue. Each
// answers the judged reply (creating, starting, adding and importing take
// any 2xx; progress 200 only). No body or token is logged here.

#include "service/endpoint.h"

#include <QCoroTask>

namespace linkedin_search_service {

QCoro::Task<EndpointReply> createJob(json::Object body);
QCoro::Task<EndpointReply> triggerJob(json::Object body);
QCoro::Task<EndpointReply> progress(qint64 jobId);
QCoro::Task<EndpointReply> addToPipeline(json::Object body);
QCoro::Task<EndpointReply> importProfiles(json::Object body);

} // namespace linkedin_search_service
