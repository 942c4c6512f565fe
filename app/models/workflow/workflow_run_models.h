#pragma once

// The runs of leads through a workflow (GET /workflows/{id}/runs/) with the
// log of every step, and the e-mails its e-mail nodes sent (GET
// /workflow/email-logs/). A lead run is read in one piece: a
// `duration_sec` that is no number, `step_logs` that are no array of
// objects, or an `output` or `trigger_contact_info` that is no object fail
// that run (`fromJson` gives none, with the reason). An e-mail log never
// fails.

#include "utils/json.h"
#include "utils/json_shared.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct StepLog {
    std::optional<QString> id;
    std::optional<QString> nodeLabel;
    std::optional<QString> nodeType;
    std::optional<QString> status;
    std::optional<json::SharedObject> output; // as sent
    json::Value error; // as it came
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    std::optional<QString> resumeAt;

    static std::optional<StepLog> fromJson(const json::Object& o, QString* error = nullptr);
    json::Object toJson() const;
    // The output flag `key` is the boolean true.
    bool outputFlag(std::string_view key) const;
};

struct TriggerContactInfo {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mobilePhone;
    std::optional<QString> company; // `company`, else `company_name`
    std::optional<QString> profilePicture;

    static TriggerContactInfo fromJson(const json::Object& o);
    json::Object toJson() const;
};

struct WorkflowDetailsLeadModel {
    std::optional<QString> id;
    std::optional<QString> workflow;
    std::optional<QString> workflowName;
    std::optional<QString> status;
    std::optional<QString> triggerModel;
    std::optional<QString> triggerEvent;
    std::optional<QString> triggerId;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    json::Value error;
    std::optional<double> durationSec;
    std::optional<QList<StepLog>> stepLogs;
    std::optional<TriggerContactInfo> triggerContactInfo;

    static std::optional<WorkflowDetailsLeadModel> fromJson(const json::Object& o, QString* error = nullptr);
    // The same, the texts that repeat down a page of runs (the workflow's,
    // the statuses, the steps' labels and kinds) taken from `pool`.
    static std::optional<WorkflowDetailsLeadModel> fromJson(
        const json::Object& o, json::TextPool* pool, QString* error);
    // The same for a run of a body read with `json::readSharedValue`: the
    // steps keep their outputs where they were parsed (`keeper` holds them).
    static std::optional<WorkflowDetailsLeadModel> fromJson(
        const json::Object& o, json::TextPool* pool, const json::Keeper& keeper, QString* error);
    json::Object toJson() const;

    // The contact's name, else the workflow's name, else empty.
    QString displayName() const;
    QString contactEmail() const;
};

struct WorkflowEmailLogModel {
    qint64 id = 0;
    QString toEmail;
    QString subject;
    QString status;
    std::optional<QDateTime> sentAt;
    std::optional<QDateTime> scheduledAt;
    bool isOpened = false; // only the JSON true
    QString nodeDescription;

    static WorkflowEmailLogModel fromJson(const json::Object& o);
};
