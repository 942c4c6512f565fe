#include "models/workflow/workflow_detail_model.h"

#include "models/workflow/workflow_json.h"

namespace {

// Each record read in one pass over its members; the texts that repeat from
// node to node (types, logic, methods, filter fields) shared through the
// definition's pool.
const json::KeyTable& viewportKeys()
{
    static const json::KeyTable keys { "x", "y", "zoom" };
    return keys;
}

const json::KeyTable& filterKeys()
{
    static const json::KeyTable keys { "field", "operator", "value" };
    return keys;
}

const json::KeyTable& nodeKeys()
{
    static const json::KeyTable keys { "id", "node_type", "label", "description", "pos_x", "pos_y", "trigger_model",
        "trigger_event", "condition_logic", "condition_filters", "delay_amount", "delay_unit", "delay_type",
        "action_type", "action_config", "linkedin_invite_to", "linkedin_invite_note", "linkedin_message_to",
        "linkedin_message_text", "webhook_url", "webhook_method" };
    return keys;
}

const json::KeyTable& edgeKeys()
{
    static const json::KeyTable keys { "id", "source_id", "target_id", "label", "edge_order" };
    return keys;
}

const json::KeyTable& detailKeys()
{
    static const json::KeyTable keys { "send_window_active", "id", "name", "description", "status", "viewport", "nodes",
        "edges", "run_count", "send_window_start", "send_window_end", "send_window_timezone", "random_delay_min",
        "random_delay_max", "updated_at" };
    return keys;
}

WorkflowConditionFilter readFilter(const json::Object& o, json::TextPool* pool)
{
    const auto r = workflow_json::reader(o, filterKeys());
    return { workflow_json::text(r, "field", pool), workflow_json::text(r, "operator", pool),
        workflow_json::text(r, "value", pool) };
}

WorkflowNode readNode(const json::Object& o, json::TextPool* pool)
{
    const auto r = workflow_json::reader(o, nodeKeys());
    WorkflowNode n;
    n.id = workflow_json::text(r, "id");
    n.nodeType = workflow_json::text(r, "node_type", pool);
    n.label = workflow_json::text(r, "label");
    n.description = workflow_json::optText(r, "description");
    n.posX = workflow_json::real(r, "pos_x");
    n.posY = workflow_json::real(r, "pos_y");
    n.triggerModel = workflow_json::optText(r, "trigger_model", pool);
    n.triggerEvent = workflow_json::optText(r, "trigger_event", pool);
    n.conditionLogic = workflow_json::text(r, "condition_logic", pool);
    n.conditionFilters = workflow_json::records<WorkflowConditionFilter>(
        r, "condition_filters", [pool](const json::Object& f) { return readFilter(f, pool); });
    n.delayAmount = workflow_json::optInteger(r, "delay_amount");
    n.delayUnit = workflow_json::optText(r, "delay_unit", pool);
    n.delayType = workflow_json::text(r, "delay_type", pool);
    n.actionType = workflow_json::optText(r, "action_type", pool);
    // Copied into the record's own storage (the definition may have been
    // parsed into an arena).
    if (const json::Value* c = r.get("action_config"); c && c->is_object())
        n.actionConfig = json::Object(c->get_object(), boost::json::storage_ptr());
    n.linkedinInviteTo = workflow_json::optText(r, "linkedin_invite_to");
    n.linkedinInviteNote = workflow_json::optText(r, "linkedin_invite_note");
    n.linkedinMessageTo = workflow_json::optText(r, "linkedin_message_to");
    n.linkedinMessageText = workflow_json::optText(r, "linkedin_message_text");
    n.webhookUrl = workflow_json::optText(r, "webhook_url");
    n.webhookMethod = workflow_json::text(r, "webhook_method", pool);
    return n;
}

WorkflowEdge readEdge(const json::Object& o, json::TextPool* pool)
{
    const auto r = workflow_json::reader(o, edgeKeys());
    return { workflow_json::text(r, "id"), workflow_json::text(r, "source_id"), workflow_json::text(r, "target_id"),
        workflow_json::text(r, "label", pool), workflow_json::integer(r, "edge_order") };
}

} // namespace

WorkflowViewport WorkflowViewport::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o, viewportKeys());
    return { workflow_json::real(r, "x"), workflow_json::real(r, "y"), workflow_json::real(r, "zoom") };
}

json::Object WorkflowViewport::toJson() const
{
    return json::Object { { "x", x }, { "y", y }, { "zoom", zoom } };
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const json::Object& o)
{
    return readFilter(o, nullptr);
}

json::Object WorkflowConditionFilter::toJson() const
{
    return json::Object { { "field", json::fromQString(field) }, { "value", json::fromQString(value) },
        { "operator", json::fromQString(op) } };
}

WorkflowNode WorkflowNode::fromJson(const json::Object& o)
{
    return readNode(o, nullptr);
}

