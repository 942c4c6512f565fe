#include "models/workflow/workflow_list_model.h"

#include "core/list_state.h"
#include "models/workflow/workflow_json.h"
#include "utils/log.h"

#include <algorithm>
#include <cmath>

namespace {

const json::KeyTable& workflowRowKeys()
{
    static const json::KeyTable keys { "id", "name", "description", "status", "updated_at", "created_by_name",
        "node_count", "run_count", "success_rate" };
    return keys;
}

// One row; the texts that repeat down a page (the status, who made it)
// from `pool`.
WorkflowListModel readWorkflowRow(const json::Object& o, json::TextPool* pool)
{
    const json::Reader r(o, workflowRowKeys(), json::Rule::Convert);
    WorkflowListModel m;
    workflow_json::readFields(r, { { "id", m.id }, { "name", m.name }, { "description", m.description } });
    m.status = r.looseText("status", pool).value_or(QString());
    m.updatedAt = workflow_json::date(r, "updated_at");
    m.createdByName = r.looseText("created_by_name", pool).value_or(QString());
    m.nodeCount = workflow_json::count(r, "node_count");
    m.runCount = workflow_json::count(r, "run_count");
    m.successRate = workflow_json::optReal(r, "success_rate");
    return m;
}

} // namespace

WorkflowListModel WorkflowListModel::fromJson(const json::Object& o)
{
    return readWorkflowRow(o, nullptr);
}

WorkflowListModel WorkflowListModel::copyWith(const QString& newStatus) const
{
    WorkflowListModel m = *this;
    m.status = newStatus;
    return m;
}

QString WorkflowListModel::countText(const std::optional<qint64>& count)
{
    return count ? QString::number(*count) : QStringLiteral("\u2014");
}

QString WorkflowListModel::rateText() const
{
    if (!runCount || *runCount <= 0 || !successRate || !std::isfinite(*successRate))
        return {};
    const double rate = std::clamp(*successRate, 0.0, 100.0);
    return QString::number(qRound(rate)) + QLatin1Char('%');
}

namespace {

// The page of a parsed answer, as readPage reads it.
std::optional<PagedResponse<WorkflowListModel>> workflowListPage(const json::Value* value, int pageSize, QString* error)
{
    const json::Array* rows = nullptr;
    PagedResponse<WorkflowListModel> page;
    const bool bare = value->is_array();
    if (bare) {
        rows = &value->get_array();
    } else if (value->is_object()) {
        const json::Reader r(value->get_object(), json::Rule::Convert);
        if (const json::Value* results = r.get("results"); results && !results->is_null()) {
            if (!results->is_array()) {
                if (error)
                    *error = QStringLiteral("results is not a list");
                return std::nullopt;
            }
            rows = &results->get_array();
        }
        page.next = r.looseText("next").value_or(QString());
        page.count = workflow_json::integer(r, "count");
    } else {
        if (error)
            *error = QStringLiteral("the answer is neither a list nor an object");
        return std::nullopt;
    }
    if (rows) {
        json::TextPool pool;
        page.results.reserve(qsizetype(rows->size()));
        for (const json::Value& row : *rows) {
            if (!row.is_object()) {
                if (error)
                    *error = QStringLiteral("a row is not an object");
                return std::nullopt;
            }
            WorkflowListModel m = readWorkflowRow(row.get_object(), &pool);
            // A workflow without its id cannot be opened or acted on: it is
            // left out, never shown as "Untitled".
            if (m.id.trimmed().isEmpty()) {
                qCDebug(lcApp).noquote() << "Workflow list: a row without an id was left out";
                continue;
            }
            page.results.append(std::move(m));
        }
        if (!rows->empty() && page.results.isEmpty()) {
            if (error)
                *error = QStringLiteral("no workflow of the answer could be read");
            return std::nullopt;
        }
    }
    if (bare) {
        page.count = page.results.size();
        // A full page of a bare list may have a next one; the marker stands
        // for the link such an answer does not carry.
        if (core::fullPage(page.results.size(), pageSize))
            page.next = QStringLiteral("#more");
    }
    return page;
}

} // namespace

std::optional<PagedResponse<WorkflowListModel>> WorkflowListModel::readPage(
    const QByteArray& body, int pageSize, QString* error)
{
    // A row keeps texts and numbers only: the answer is parsed into the
    // call's arena.
    std::optional<PagedResponse<WorkflowListModel>> page;
    json::readTransientValue(
        body, [&](const json::Value& value) { page = workflowListPage(&value, pageSize, error); }, error);
    return page;
}
