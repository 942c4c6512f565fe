#include "models/workflow/workflow_detail_model.h"

#include "models/workflow/workflow_json.h"

using namespace workflow_json;

WorkflowViewport WorkflowViewport::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { real(r, "x"), real(r, "y"), real(r, "zoom") };
}

json::Object WorkflowViewport::toJson() const
{
    return json::Object { { "x", x }, { "y", y }, { "zoom", zoom } };
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "field"), text(r, "operator"), text(r, "value") };
}

json::Object WorkflowConditionFilter::toJson() const
{
    return json::Object { { "field", json::fromQString(field) }, { "value", json::fromQString(value) },
        { "operator", json::fromQString(op) } };
}

WorkflowNode WorkflowNode::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    WorkflowNode n;
    n.id = text(r, "id");
    n.nodeType = text(r, "node_type");
    n.label = text(r, "label");
    n.description = optText(r, "description");
    n.posX = real(r, "pos_x");
    n.posY = real(r, "pos_y");
    n.triggerModel = optText(r, "trigger_model");
    n.triggerEvent = optText(r, "trigger_event");
    n.conditionLogic = text(r, "condition_logic");
    n.conditionFilters = records<WorkflowConditionFilter>(r, "condition_filters");
    n.delayAmount = optInteger(r, "delay_amount");
    n.delayUnit = optText(r, "delay_unit");
    n.delayType = text(r, "delay_type");
    n.actionType = optText(r, "action_type");
    if (const json::Value* c = r.get("action_config"); c && c->is_object())
        n.actionConfig = c->get_object();
    n.linkedinInviteTo = optText(r, "linkedin_invite_to");
    n.linkedinInviteNote = optText(r, "linkedin_invite_note");
    n.linkedinMessageTo = optText(r, "linkedin_message_to");
    n.linkedinMessageText = optText(r, "linkedin_message_text");
    n.webhookUrl = optText(r, "webhook_url");
    n.webhookMethod = text(r, "webhook_method");
    return n;
}

json::Object WorkflowNode::toJson() const
{
    json::Array filters;
    for (const auto& f : conditionFilters)
        filters.push_back(f.toJson());
    json::Object o;
    o["id"] = json::fromQString(id);
    o["node_type"] = json::fromQString(nodeType);
    o["label"] = json::fromQString(label);
    o["description"] = optTextJson(description);
    o["pos_x"] = posX;
    o["pos_y"] = posY;
    o["trigger_model"] = optTextJson(triggerModel);
    o["trigger_event"] = optTextJson(triggerEvent);
    o["condition_logic"] = json::fromQString(conditionLogic);
    o["condition_filters"] = std::move(filters);
    o["delay_amount"] = optIntegerJson(delayAmount);
    o["delay_unit"] = optTextJson(delayUnit);
    o["delay_type"] = json::fromQString(delayType);
    o["action_type"] = optTextJson(actionType);
    o["action_config"] = actionConfig;
    o["linkedin_invite_to"] = optTextJson(linkedinInviteTo);
    o["linkedin_invite_note"] = optTextJson(linkedinInviteNote);
    o["linkedin_message_to"] = optTextJson(linkedinMessageTo);
    o["linkedin_message_text"] = optTextJson(linkedinMessageText);
    o["webhook_url"] = optTextJson(webhookUrl);
    o["webhook_method"] = json::fromQString(webhookMethod);
    return o;
}

WorkflowEdge WorkflowEdge::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    return { text(r, "id"), text(r, "source_id"), text(r, "target_id"), text(r, "label"), integer(r, "edge_order") };
}

json::Object WorkflowEdge::toJson() const
{
    return json::Object { { "id", json::fromQString(id) }, { "source_id", json::fromQString(sourceId) },
        { "target_id", json::fromQString(targetId) }, { "label", json::fromQString(label) },
        { "edge_order", edgeOrder } };
}

std::optional<WorkflowDetailModel> WorkflowDetailModel::fromJson(const json::Object& o, QString* error)
{
    const auto r = reader(o);
    WorkflowDetailModel m;
    if (const json::Value* active = r.get("send_window_active"); active && !active->is_null()) {
        if (!active->is_bool()) {
            if (error)
                *error = QStringLiteral("send_window_active is not a boolean");
            return std::nullopt;
        }
        m.sendWindowActive = active->get_bool();
    }
    m.id = text(r, "id");
    m.name = text(r, "name");
    m.description = text(r, "description");
    m.status = text(r, "status");
    if (const json::Value* v = r.get("viewport"); v && v->is_object())
        m.viewport = WorkflowViewport::fromJson(v->get_object());
    m.nodes = records<WorkflowNode>(r, "nodes");
    m.edges = records<WorkflowEdge>(r, "edges");
    m.runCount = integer(r, "run_count");
    m.sendWindowStart = optText(r, "send_window_start");
    m.sendWindowEnd = optText(r, "send_window_end");
    m.sendWindowTimezone = optText(r, "send_window_timezone");
    m.randomDelayMin = optInteger(r, "random_delay_min");
    m.randomDelayMax = optInteger(r, "random_delay_max");
    m.updatedAt = date(r, "updated_at");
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
    o["id"] = json::fromQString(id);
    o["name"] = json::fromQString(name);
    o["description"] = json::fromQString(description);
    o["status"] = json::fromQString(status);
    o["viewport"] = viewport.toJson();
    o["nodes"] = std::move(nodeArray);
    o["edges"] = std::move(edgeArray);
    o["run_count"] = runCount;
    o["send_window_active"] = sendWindowActive ? json::Value(*sendWindowActive) : json::Value(nullptr);
    o["send_window_start"] = optTextJson(sendWindowStart);
    o["send_window_end"] = optTextJson(sendWindowEnd);
    o["send_window_timezone"] = optTextJson(sendWindowTimezone);
    o["random_delay_min"] = optIntegerJson(randomDelayMin);
    o["random_delay_max"] = optIntegerJson(randomDelayMax);
    return o;
}
