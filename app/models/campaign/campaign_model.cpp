/*
 * Turns campaign answers (a page of campaigns, a page of recipients, a summary) into records, and
 * a campaign back into JSON. Each fromJson sets a reader over one object and takes plain values
 * through text() and whole(), which report no error: what they cannot read becomes empty, or 0
 * where the field is not optional. What fails a record is the shape of a nested part, checked by
 * record_rows and campaignObjectList. One failing row fails its whole page, so a caller gets
 * either the full page or none.
 */
#include "models/campaign/campaign_model.h"
#include "models/record_bytes.h"
#include "models/record_rows.h"

#include <limits>

namespace campaign_json {

// None stands for missing or null only; an empty text is still a value, so list_name "" and
// list_name null stay apart when a campaign is written back.
std::optional<QString> text(const json::Value* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    return json::displayText(*v);
}

// Accepts an integer or the text of one: 42 and "42" both give 42, while "7.5", 7.0, a list and a
// map give none. Callers cannot tell a missing value from an unreadable one.
std::optional<qint64> whole(const json::Value* v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // The bound is compared as unsigned before the cast, since a larger value would turn negative
    // in a qint64: 9223372036854775807 is kept, 9223372036854775808 gives none.
    if (v->is_uint64())
        return v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max())
            ? std::optional<qint64>(qint64(v->get_uint64()))
            : std::nullopt;
    // A real number's text form ("7.0") is no integer.
    if (v->is_double() || v->is_structured())
        return std::nullopt;
    bool ok = false;
    // toLongLong also clears `ok` on overflow, so digits beyond the qint64 range give none rather
    // than a clipped number.
    const qint64 n = json::displayText(*v).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace campaign_json

namespace {

using campaign_json::text;
using campaign_json::whole;

QString campaignKeyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Present and not null: must be a list of objects, each read by `read`.
template <class T, class Read>
bool campaignObjectList(const json::Reader& r, std::string_view key, QList<T>* out, Read read, QString* error)
{
    const json::Array* list = nullptr;
    if (!record_rows::nestedList(r.get(key), key, &list, error))
        return false;
    // A missing or null list is no failure: `out` is left as it was, an empty list for the pages
    // read here.
    if (!list)
        return true;
    const json::Array& rows = *list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Preset for an element that is no object, for which `read` is not called; a reader that
        // fails puts its own reason here.
        QString rowError = QStringLiteral("expected an object");
        std::optional<T> row;
        if (rows[i].is_object())
            row = read(rows[i].get_object(), &rowError);
        if (!row) {
            // The index counts from 0 and nested reasons are chained: a text as the third row
            // gives "results[2]: expected an object". Rows before it are already in `out`, so a
            // caller must drop its page on false, as the callers below do.
            if (error)
                *error = QStringLiteral("%1[%2]: %3").arg(campaignKeyName(key)).arg(i).arg(rowError);
            return false;
        }
        // A null `out` makes this a check of the shape alone.
        if (out)
            out->append(std::move(*row));
    }
    return true;
}

json::Value campaignOptText(const std::optional<QString>& s)
{
    return s ? json::Value(json::toJsonString(*s)) : json::Value(nullptr);
}

json::Value campaignOptWhole(const std::optional<qint64>& n)
{
    return n ? json::Value(*n) : json::Value(nullptr);
}

// The keys stand in the order Campaign::fromJson asks for them. A key added to that method belongs
// here too, at the matching place. The table is built once, on first use, and shared by all
// campaigns.
const json::KeyTable& campaignKeys()
{
    static const json::KeyTable keys { "id", "campaign_name", "campaign_type", "campaign_status", "source_model_name",
        "list_name", "start_datetime", "start_datetime_gmt", "time_span_start_range", "time_span_end_range",
        "time_span_type", "execution_count", "last_executed_at", "total_recipients", "message_template_info",
        "recipient_stats", "created_on", "updated_at", "description", "end_datetime" };
    return keys;
}

// A list element read for its shape only (an object), nothing kept.
struct CampaignAnyObject {
    static std::optional<CampaignAnyObject> fromJson(const json::Object&, QString*) { return CampaignAnyObject(); }
};

} // namespace

