#pragma once

// What the per-lead dialogs of the desktop leads table ask the AI service:
// the worker status and the skip of the next task, the chat history and a
// sent message. Each answers what it read, none on any failure; the dialogs
// fail silently where the screen says so.

#include "models/linkedin/linkedin_chat_message_model.h"
#include "models/linkedin/linkedin_worker_sheet_status.h"
#include "models/linkedin/linkedin_worker_status.h"

#include <QCoroTask>

#include <optional>

namespace linkedin_lead_requests {

QCoro::Task<std::optional<LinkedinWorkerStatus>> workerStatus(qint64 leadId);
// True when the server took the skip (200 to 202).
QCoro::Task<bool> skipNext(qint64 leadId);
// The same answer as the compact monitor sheet reads it.
QCoro::Task<std::optional<WorkerSheetStatus>> workerSheetStatus(qint64 leadId);
// How a skip ended, for the sheet that tells each outcome apart.
enum class SkipOutcome { skipped, refused, unanswered };
QCoro::Task<SkipOutcome> skipNextOutcome(qint64 leadId);
QCoro::Task<std::optional<QList<LinkedInChatMessage>>> chatHistory(qint64 leadId);
// True on 200 or 201.
QCoro::Task<bool> sendChat(qint64 leadId, QString text);

} // namespace linkedin_lead_requests
