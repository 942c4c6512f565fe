#include "models/workflow/workflow_detail_model.h"

#include "models/workflow/workflow_json.h"

#include <boost/json/monotonic_resource.hpp>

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

// A text made straight in `storage`.
json::Value inStorage(const QString& text, const boost::json::storage_ptr& storage)
{
    const QByteArray utf8 = text.toUtf8();
    return json::Value(boost::json::string_view(utf8.constData(), std::size_t(utf8.size())), storage);
}

} // namespace

WorkflowViewport WorkflowViewport::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o, viewportKeys());
    return { workflow_json::real(r, "x"), workflow_json::real(r, "y"), workflow_json::real(r, "zoom") };
}

json::Object WorkflowViewport::toJson(boost::json::storage_ptr storage) const
{
    return json::Object({ { "x", x }, { "y", y }, { "zoom", zoom } }, std::move(storage));
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const json::Object& o)
{
    return readFilter(o, nullptr);
}

json::Object WorkflowConditionFilter::toJson(boost::json::storage_ptr storage) const
{
    json::Object o(storage);
    o.reserve(3);
    o["field"] = inStorage(field, storage);
    o["value"] = inStorage(value, storage);
    o["operator"] = inStorage(op, storage);
    return o;
}

WorkflowNode WorkflowNode::fromJson(const json::Object& o)
{
    return readNode(o, nullptr);
}

json::Object WorkflowNode::toJson(boost::json::storage_ptr storage) const
{
    const auto text = [&storage](const QString& t) { return inStorage(t, storage); };
    const auto optText
        = [&storage](const std::optional<QString>& t) { return t ? inStorage(*t, storage) : json::Value(nullptr); };
    json::Array filters(storage);
    filters.reserve(std::size_t(conditionFilters.size()));
    for (const auto& f : conditionFilters)
        filters.push_back(f.toJson(storage));
    json::Object o(storage);
    // Room for every key at once: the object is not rehashed as it grows.
    o.reserve(21);
    o["id"] = text(id);
    o["node_type"] = text(nodeType);
    o["label"] = text(label);
    o["description"] = optText(description);
    o["pos_x"] = posX;
    o["pos_y"] = posY;
    o["trigger_model"] = optText(triggerModel);
    o["trigger_event"] = optText(triggerEvent);
    o["condition_logic"] = text(conditionLogic);
    o["condition_filters"] = std::move(filters);
    o["delay_amount"] = workflow_json::optIntegerJson(delayAmount);
    o["delay_unit"] = optText(delayUnit);
    o["delay_type"] = text(delayType);
    o["action_type"] = optText(actionType);
    o["action_config"] = json::Object(actionConfig, storage);
    o["linkedin_invite_to"] = optText(linkedinInviteTo);
    o["linkedin_invite_note"] = optText(linkedinInviteNote);
    o["linkedin_message_to"] = optText(linkedinMessageTo);
    o["linkedin_message_text"] = optText(linkedinMessageText);
    o["webhook_url"] = optText(webhookUrl);
    o["webhook_method"] = text(webhookMethod);
    return o;
}

WorkflowEdge WorkflowEdge::fromJson(const json::Object& o)
{
    return readEdge(o, nullptr);
}

json::Object WorkflowEdge::toJson(boost::json::storage_ptr storage) const
{
    json::Object o(storage);
    o.reserve(5);
    o["id"] = inStorage(id, storage);
    o["source_id"] = inStorage(sourceId, storage);
    o["target_id"] = inStorage(targetId, storage);
    o["label"] = inStorage(label, storage);
    o["edge_order"] = edgeOrder;
    return o;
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

json::Object WorkflowDetailModel::toJson(boost::json::storage_ptr storage) const
{
    const auto text = [&storage](const QString& t) { return inStorage(t, storage); };
    const auto optText
        = [&storage](const std::optional<QString>& t) { return t ? inStorage(*t, storage) : json::Value(nullptr); };
    json::Array nodeArray(storage);
    nodeArray.reserve(std::size_t(nodes.size()));
    for (const auto& n : nodes)
        nodeArray.push_back(n.toJson(storage));
    json::Array edgeArray(storage);
    edgeArray.reserve(std::size_t(edges.size()));
    for (const auto& e : edges)
        edgeArray.push_back(e.toJson(storage));
    json::Object o(storage);
    o.reserve(14);
    o["id"] = text(id);
    o["name"] = text(name);
    o["description"] = text(description);
    o["status"] = text(status);
    o["viewport"] = viewport.toJson(storage);
    o["nodes"] = std::move(nodeArray);
    o["edges"] = std::move(edgeArray);
    o["run_count"] = runCount;
    o["send_window_active"] = sendWindowActive ? json::Value(*sendWindowActive) : json::Value(nullptr);
    o["send_window_start"] = optText(sendWindowStart);
    o["send_window_end"] = optText(sendWindowEnd);
    o["send_window_timezone"] = optText(sendWindowTimezone);
    o["random_delay_min"] = workflow_json::optIntegerJson(randomDelayMin);
    o["random_delay_max"] = workflow_json::optIntegerJson(randomDelayMax);
    return o;
}

QByteArray WorkflowDetailModel::toJsonText() const
{
    // The tree is gone once written: it is built in the call's arena.
    boost::json::monotonic_resource arena;
    return json::serialize(toJson(&arena));
}