// Always gives a value, so the error parameter goes unnamed: a template with no readable key is
// one with id 0 and empty texts.
std::optional<MessageTemplateInfo> MessageTemplateInfo::fromJson(const json::Object& o, QString*)
{
    const json::Reader r(o);
    MessageTemplateInfo t;
    t.id = whole(r.get("id")).value_or(0);
    t.templateName = text(r.get("template_name")).value_or(QString());
    t.templateType = text(r.get("template_type")).value_or(QString());
    t.templateStatus = text(r.get("template_status")).value_or(QString());
    t.templateSubject = text(r.get("template_subject"));
    t.templateBody = text(r.get("template_body"));
    t.createdOn = text(r.get("created_on"));
    return t;
}

json::Object MessageTemplateInfo::toJson() const
{
    json::Object o { { "id", id }, { "template_name", json::toJsonString(templateName) },
        { "template_type", json::toJsonString(templateType) },
        { "template_status", json::toJsonString(templateStatus) },
        { "template_subject", campaignOptText(templateSubject) }, { "template_body", campaignOptText(templateBody) },
        { "created_on", campaignOptText(createdOn) } };
    return o;
}

// Never fails either; a count that is missing or no integer reads as 0, so toJson writes 0 for it
// and not null.
std::optional<RecipientStats> RecipientStats::fromJson(const json::Object& o, QString*)
{
    const json::Reader r(o);
    RecipientStats s;
    s.pending = whole(r.get("pending")).value_or(0);
    s.scheduled = whole(r.get("scheduled")).value_or(0);
    s.delivered = whole(r.get("delivered")).value_or(0);
    s.failed = whole(r.get("failed")).value_or(0);
    return s;
}

json::Object RecipientStats::toJson() const
{
    json::Object o { { "pending", pending }, { "scheduled", scheduled }, { "delivered", delivered },
        { "failed", failed } };
    return o;
}

// Fails only when message_template_info or recipient_stats has the wrong shape. A missing id does
// not fail the campaign but reads as 0, which a caller that looks campaigns up by id has to
// expect.
std::optional<Campaign> Campaign::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, campaignKeys());
    Campaign c;
    c.id = whole(r.get("id")).value_or(0);
    c.campaignName = text(r.get("campaign_name")).value_or(QString());
    c.campaignType = text(r.get("campaign_type")).value_or(QString());
    c.campaignStatus = text(r.get("campaign_status")).value_or(QString());
    c.sourceModelName = text(r.get("source_model_name")).value_or(QString());
    c.listName = text(r.get("list_name"));
    c.startDatetime = text(r.get("start_datetime"));
    c.startDatetimeGmt = text(r.get("start_datetime_gmt"));
    c.timeSpanStartRange = whole(r.get("time_span_start_range"));
    c.timeSpanEndRange = whole(r.get("time_span_end_range"));
    c.timeSpanType = text(r.get("time_span_type"));
    c.executionCount = whole(r.get("execution_count"));
    c.lastExecutedAt = text(r.get("last_executed_at"));
    c.totalRecipients = whole(r.get("total_recipients"));
    const json::Object* nested = nullptr;
    if (!record_rows::nestedObject(r, "message_template_info", &nested, error))
        return std::nullopt;
    // The call cannot fail here, so an empty messageTemplateInfo means that the answer held none.
    if (nested)
        c.messageTemplateInfo = MessageTemplateInfo::fromJson(*nested, error);
    if (!record_rows::nestedObject(r, "recipient_stats", &nested, error))
        return std::nullopt;
    if (nested)
        c.recipientStats = RecipientStats::fromJson(*nested, error);
    c.createdOn = text(r.get("created_on"));
    c.updatedAt = text(r.get("updated_at"));
    c.description = text(r.get("description"));
    c.endDatetime = text(r.get("end_datetime"));
    return c;
}

std::optional<Campaign> Campaign::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<Campaign>(body, error);
}

// Not an exact mirror of what was read: a required text that was null comes back as "", and a
// number that came as text comes back as a number.
json::Object Campaign::toJson() const
{
    json::Object o { { "id", id }, { "campaign_name", json::toJsonString(campaignName) },
        { "campaign_type", json::toJsonString(campaignType) },
        { "campaign_status", json::toJsonString(campaignStatus) },
        { "source_model_name", json::toJsonString(sourceModelName) }, { "list_name", campaignOptText(listName) },
        { "start_datetime", campaignOptText(startDatetime) },
        { "start_datetime_gmt", campaignOptText(startDatetimeGmt) },
        { "time_span_start_range", campaignOptWhole(timeSpanStartRange) },
        { "time_span_end_range", campaignOptWhole(timeSpanEndRange) },
        { "time_span_type", campaignOptText(timeSpanType) }, { "execution_count", campaignOptWhole(executionCount) },
        { "last_executed_at", campaignOptText(lastExecutedAt) },
        { "total_recipients", campaignOptWhole(totalRecipients) } };
    // Added after the list above to keep the key order, as a JSON object holds its members in the
    // order they were inserted.
    o["message_template_info"]
        = messageTemplateInfo ? json::Value(messageTemplateInfo->toJson()) : json::Value(nullptr);
    o["recipient_stats"] = recipientStats ? json::Value(recipientStats->toJson()) : json::Value(nullptr);
    o["created_on"] = campaignOptText(createdOn);
    o["updated_at"] = campaignOptText(updatedAt);
    // Unlike the other optional fields, these last two are left out when empty, not written as
    // null.
    if (description)
        o["description"] = json::toJsonString(*description);
    if (endDatetime)
        o["end_datetime"] = json::toJsonString(*endDatetime);
    return o;
}

