#include "models/workflow/workflow_list_model.h"

#include "core/list_state.h"
#include "models/workflow/workflow_json.h"
#include "utils/log.h"

#include <algorithm>
#include <cmath>

WorkflowListModel WorkflowListModel::fromJson(const json::Object& o)
{
    const json::Reader r = workflow_json::reader(o);
    WorkflowListModel m;
    m.id = workflow_json::text(r, "id");
    m.name = workflow_json::text(r, "name");
    m.description = workflow_json::text(r, "description");
    m.status = workflow_json::text(r, "status");
    m.updatedAt = workflow_json::date(r, "updated_at");
    m.createdByName = workflow_json::text(r, "created_by_name");
    m.nodeCount = workflow_json::integer(r, "node_count");
    m.runCount = workflow_json::integer(r, "run_count");
    m.successRate = workflow_json::optReal(r, "success_rate");
    return m;
}

WorkflowListModel WorkflowListModel::copyWith(const QString& newStatus) const
{
    WorkflowListModel m = *this;
    m.status = newStatus;
    return m;
}

QString WorkflowListModel::rateText() const
{
    if (runCount <= 0 || !successRate || !std::isfinite(*successRate))
        return {};
    const double rate = std::clamp(*successRate, 0.0, 100.0);
    return QString::number(qRound(rate)) + QLatin1Char('%');
}

std::optional<PagedResponse<WorkflowListModel>> WorkflowListModel::readPage(
    const QByteArray& body, int pageSize, QString* error)
{
    const auto value = json::parse(body, error);
    if (!value)
        return std::nullopt;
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
        page.results.reserve(qsizetype(rows->size()));
        for (const json::Value& row : *rows) {
            if (!row.is_object()) {
                if (error)
                    *error = QStringLiteral("a row is not an object");
                return std::nullopt;
            }
            WorkflowListModel m = fromJson(row.get_object());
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
