/*
 * Builds a job record from a JSON object in one pass: the id is checked first by hand, the other
 * keys are read through a strict reader, and the record is handed over together with that reader
 * at the end.
 */
#include "models/linkedin/linkedin_job_model.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

std::optional<LinkedinJobModel> LinkedinJobModel::fromJson(const json::Object& object, QString* error)
{
    static const json::KeyTable keys { "id", "name", "unipile_account_id", "keywords", "job_title", "company",
        "location", "industry", "network_distance", "max_results", "status", "source_type", "results_fetched",
        "error_message", "auto_pipeline", "created_at", "updated_at", "agent" };
    const json::Reader r(object, keys, json::Rule::Strict);
    LinkedinJobModel j;
    // Checked apart from the rest because a job without an id is refused at once, with its own
    // message.
    const json::Value* id = r.get("id");
    if (!id || !id->is_int64()) {
        if (error)
            *error = QStringLiteral("id: an integer is required");
        return std::nullopt;
    }
    j.id = id->get_int64();
    json::readFields(r,
        { { "name", j.name }, { "unipile_account_id", j.unipileAccountId }, { "keywords", j.keywords },
            { "job_title", j.jobTitle }, { "company", j.company }, { "location", j.location },
            { "industry", j.industry }, { "network_distance", j.networkDistance } });
    j.maxResults = r.optInteger("max_results");
    j.status = r.optString("status");
    j.sourceType = r.optString("source_type");
    j.resultsFetched = r.optInteger("results_fetched");
    j.errorMessage = r.optString("error_message");
    // boolean() gives a plain bool, so the key is tested first: an absent one stays none instead
    // of turning into false.
    if (r.has("auto_pipeline"))
        j.autoPipeline = r.boolean("auto_pipeline");
    j.createdAt = r.optString("created_at");
    j.updatedAt = r.optString("updated_at");
    j.agent = r.optInteger("agent");
    // The reads above do not stop at a bad value; the outcome is settled here.
    return record_rows::checked(r, std::move(j), error);
}
