/*
 * Reads a workflow's definition from a parsed object or raw bytes into plain records, and writes
 * those records back as JSON text. Both ways in meet in `readDetail`, which hands one text pool
 * down to the node and edge readers; raw bytes also bring a keeper, so that node settings can stay
 * in the parse arena. On the way out each record's `write` puts its own object into one shared
 * writer, the definition calling its viewport, nodes and edges in turn. `toJson` and `toJsonText`
 * both go through `write`, so a change to a key there reaches the tree and the text alike.
 */
#include "models/workflow/workflow_detail_model.h"

#include "models/workflow/workflow_json.h"

#include <boost/json/parse.hpp>

namespace {

// Each record read in one pass over its members; the texts that repeat from
// node to node (types, logic, methods, filter fields) shared through the
// definition's pool.
const json::KeyTable& viewportKeys()
{
    // Built on the first call and kept for the life of the program, like the tables below, so a
    // definition with many nodes does not rebuild it for each record.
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
    // The reader is built for the keys of this table, so a key newly asked for in `readNode` has
    // to be added here too.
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
    // The braces fill the members by position. All three are QString, so reordering the struct
    // would swap the texts without a compile error.
    return { workflow_json::text(r, "field", pool), workflow_json::text(r, "operator", pool),
        workflow_json::text(r, "value", pool) };
}

// `keeper`: what holds the arena `o` lies in, for a node that keeps its
// settings where they were parsed; without one they are copied out.
WorkflowNode readNode(const json::Object& o, json::TextPool* pool, const json::Keeper* keeper)
{
    const auto r = workflow_json::reader(o, nodeKeys());
    WorkflowNode n;
    n.id = workflow_json::text(r, "id");
    n.nodeType = workflow_json::text(r, "node_type", pool);
    workflow_json::readFields(
        r, { { "label", n.label }, { "description", n.description }, { "pos_x", n.posX }, { "pos_y", n.posY } });
    n.triggerModel = workflow_json::optText(r, "trigger_model", pool);
    n.triggerEvent = workflow_json::optText(r, "trigger_event", pool);
    n.conditionLogic = workflow_json::text(r, "condition_logic", pool);
    // Elements that are no objects are dropped: a list of one filter object and the number 5 gives
    // one filter. A missing key gives an empty list.
    n.conditionFilters = workflow_json::records<WorkflowConditionFilter>(
        r, "condition_filters", [pool](const json::Object& f) { return readFilter(f, pool); });
    n.delayAmount = workflow_json::optInteger(r, "delay_amount");
    n.delayUnit = workflow_json::optText(r, "delay_unit", pool);
    n.delayType = workflow_json::text(r, "delay_type", pool);
    n.actionType = workflow_json::optText(r, "action_type", pool);
    // Only an object is taken; a null, a list or a text leaves `actionConfig` as constructed. The
    // copying branch names the default storage, so the copy does not depend on the storage `o` was
    // parsed into.
    if (const json::Value* c = r.get("action_config"); c && c->is_object())
        n.actionConfig = keeper ? json::SharedObject(*keeper, c->get_object())
                                : json::SharedObject(json::Object(c->get_object(), boost::json::storage_ptr()));
    workflow_json::readFields(r,
        { { "linkedin_invite_to", n.linkedinInviteTo }, { "linkedin_invite_note", n.linkedinInviteNote },
            { "linkedin_message_to", n.linkedinMessageTo }, { "linkedin_message_text", n.linkedinMessageText },
            { "webhook_url", n.webhookUrl } });
    n.webhookMethod = workflow_json::text(r, "webhook_method", pool);
    return n;
}

WorkflowEdge readEdge(const json::Object& o, json::TextPool* pool)
{
    const auto r = workflow_json::reader(o, edgeKeys());
    // Filled by position again, with four QStrings in a row: exchanging `sourceId` and `targetId`
    // in the struct would turn every edge round unnoticed.
    return { workflow_json::text(r, "id"), workflow_json::text(r, "source_id"), workflow_json::text(r, "target_id"),
        workflow_json::text(r, "label", pool), workflow_json::integer(r, "edge_order") };
}

// A record's text as a tree in `storage`.
template <class T> json::Object treeOf(const T& record, const boost::json::storage_ptr& storage)
{
    // Parsing what `write` emits keeps tree and text from drifting apart, at the cost of a write
    // and a parse per call. `T` needs a `write` that emits exactly one object.
    json::Writer w;
    record.write(w);
    const QByteArray text = w.take();
    json::Value v = boost::json::parse(boost::json::string_view(text.constData(), std::size_t(text.size())), storage);
    // `get_object` requires that the value is an object, which holds because each `write` here
    // opens with `beginObject`. The move takes the storage along, so the result still lives in
    // `storage`; a memory resource passed as a plain pointer must outlive it.
    return std::move(v.get_object());
}

// Declared ahead for `WorkflowDetailModel::fromJson`. The unnamed namespace reopened further down
// is the same one, so this names the function defined there.
std::optional<WorkflowDetailModel> readDetail(const json::Object& o, const json::Keeper* keeper, QString* error);

} // namespace

