#include "models/workflow/workflow_chat_models.h"

#include "models/paged_response.h"
#include "models/record_rows.h"
#include "models/workflow/workflow_json.h"

namespace {

std::optional<QString> trimmedText(const json::Reader& r, std::string_view key)
{
    const auto v = r.looseText(key);
    if (!v)
        return std::nullopt;
    const QString t = v->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

QString dayText(const std::optional<QDateTime>& at)
{
    return at ? at->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

WorkflowChatModel WorkflowChatModel::fromJson(const json::Object& o)
{
    const json::Reader r = workflow_json::reader(o);
    WorkflowChatModel m;
    m.id = workflow_json::text(r, "id");
    m.title = workflow_json::text(r, "title");
    m.lastMessage = trimmedText(r, "last_message");
    m.createdOn = workflow_json::date(r, "created_on");
    m.updatedAt = workflow_json::date(r, "updated_at");
    return m;
}

QString WorkflowChatModel::formattedCreatedAt() const
{
    return dayText(createdOn);
}

QString WorkflowChatModel::formattedUpdatedAt() const
{
    return dayText(updatedAt);
}

WorkflowChatMessageModel WorkflowChatMessageModel::fromJson(const json::Object& o)
{
    const json::Reader r = workflow_json::reader(o);
    WorkflowChatMessageModel m;
    workflow_json::readFields(r, { { "id", m.id }, { "role", m.role }, { "content", m.content } });
    m.workflowId = trimmedText(r, "workflow_id");
    m.workflowName = trimmedText(r, "workflow_name");
    m.createdOn = workflow_json::date(r, "created_on");
    return m;
}

std::optional<WorkflowChatDetailModel> WorkflowChatDetailModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r = workflow_json::reader(o);
    WorkflowChatDetailModel m;
    workflow_json::readFields(r, { { "id", m.id }, { "title", m.title }, { "created_by_name", m.createdByName } });
    m.lastWorkflowId = trimmedText(r, "last_workflow_id");
    m.lastWorkflowName = trimmedText(r, "last_workflow_name");
    m.createdOn = workflow_json::date(r, "created_on");
    m.updatedAt = workflow_json::date(r, "updated_at");
    if (const json::Value* messages = r.get("messages"); messages && !messages->is_null()) {
        if (!messages->is_array()) {
            if (error)
                *error = QStringLiteral("messages is not a list");
            return std::nullopt;
        }
        for (const json::Value& item : messages->get_array()) {
            if (!item.is_object()) {
                if (error)
                    *error = QStringLiteral("a message is not an object");
                return std::nullopt;
            }
            m.messages << WorkflowChatMessageModel::fromJson(item.get_object());
        }
    }
    return m;
}

std::optional<QList<WorkflowChatModel>> workflow_chat::readList(
    const QByteArray& body, QString* error, qint64* unreadable)
{
    if (unreadable)
        *unreadable = 0;
    const auto o = json::parseObject(body, error);
    if (!o)
        return std::nullopt;
    QList<WorkflowChatModel> rows;
    const json::Value* results = o->if_contains("results");
    if (!results || results->is_null())
        return rows;
    if (!results->is_array()) {
        if (error)
            *error = QStringLiteral("results is not a list");
        return std::nullopt;
    }
    // A chat is opened by its id: one without is no row.
    QString first;
    const qint64 left = record_rows::readKept(
        results->get_array(), "results",
        [](const json::Object& item, QString* why) -> std::optional<WorkflowChatModel> {
            WorkflowChatModel m = WorkflowChatModel::fromJson(item);
            if (m.id.trimmed().isEmpty()) {
                if (why)
                    *why = QStringLiteral("id: missing");
                return std::nullopt;
            }
            return m;
        },
        rows, &first);
    if (left > 0)
        paged::logUnreadable(first);
    if (unreadable)
        *unreadable = left;
    return rows;
}

std::optional<WorkflowChatDetailModel> workflow_chat::readDetail(const QByteArray& body, QString* error)
{
    const auto o = json::parseObject(body, error);
    if (!o)
        return std::nullopt;
    return WorkflowChatDetailModel::fromJson(*o, error);
}
