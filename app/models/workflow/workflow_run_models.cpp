#include "models/workflow/workflow_run_models.h"

#include "models/workflow/workflow_json.h"

using namespace workflow_json;

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

json::Value untouched(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    return v ? json::detached(*v) : json::Value(nullptr);
}

} // namespace

std::optional<StepLog> StepLog::fromJson(const json::Object& o, QString* error)
{
    const auto r = reader(o);
    StepLog s;
    if (const json::Value* out = r.get("output"); out && !out->is_null()) {
        if (!out->is_object()) {
            setError(error, QStringLiteral("output is not an object"));
            return std::nullopt;
        }
        s.output = out->get_object();
    }
    s.id = optText(r, "id");
    s.nodeLabel = optText(r, "node_label");
    s.nodeType = optText(r, "node_type");
    s.status = optText(r, "status");
    s.error = untouched(r, "error");
    s.startedAt = optText(r, "started_at");
    s.completedAt = optText(r, "completed_at");
    s.resumeAt = optText(r, "resume_at");
    return s;
}

json::Object StepLog::toJson() const
{
    json::Object o;
    o["id"] = optTextJson(id);
    o["node_label"] = optTextJson(nodeLabel);
    o["node_type"] = optTextJson(nodeType);
    o["status"] = optTextJson(status);
    o["output"] = output ? json::Value(*output) : json::Value(nullptr);
    o["error"] = error;
    o["started_at"] = optTextJson(startedAt);
    o["completed_at"] = optTextJson(completedAt);
    o["resume_at"] = optTextJson(resumeAt);
    return o;
}

bool StepLog::outputFlag(std::string_view key) const
{
    if (!output)
        return false;
    const json::Value* v = output->if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

TriggerContactInfo TriggerContactInfo::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    TriggerContactInfo c;
    c.name = optText(r, "name");
    c.email = optText(r, "email");
    c.phone = optText(r, "phone");
    c.mobilePhone = optText(r, "mobile_phone");
    c.company = optText(r, "company");
    if (!c.company)
        c.company = optText(r, "company_name");
    c.profilePicture = optText(r, "profile_picture");
    return c;
}

json::Object TriggerContactInfo::toJson() const
{
    return json::Object { { "name", optTextJson(name) }, { "email", optTextJson(email) },
        { "phone", optTextJson(phone) }, { "mobile_phone", optTextJson(mobilePhone) },
        { "company", optTextJson(company) }, { "profile_picture", optTextJson(profilePicture) } };
}

std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(const json::Object& o, QString* error)
{
    const auto r = reader(o);
    WorkflowDetailsLeadModel m;
    if (const json::Value* d = r.get("duration_sec"); d && !d->is_null()) {
        if (!d->is_number()) {
            setError(error, QStringLiteral("duration_sec is not a number"));
            return std::nullopt;
        }
        m.durationSec = d->to_number<double>();
    }
    if (const json::Value* steps = r.get("step_logs"); steps && !steps->is_null()) {
        if (!steps->is_array()) {
            setError(error, QStringLiteral("step_logs is not a list"));
            return std::nullopt;
        }
        QList<StepLog> logs;
        for (const json::Value& item : steps->get_array()) {
            if (!item.is_object()) {
                setError(error, QStringLiteral("a step log is not an object"));
                return std::nullopt;
            }
            auto step = StepLog::fromJson(item.get_object(), error);
            if (!step)
                return std::nullopt;
            logs << std::move(*step);
        }
        m.stepLogs = std::move(logs);
    }
    if (const json::Value* c = r.get("trigger_contact_info"); c && !c->is_null()) {
        if (!c->is_object()) {
            setError(error, QStringLiteral("trigger_contact_info is not an object"));
            return std::nullopt;
        }
        m.triggerContactInfo = TriggerContactInfo::fromJson(c->get_object());
    }
    m.id = optText(r, "id");
    m.workflow = optText(r, "workflow");
    m.workflowName = optText(r, "workflow_name");
    m.status = optText(r, "status");
    m.triggerModel = optText(r, "trigger_model");
    m.triggerEvent = optText(r, "trigger_event");
    m.triggerId = optText(r, "trigger_id");
    m.startedAt = optText(r, "started_at");
    m.completedAt = optText(r, "completed_at");
    m.error = untouched(r, "error");
    return m;
}

json::Object WorkflowDetailsLeadModel::toJson() const
{
    json::Object o;
    o["id"] = optTextJson(id);
    o["workflow"] = optTextJson(workflow);
    o["workflow_name"] = optTextJson(workflowName);
    o["status"] = optTextJson(status);
    o["trigger_model"] = optTextJson(triggerModel);
    o["trigger_event"] = optTextJson(triggerEvent);
    o["trigger_id"] = optTextJson(triggerId);
    o["started_at"] = optTextJson(startedAt);
    o["completed_at"] = optTextJson(completedAt);
    o["error"] = error;
    o["duration_sec"] = durationSec ? json::Value(*durationSec) : json::Value(nullptr);
    if (stepLogs) {
        json::Array steps;
        for (const auto& s : *stepLogs)
            steps.push_back(s.toJson());
        o["step_logs"] = std::move(steps);
    } else {
        o["step_logs"] = nullptr;
    }
    o["trigger_contact_info"] = triggerContactInfo ? json::Value(triggerContactInfo->toJson()) : json::Value(nullptr);
    return o;
}

QString WorkflowDetailsLeadModel::displayName() const
{
    if (triggerContactInfo && triggerContactInfo->name && !triggerContactInfo->name->isEmpty())
        return *triggerContactInfo->name;
    return workflowName.value_or(QString());
}

QString WorkflowDetailsLeadModel::contactEmail() const
{
    return triggerContactInfo ? triggerContactInfo->email.value_or(QString()) : QString();
}

WorkflowEmailLogModel WorkflowEmailLogModel::fromJson(const json::Object& o)
{
    const auto r = reader(o);
    WorkflowEmailLogModel m;
    m.id = integer(r, "id");
    m.toEmail = text(r, "to_email");
    m.subject = text(r, "subject");
    m.status = text(r, "status");
    m.sentAt = date(r, "sent_at");
    m.scheduledAt = date(r, "scheduled_at");
    const json::Value* opened = r.get("is_opened");
    m.isOpened = opened && opened->is_bool() && opened->get_bool();
    m.nodeDescription = text(r, "node_description");
    return m;
}
