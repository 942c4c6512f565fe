#pragma once

// A server-run workflow's definition as GET /workflows/{id}/ returns it: the
// nodes and edges of its graph, the canvas viewport, and the send window and
// random delay every e-mail node follows. `write` writes it back in the
// server's key order (what the reader substituted for missing values
// included) straight from the records; `toJson` is that text as a tree, in
// the storage given (the default storage when none is). Readers are lenient (workflow_json.h) except for
// `send_window_active`, which must be a boolean or null: any other value
// makes the whole definition unreadable.

#include "utils/json.h"
#include "utils/json_shared.h"
#include "utils/json_writer.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct WorkflowViewport {
    double x = 0;
    double y = 0;
    double zoom = 1;

    static WorkflowViewport fromJson(const json::Object& o);
    json::Object toJson(boost::json::storage_ptr storage = {}) const;
    void write(json::Writer& w) const;
};

struct WorkflowConditionFilter {
    QString field;
    QString op; // "operator"
    QString value;

    static WorkflowConditionFilter fromJson(const json::Object& o);
    json::Object toJson(boost::json::storage_ptr storage = {}) const;
    void write(json::Writer& w) const;
};

struct WorkflowNode {
    QString id;
    QString nodeType;
    QString label;
    std::optional<QString> description;
    double posX = 0;
    double posY = 0;
    std::optional<QString> triggerModel;
    std::optional<QString> triggerEvent;
    QString conditionLogic;
    QList<WorkflowConditionFilter> conditionFilters;
    std::optional<qint64> delayAmount;
    std::optional<QString> delayUnit;
    QString delayType;
    std::optional<QString> actionType;
    json::SharedObject actionConfig; // as sent
    std::optional<QString> linkedinInviteTo;
    std::optional<QString> linkedinInviteNote;
    std::optional<QString> linkedinMessageTo;
    std::optional<QString> linkedinMessageText;
    std::optional<QString> webhookUrl;
    QString webhookMethod;

    static WorkflowNode fromJson(const json::Object& o);
    json::Object toJson(boost::json::storage_ptr storage = {}) const;
    void write(json::Writer& w) const;
};

struct WorkflowEdge {
    QString id;
    QString sourceId;
    QString targetId;
    QString label;
    qint64 edgeOrder = 0;

    static WorkflowEdge fromJson(const json::Object& o);
    json::Object toJson(boost::json::storage_ptr storage = {}) const;
    void write(json::Writer& w) const;
};

struct WorkflowDetailModel {
    QString id;
    QString name;
    QString description;
    QString status;
    WorkflowViewport viewport;
    QList<WorkflowNode> nodes;
    QList<WorkflowEdge> edges;
    qint64 runCount = 0;
    std::optional<bool> sendWindowActive;
    std::optional<QString> sendWindowStart;
    std::optional<QString> sendWindowEnd;
    std::optional<QString> sendWindowTimezone;
    std::optional<qint64> randomDelayMin;
    std::optional<qint64> randomDelayMax;
    std::optional<QDateTime> updatedAt;

    // None when `send_window_active` is neither a boolean nor null (`error` says so).
    static std::optional<WorkflowDetailModel> fromJson(const json::Object& o, QString* error = nullptr);
    // An answer's bytes; none, with `error`, when they are no JSON object or
    // `fromJson` refuses them.
    static std::optional<WorkflowDetailModel> read(QByteArrayView body, QString* error = nullptr);
    // Each in `storage` (the default storage when none is given).
    json::Object toJson(boost::json::storage_ptr storage = {}) const;
    void write(json::Writer& w) const;
    // `write`'s text: `toJson` as serialised.
    QByteArray toJsonText() const;
};