WorkflowViewport WorkflowViewport::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o, viewportKeys());
    // A number that is missing or does not parse is read as 0, the zoom included: an object with
    // only x = 5 gives x 5, y 0, zoom 0.
    return { workflow_json::real(r, "x"), workflow_json::real(r, "y"), workflow_json::real(r, "zoom") };
}

json::Object WorkflowViewport::toJson(boost::json::storage_ptr storage) const
{
    return treeOf(*this, storage);
}

void WorkflowViewport::write(json::Writer& w) const
{
    w.beginObject();
    w.key("x").number(x);
    w.key("y").number(y);
    w.key("zoom").number(zoom);
    w.endObject();
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const json::Object& o)
{
    // A single filter has no neighbours to share texts with, hence no pool.
    return readFilter(o, nullptr);
}

json::Object WorkflowConditionFilter::toJson(boost::json::storage_ptr storage) const
{
    return treeOf(*this, storage);
}

void WorkflowConditionFilter::write(json::Writer& w) const
{
    w.beginObject();
    w.key("field").text(field);
    w.key("value").text(value);
    w.key("operator").text(op);
    w.endObject();
}

WorkflowNode WorkflowNode::fromJson(const json::Object& o)
{
    // Without a keeper the settings are copied, so the node does not depend on how long `o` lives.
    return readNode(o, nullptr, nullptr);
}

json::Object WorkflowNode::toJson(boost::json::storage_ptr storage) const
{
    return treeOf(*this, storage);
}

void WorkflowNode::write(json::Writer& w) const
{
    w.beginObject();
    w.key("id").text(id);
    w.key("node_type").text(nodeType);
    w.key("label").text(label);
    w.key("description").optText(description);
    w.key("pos_x").number(posX);
    w.key("pos_y").number(posY);
    w.key("trigger_model").optText(triggerModel);
    w.key("trigger_event").optText(triggerEvent);
    w.key("condition_logic").text(conditionLogic);
    w.key("condition_filters").beginArray();
    for (const auto& f : conditionFilters)
        f.write(w);
    w.endArray();
    w.key("delay_amount").optInteger(delayAmount);
    w.key("delay_unit").optText(delayUnit);
    w.key("delay_type").text(delayType);
    w.key("action_type").optText(actionType);
    // The settings go out as the object held, with no key of theirs interpreted here.
    w.key("action_config").object(actionConfig.get());
    w.key("linkedin_invite_to").optText(linkedinInviteTo);
    w.key("linkedin_invite_note").optText(linkedinInviteNote);
    w.key("linkedin_message_to").optText(linkedinMessageTo);
    w.key("linkedin_message_text").optText(linkedinMessageText);
    w.key("webhook_url").optText(webhookUrl);
    w.key("webhook_method").text(webhookMethod);
    w.endObject();
}

WorkflowEdge WorkflowEdge::fromJson(const json::Object& o)
{
    return readEdge(o, nullptr);
}

json::Object WorkflowEdge::toJson(boost::json::storage_ptr storage) const
{
    return treeOf(*this, storage);
}

void WorkflowEdge::write(json::Writer& w) const
{
    w.beginObject();
    w.key("id").text(id);
    w.key("source_id").text(sourceId);
    w.key("target_id").text(targetId);
    w.key("label").text(label);
    w.key("edge_order").integer(edgeOrder);
    w.endObject();
}

std::optional<WorkflowDetailModel> WorkflowDetailModel::fromJson(const json::Object& o, QString* error)
{
    return readDetail(o, nullptr, error);
}