json::Object WorkflowNode::toJson() const
{
    json::Array filters;
    for (const auto& f : conditionFilters)
        filters.push_back(f.toJson());
    json::Object o;
    // Room for every key at once: the object is not rehashed as it grows.
    o.reserve(21);
    o["id"] = json::fromQString(id);
    o["node_type"] = json::fromQString(nodeType);
    o["label"] = json::fromQString(label);
    o["description"] = workflow_json::optTextJson(description);
    o["pos_x"] = posX;
    o["pos_y"] = posY;
    o["trigger_model"] = workflow_json::optTextJson(triggerModel);
    o["trigger_event"] = workflow_json::optTextJson(triggerEvent);
    o["condition_logic"] = json::fromQString(conditionLogic);
    o["condition_filters"] = std::move(filters);
    o["delay_amount"] = workflow_json::optIntegerJson(delayAmount);
    o["delay_unit"] = workflow_json::optTextJson(delayUnit);
    o["delay_type"] = json::fromQString(delayType);
    o["action_type"] = workflow_json::optTextJson(actionType);
    o["action_config"] = actionConfig;
    o["linkedin_invite_to"] = workflow_json::optTextJson(linkedinInviteTo);
    o["linkedin_invite_note"] = workflow_json::optTextJson(linkedinInviteNote);
    o["linkedin_message_to"] = workflow_json::optTextJson(linkedinMessageTo);
    o["linkedin_message_text"] = workflow_json::optTextJson(linkedinMessageText);
    o["webhook_url"] = workflow_json::optTextJson(webhookUrl);
    o["webhook_method"] = json::fromQString(webhookMethod);
    return o;
}

WorkflowEdge WorkflowEdge::fromJson(const json::Object& o)
{
    return readEdge(o, nullptr);
}

json::Object WorkflowEdge::toJson() const
{
    return json::Object { { "id", json::fromQString(id) }, { "source_id", json::fromQString(sourceId) },
        { "target_id", json::fromQString(targetId) }, { "label", json::fromQString(label) },
        { "edge_order", edgeOrder } };
}

std::optional<WorkflowDetailModel> WorkflowDetailModel::fromJson(const json::Object& o, QString* error)
{
    const auto r = workflow_json::reader(o, detailKeys());
    json::TextPool pool;
    WorkflowDetailModel m;
    if (const json::Value* active = r.get("send_window_active"); active && !active->is_null()) {
        if (!active->is_bool()) {
            if (error)
                *error = QStringLiteral("send_window_active is not a boolean");
            return std::nullopt;
        }
        m.sendWindowActive = active->get_bool();
    }
    m.id = workflow_json::text(r, "id");
    m.name = workflow_json::text(r, "name");
    m.description = workflow_json::text(r, "description");
    m.status = workflow_json::text(r, "status");
    if (const json::Value* v = r.get("viewport"); v && v->is_object())
        m.viewport = WorkflowViewport::fromJson(v->get_object());
    m.nodes = workflow_json::records<WorkflowNode>(
        r, "nodes", [&pool](const json::Object& n) { return readNode(n, &pool); });
    m.edges = workflow_json::records<WorkflowEdge>(
        r, "edges", [&pool](const json::Object& e) { return readEdge(e, &pool); });
    m.runCount = workflow_json::integer(r, "run_count");
    m.sendWindowStart = workflow_json::optText(r, "send_window_start");
    m.sendWindowEnd = workflow_json::optText(r, "send_window_end");
    m.sendWindowTimezone = workflow_json::optText(r, "send_window_timezone");
    m.randomDelayMin = workflow_json::optInteger(r, "random_delay_min");
    m.randomDelayMax = workflow_json::optInteger(r, "random_delay_max");
    m.updatedAt = workflow_json::date(r, "updated_at");
    return m;
}

std::optional<WorkflowDetailModel> WorkflowDetailModel::read(QByteArrayView body, QString* error)
{
    // What the record keeps as sent (a node's action settings) is copied
    // out: the answer is parsed into the call's arena.
    std::optional<WorkflowDetailModel> detail;
    json::readTransientObject(
        body, [&](const json::Object& o) { detail = fromJson(o, error); }, error);
    return detail;
}

json::Object WorkflowDetailModel::toJson() const
{
    json::Array nodeArray;
    for (const auto& n : nodes)
        nodeArray.push_back(n.toJson());
    json::Array edgeArray;
    for (const auto& e : edges)
        edgeArray.push_back(e.toJson());
    json::Object o;
    o.reserve(14);
    o["id"] = json::fromQString(id);
    o["name"] = json::fromQString(name);
    o["description"] = json::fromQString(description);
    o["status"] = json::fromQString(status);
    o["viewport"] = viewport.toJson();
    o["nodes"] = std::move(nodeArray);
    o["edges"] = std::move(edgeArray);
    o["run_count"] = runCount;
    o["send_window_active"] = sendWindowActive ? json::Value(*sendWindowActive) : json::Value(nullptr);
    o["send_window_start"] = workflow_json::optTextJson(sendWindowStart);
    o["send_window_end"] = workflow_json::optTextJson(sendWindowEnd);
    o["send_window_timezone"] = workflow_json::optTextJson(sendWindowTimezone);
    o["random_delay_min"] = workflow_json::optIntegerJson(randomDelayMin);
    o["random_delay_max"] = workflow_json::optIntegerJson(randomDelayMax);
    return o;
}
