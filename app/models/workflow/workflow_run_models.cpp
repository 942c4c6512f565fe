/*
 * Reads workflow runs, their step logs and e-mail logs from JSON, and writes runs back. The public
 * readers of a run all end in readLeadRun(), which calls readStepLog() for each step and
 * TriggerContactInfo::fromJson() for the contact. The first value of a wrong shape stops the run:
 * the reason goes into the caller's error text and an empty optional travels back up. Two optional
 * pointers steer the reading, a pool for repeated texts and a keeper that lets step outputs stay
 * where they were parsed.
 */
#include "models/workflow/workflow_run_models.h"

#include "models/workflow/workflow_json.h"

namespace {

// Callers may pass null when they do not want the reason; the failure itself is told by the empty
// optional they get.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Keeps a value of whatever JSON type the server sent. A missing key and a key sent as null both
// come out as JSON null, so the two cannot be told apart afterwards.
json::Value untouched(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    return v ? json::detached(*v) : json::Value(nullptr);
}

// The keys of each record in the order the server writes them, and read in
// that order: each is then found at the position after the one before.
const json::KeyTable& stepLogKeys()
{
    // Built on the first call and then shared by the readers of all steps. A field added to
    // readStepLog() belongs here too, at the place where it is read.
    static const json::KeyTable keys { "id", "node_label", "node_type", "status", "output", "error", "started_at",
        "completed_at", "resume_at" };
    return keys;
}

const json::KeyTable& leadRunKeys()
{
    static const json::KeyTable keys { "id", "workflow", "workflow_name", "status", "trigger_model", "trigger_event",
        "trigger_id", "started_at", "completed_at", "error", "duration_sec", "step_logs", "trigger_contact_info" };
    return keys;
}

const json::KeyTable& contactKeys()
{
    // Both spellings of the company are listed, since the second is looked up when the first gives
    // nothing.
    static const json::KeyTable keys { "name", "email", "phone", "mobile_phone", "company", "company_name",
        "profile_picture" };
    return keys;
}

// `keeper`: what holds the arena `o` lies in, for a step that keeps its
// output where it was parsed; without one it is copied out.
std::optional<StepLog> readStepLog(
    const json::Object& o, json::TextPool* pool, const json::Keeper* keeper, QString* error)
{
    const json::Reader r(o, stepLogKeys(), json::Rule::Convert);
    StepLog s;
    s.id = workflow_json::optText(r, "id");
    s.nodeLabel = r.looseText("node_label", pool);
    s.nodeType = r.looseText("node_type", pool);
    s.status = r.looseText("status", pool);
    // A missing or null output is valid and leaves the field empty; only a value of another type,
    // such as a text or a list, fails the step and with it the run.
    if (const json::Value* out = r.get("output"); out && !out->is_null()) {
        if (!out->is_object()) {
            setError(error, QStringLiteral("output is not an object"));
            return std::nullopt;
        }
        // With a keeper the step refers to the object in the parsed body, which saves copying
        // large outputs. Without one nothing would hold that body, so the object is copied, and
        // the default storage pointer puts the copy in ordinary memory instead of the source's
        // arena.
        s.output = keeper ? json::SharedObject(*keeper, out->get_object())
                          : json::SharedObject(json::Object(out->get_object(), boost::json::storage_ptr()));
    }
    s.error = untouched(r, "error");
    workflow_json::readFields(
        r, { { "started_at", s.startedAt }, { "completed_at", s.completedAt }, { "resume_at", s.resumeAt } });
    return s;
}

// Declared ahead because the public readers below call it before its definition, which reopens the
// same unnamed namespace.
std::optional<WorkflowDetailsLeadModel> readLeadRun(
    const json::Object& o, json::TextPool* pool, const json::Keeper* keeper, QString* error);

} // namespace

// With neither pool nor keeper the step owns a copy of its output and may outlive `o`.
std::optional<StepLog> StepLog::fromJson(const json::Object& o, QString* error)
{
    return readStepLog(o, nullptr, nullptr, error);
}

// The set of keys is fixed: an absent output is still written, as null, which readStepLog() takes
// as absent again.
json::Object StepLog::toJson() const
{
    json::Object o { { "id", workflow_json::optTextJson(id) }, { "node_label", workflow_json::optTextJson(nodeLabel) },
        { "node_type", workflow_json::optTextJson(nodeType) }, { "status", workflow_json::optTextJson(status) },
        { "output", output ? json::Value(output->copy()) : json::Value(nullptr) }, { "error", error },
        { "started_at", workflow_json::optTextJson(startedAt) },
        { "completed_at", workflow_json::optTextJson(completedAt) },
        { "resume_at", workflow_json::optTextJson(resumeAt) } };
    return o;
}

// An absent output, an absent key, the number 1 and the text "true" all count as false. The type
// is checked before the value is taken, as get_bool() requires.
bool StepLog::outputFlag(std::string_view key) const
{
    if (!output)
        return false;
    const json::Value* v = output->if_contains(key);
    return v && v->is_bool() && v->get_bool();
}

TriggerContactInfo TriggerContactInfo::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o, contactKeys());
    TriggerContactInfo c;
    workflow_json::readFields(r,
        { { "name", c.name }, { "email", c.email }, { "phone", c.phone }, { "mobile_phone", c.mobilePhone },
            { "company", c.company } });
    // The fallback depends on whether a value is there, not on whether its text is empty. A
    // `company` that was read is never replaced.
    if (!c.company)
        c.company = workflow_json::optText(r, "company_name");
    c.profilePicture = workflow_json::optText(r, "profile_picture");
    return c;
}