namespace {

std::optional<WorkflowDetailModel> readDetail(const json::Object& o, const json::Keeper* keeper, QString* error)
{
    const auto r = workflow_json::reader(o, detailKeys());
    json::TextPool pool;
    WorkflowDetailModel m;
    // Checked before the rest, so a refused definition costs no reading of nodes. A missing key
    // and a null both leave the member empty; 1 or the text "true" is refused, not converted.
    if (const json::Value* active = r.get("send_window_active"); active && !active->is_null()) {
        if (!active->is_bool()) {
            if (error)
                *error = QStringLiteral("send_window_active is not a boolean");
            return std::nullopt;
        }
        m.sendWindowActive = active->get_bool();
    }
    workflow_json::readFields(
        r, { { "id", m.id }, { "name", m.name }, { "description", m.description }, { "status", m.status } });
    // The struct's own defaults (0, 0, zoom 1) stay only when the key is missing or holds no
    // object.
    if (const json::Value* v = r.get("viewport"); v && v->is_object())
        m.viewport = WorkflowViewport::fromJson(v->get_object());
    m.nodes = workflow_json::records<WorkflowNode>(
        r, "nodes", [&pool, keeper](const json::Object& n) { return readNode(n, &pool, keeper); });
    // The ids at an edge's ends are not compared with the nodes just read, so an edge can name an
    // id that no node in the list has.
    m.edges = workflow_json::records<WorkflowEdge>(
        r, "edges", [&pool](const json::Object& e) { return readEdge(e, &pool); });
    workflow_json::readFields(r,
        { { "run_count", m.runCount }, { "send_window_start", m.sendWindowStart },
            { "send_window_end", m.sendWindowEnd }, { "send_window_timezone", m.sendWindowTimezone },
            { "random_delay_min", m.randomDelayMin }, { "random_delay_max", m.randomDelayMax },
            { "updated_at", m.updatedAt } });
    return m;
}

} // namespace

std::optional<WorkflowDetailModel> WorkflowDetailModel::read(QByteArrayView body, QString* error)
{
    // The nodes keep their settings where they were parsed: the arena goes
    // with the last of them.
    std::optional<WorkflowDetailModel> detail;
    // The outcome travels through `detail`, which stays empty unless the callback fills it;
    // `error` is passed on as well, for a body that does not parse.
    json::readSharedValue(
        body,
        [&](const json::Value& v, const json::Keeper& keeper) {
            if (v.is_object())
                detail = readDetail(v.get_object(), &keeper, error);
            else if (error)
                *error = QStringLiteral("expected a JSON object");
        },
        error);
    return detail;
}

json::Object WorkflowDetailModel::toJson(boost::json::storage_ptr storage) const
{
    return treeOf(*this, storage);
}

void WorkflowDetailModel::write(json::Writer& w) const
{
    w.beginObject();
    w.key("id").text(id);
    w.key("name").text(name);
    w.key("description").text(description);
    w.key("status").text(status);
    // The object that `viewport.write` emits is this key's value, so nothing may be written
    // between the two calls.
    w.key("viewport");
    viewport.write(w);
    w.key("nodes").beginArray();
    for (const auto& n : nodes)
        n.write(w);
    w.endArray();
    w.key("edges").beginArray();
    for (const auto& e : edges)
        e.write(w);
    w.endArray();
    w.key("run_count").integer(runCount);
    w.key("send_window_active");
    // Tests whether a value is present, not the flag itself: a stored false is written as false,
    // and null stands only for none.
    if (sendWindowActive)
        w.boolean(*sendWindowActive);
    else
        w.null();
    w.key("send_window_start").optText(sendWindowStart);
    w.key("send_window_end").optText(sendWindowEnd);
    w.key("send_window_timezone").optText(sendWindowTimezone);
    w.key("random_delay_min").optInteger(randomDelayMin);
    // The last key written: `updatedAt` is read but has no key here, so a definition read back
    // from this text has no update time.
    w.key("random_delay_max").optInteger(randomDelayMax);
    w.endObject();
}

QByteArray WorkflowDetailModel::toJsonText() const
{
    // No tree is built on this path, which makes it the cheaper one when only the bytes are
    // needed.
    json::Writer w;
    write(w);
    return w.take();
}
