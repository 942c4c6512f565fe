#include "models/workflow/workflow_detail_model.h"

#include "models/workflow/workflow_json.h"

WorkflowViewport WorkflowViewport::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::real(r, "x"), workflow_json::real(r, "y"), workflow_json::real(r, "zoom") };
}

json::Object WorkflowViewport::toJson() const
{
    return json::Object { { "x", x }, { "y", y }, { "zoom", zoom } };
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "field"), workflow_json::text(r, "operator"), workflow_json::text(r, "value") };
}

json::Object WorkflowConditionFilter::toJson() const
{
    return json::Object { { "field", json::fromQString(field) }, { "value", json::fromQString(value) },
        { "operator", json::fromQString(op) } };
}

WorkflowNode WorkflowNode::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    WorkflowNode n;
    n.id = workflow_json::text(r, "id");
    n.nodeType = workflow_json::text(r, "node_type");
    n.label = workflow_json::text(r, "label");
    n.description = workflow_json::optText(r, "description");
    n.posX = workflow_json::real(r, "pos_x");
    n.posY = workflow_json::real(r, "pos_y");
    n.triggerModel = workflow_json::optText(r, "trigger_model");
    n.triggerEvent = workflow_json::optText(r, "trigger_event");
    n.conditionLogic = workflow_json::text(r, "condition_logic");
    n.conditionFilters = workflow_json::records<WorkflowConditionFilter>(r, "condition_filters");
    n.delayAmount = workflow_json::optInteger(r, "delay_amount");
    n.delayUnit = workflow_json::optText(r, "delay_unit");
    n.delayType = workflow_json::text(r, "delay_type");
    n.actionType = workflow_json::optText(r, "action_type");
    if (const json::Value* c = r.get("action_config"); c && c->is_object())
        n.actionConfig = c->get_object();
    n.linkedinInviteTo = workflow_json::optText(r, "linkedin_invite_to");
    n.linkedinInviteNote = workflow_json::optText(r, "linkedin_invite_note");
    n.linkedinMessageTo = workflow_json::optText(r, "linkedin_message_to");
    n.linkedinMessageText = workflow_json::optText(r, "linkedin_message_text");
    n.webhookUrl = workflow_json::optText(r, "webhook_url");
    n.webhookMethod = workflow_json::text(r, "webhook_method");
    return n;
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
    const auto r = workflow_json::reader(o);
    return { workflow_json::text(r, "id"), workflow_json::text(r, "source_id"), workflow_json::text(r, "target_id"),
        workflow_json::text(r, "label"), workflow_json::integer(r, "edge_order") };
}

json::Object WorkflowEdge::toJson() const
{
    return json::Object { { "id", json::fromQString(id) }, { "source_id", json::fromQString(sourceId) },
        { "target_id", json::fromQString(targetId) }, { "label", json::fromQString(label) },
        { "edge_order", edgeOrder } };
}

std::optional<WorkflowDetailModel> WorkflowDetailModel::fromJson(const json::Object& o, QString* error)
{
    const auto r = workflow_json::reader(o);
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
    m.nodes = workflow_json::records<WorkflowNode>(r, "nodes");
    m.edges = workflow_json::records<WorkflowEdge>(r, "edges");
    m.runCount = workflow_json::integer(r, "run_count");
    m.sendWindowStart = workflow_json::optText(r, "send_window_start");
    m.sendWindowEnd = workflow_json::optText(r, "send_window_end");
    m.sendWindowTimezone = workflow_json::optText(r, "send_window_timezone");
    m.randomDelayMin = workflow_json::optInteger(r, "random_delay_min");
    m.randomDelayMax = workflow_json::optInteger(r, "random_delay_max");
    m.updatedAt = workflow_json::date(r, "updated_at");
    return m;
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