std::optional<CampaignModel> CampaignModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o);
    CampaignModel page;
    // The count is the answer's own figure and is not compared with the number of rows read.
    page.count = whole(r.get("count")).value_or(0);
    page.next = text(r.get("next"));
    if (!campaignObjectList(
            r, "results", &page.results, [](const json::Object& row, QString* e) { return Campaign::fromJson(row, e); },
            error))
        return std::nullopt;
    return page;
}

std::optional<CampaignModel> CampaignModel::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<CampaignModel>(body, error);
}

std::optional<CampaignRecipient> CampaignRecipient::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o);
    const json::Object* details = nullptr;
    // Checked for its shape and not kept: details that are neither an object nor null fail this
    // recipient, and with it the page.
    if (!record_rows::nestedObject(r, "recipient_details", &details, error))
        return std::nullopt;
    CampaignRecipient c;
    c.id = whole(r.get("id")).value_or(0);
    c.modelName = text(r.get("model_name")).value_or(QString());
    c.recipientName = text(r.get("recipient_name")).value_or(QString());
    c.messageStatus = text(r.get("message_status"));
    c.scheduledTime = text(r.get("scheduled_time"));
    c.sentAt = text(r.get("sent_at"));
    c.recipientEmail = text(r.get("recipient_email"));
    c.recipientPhone = text(r.get("recipient_phone"));
    return c;
}

std::optional<CampaignRecipientsResponse> CampaignRecipientsResponse::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o);
    CampaignRecipientsResponse page;
    page.next = text(r.get("next"));
    const json::Object* stats = nullptr;
    // The checks run in the order stats, model_breakdown, results, and the first to fail gives the
    // error. Of the three, only the results are kept.
    if (!record_rows::nestedObject(r, "stats", &stats, error))
        return std::nullopt;
    // The type is named because the null `out` leaves nothing to deduce it from.
    if (!campaignObjectList<CampaignAnyObject>(r, "model_breakdown", nullptr, CampaignAnyObject::fromJson, error))
        return std::nullopt;
    if (!campaignObjectList(
            r, "results", &page.results,
            [](const json::Object& row, QString* e) { return CampaignRecipient::fromJson(row, e); }, error))
        return std::nullopt;
    return page;
}

std::optional<CampaignRecipientsResponse> CampaignRecipientsResponse::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<CampaignRecipientsResponse>(body, error);
}

// The status and the counts are kept; the breakdown and the latest execution are only checked, yet
// a wrong shape in either still fails the summary.
std::optional<CampaignSummary> CampaignSummary::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o);
    CampaignSummary s;
    s.campaignStatus = text(r.get("campaign_status")).value_or(QString());
    const json::Object* stats = nullptr;
    if (!record_rows::nestedObject(r, "recipient_stats", &stats, error))
        return std::nullopt;
    // Without stats the counts keep their starting values, so a summary does not show whether the
    // answer had them.
    if (stats) {
        const json::Reader st(*stats);
        s.recipientStats.total = whole(st.get("total")).value_or(0);
        s.recipientStats.pending = whole(st.get("pending")).value_or(0);
        s.recipientStats.delivered = whole(st.get("delivered")).value_or(0);
        s.recipientStats.failed = whole(st.get("failed")).value_or(0);
    }
    if (!campaignObjectList<CampaignAnyObject>(r, "model_breakdown", nullptr, CampaignAnyObject::fromJson, error))
        return std::nullopt;
    const json::Object* latest = nullptr;
    if (!record_rows::nestedObject(r, "latest_execution", &latest, error))
        return std::nullopt;
    return s;
}

std::optional<CampaignSummary> CampaignSummary::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<CampaignSummary>(body, error);
}