// The company goes out under `company` even when it was read from `company_name`, so the source
// key is not preserved by a round trip.
json::Object TriggerContactInfo::toJson() const
{
    return json::Object { { "name", workflow_json::optTextJson(name) }, { "email", workflow_json::optTextJson(email) },
        { "phone", workflow_json::optTextJson(phone) }, { "mobile_phone", workflow_json::optTextJson(mobilePhone) },
        { "company", workflow_json::optTextJson(company) },
        { "profile_picture", workflow_json::optTextJson(profilePicture) } };
}

std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(const json::Object& o, QString* error)
{
    return fromJson(o, nullptr, error);
}

std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(
    const json::Object& o, json::TextPool* pool, QString* error)
{
    return readLeadRun(o, pool, nullptr, error);
}

// `keeper` must hold the arena in which `o` itself lies, because the outputs of the steps will
// point into it.
std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(
    const json::Object& o, json::TextPool* pool, const json::Keeper& keeper, QString* error)
{
    return readLeadRun(o, pool, &keeper, error);
}

namespace {

// Reads the plain fields first and then the three that can fail the run. The model is returned
// only at the end, so a caller never sees a half-read run.
std::optional<WorkflowDetailsLeadModel> readLeadRun(
    const json::Object& o, json::TextPool* pool, const json::Keeper* keeper, QString* error)
{
    const json::Reader r(o, leadRunKeys(), json::Rule::Convert);
    WorkflowDetailsLeadModel m;
    m.id = workflow_json::optText(r, "id");
    m.workflow = r.looseText("workflow", pool);
    m.workflowName = r.looseText("workflow_name", pool);
    m.status = r.looseText("status", pool);
    m.triggerModel = r.looseText("trigger_model", pool);
    m.triggerEvent = r.looseText("trigger_event", pool);
    workflow_json::readFields(
        r, { { "trigger_id", m.triggerId }, { "started_at", m.startedAt }, { "completed_at", m.completedAt } });
    m.error = untouched(r, "error");
    if (const json::Value* d = r.get("duration_sec"); d && !d->is_null()) {
        // to_number() throws on a value that is no number, so the type is tested first. An integer
        // such as 12 is accepted and stored as 12.0, while the text "12" fails the run.
        if (!d->is_number()) {
            setError(error, QStringLiteral("duration_sec is not a number"));
            return std::nullopt;
        }
        m.durationSec = d->to_number<double>();
    }
    // A missing or null list leaves `stepLogs` unset, whereas an empty array gives a list with no
    // steps. toJson() keeps that difference.
    if (const json::Value* steps = r.get("step_logs"); steps && !steps->is_null()) {
        if (!steps->is_array()) {
            setError(error, QStringLiteral("step_logs is not a list"));
            return std::nullopt;
        }
        QList<StepLog> logs;
        logs.reserve(qsizetype(steps->get_array().size()));
        for (const json::Value& item : steps->get_array()) {
            if (!item.is_object()) {
                setError(error, QStringLiteral("a step log is not an object"));
                return std::nullopt;
            }
            auto step = readStepLog(item.get_object(), pool, keeper, error);
            // readStepLog() has already stored the reason, so it is passed on without being
            // overwritten. One bad step discards the whole run, including steps already read.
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
        // Once the value is known to be an object this reading has no failure to report.
        m.triggerContactInfo = TriggerContactInfo::fromJson(c->get_object());
    }
    return m;
}

} // namespace

json::Object WorkflowDetailsLeadModel::toJson() const
{
    json::Object o { { "id", workflow_json::optTextJson(id) }, { "workflow", workflow_json::optTextJson(workflow) },
        { "workflow_name", workflow_json::optTextJson(workflowName) }, { "status", workflow_json::optTextJson(status) },
        { "trigger_model", workflow_json::optTextJson(triggerModel) },
        { "trigger_event", workflow_json::optTextJson(triggerEvent) },
        { "trigger_id", workflow_json::optTextJson(triggerId) },
        { "started_at", workflow_json::optTextJson(startedAt) },
        { "completed_at", workflow_json::optTextJson(completedAt) }, { "error", error },
        { "duration_sec", durationSec ? json::Value(*durationSec) : json::Value(nullptr) } };
    // An unset list is written as null and an empty one as [], the counterpart of how
    // readLeadRun() tells them apart.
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

// A contact whose name is present but empty is treated like one without a name, so the row does
// not appear blank while the workflow has a name.
QString WorkflowDetailsLeadModel::displayName() const
{
    if (triggerContactInfo && triggerContactInfo->name && !triggerContactInfo->name->isEmpty())
        return *triggerContactInfo->name;
    return workflowName.value_or(QString());
}

// Gives an empty text both when there is no contact and when the contact has no address.
QString WorkflowDetailsLeadModel::contactEmail() const
{
    return triggerContactInfo ? triggerContactInfo->email.value_or(QString()) : QString();
}

WorkflowEmailLogModel WorkflowEmailLogModel::fromJson(const json::Object& o)
{
    const auto r = workflow_json::reader(o);
    WorkflowEmailLogModel m;
    workflow_json::readFields(r,
        { { "id", m.id }, { "to_email", m.toEmail }, { "subject", m.subject }, { "status", m.status },
            { "sent_at", m.sentAt }, { "scheduled_at", m.scheduledAt } });
    // The pointer is null when the key is missing, and 1 or "true" is not a boolean; in each of
    // these cases the mail counts as not opened.
    const json::Value* opened = r.get("is_opened");
    m.isOpened = opened && opened->is_bool() && opened->get_bool();
    m.nodeDescription = workflow_json::text(r, "node_description");
    return m;
}
