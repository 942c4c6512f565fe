/*
 * Turns JSON into deal rows, a deal's details, its activity log and the pipeline funnel. Rows and
 * details share the helpers for the parties and the stage, and DealShape chooses which fields of a
 * block are filled. These decoders read through a strict reader and pass it with their result to
 * record_rows::checked at the end, so a failure is judged once the fields have been read. The deal
 * amount goes its own way: its raw value is inspected, and an odd one is left empty.
 */
#include "models/deal/deal_model.h"
#include "models/record_bytes.h"
#include "models/record_rows.h"
#include "utils/json_fields.h"

#include <cmath>
#include <limits>

namespace {

using json::Reader;
using json::Rule;

// Rows and details read the shared blocks; a row fills fewer fields.
enum class DealShape { Row, Detail };

// An amount is a whole number, sent as an integer, as a number with no
// fraction (1500.0) or as numeric text ("1500"). Anything else leaves the
// amount out and keeps the record: one odd amount never costs the page.
std::optional<qint64> readDealAmount(const Reader& r)
{
    const json::Value* v = r.get("deal_amount");
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // The bound is tested before the cast: 9223372036854775808 is one more than a qint64 can hold
    // and gives no amount.
    if (v->is_uint64())
        return v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max())
            ? std::optional<qint64>(qint64(v->get_uint64()))
            : std::nullopt;
    double value = 0;
    if (v->is_double()) {
        value = v->get_double();
    } else if (v->is_string()) {
        const QString text = json::toQString(v->get_string()).trimmed();
        bool ok = false;
        if (const qint64 whole = text.toLongLong(&ok); ok)
            return whole;
        value = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // 2^63 is exact as a double; every whole double below it fits.
    constexpr double kLimit = 9223372036854775808.0;
    // 1500.75 fails the trunc test, "inf" the isfinite test, and 1e19 is whole but above the
    // limit. The range must be settled before the cast below, since converting a double that does
    // not fit is undefined. On this path -2^63 is refused as well, though the integer paths accept
    // it.
    if (!std::isfinite(value) || std::trunc(value) != value || value <= -kLimit || value >= kLimit)
        return std::nullopt;
    return qint64(value);
}

// A block of its own under `key`: none when absent or no object, else its
// id and what `fill` reads.
template <class D, class Fill> std::optional<D> readDealBlock(const Reader& r, std::string_view key, Fill fill)
{
    // `fill` gets the reader of the block, not of the record, so the keys it names are those
    // inside the block. D must be default constructible and have an id.
    const Reader b = r.child(key);
    if (!b.isObject())
        return std::nullopt;
    D d;
    d.id = b.integer("id");
    fill(b, d);
    return d;
}

std::optional<PartnerData> readDealPartner(const Reader& r, DealShape shape)
{
    return readDealBlock<PartnerData>(r, "partners_data", [shape](const Reader& p, PartnerData& d) {
        d.businessName = p.string("business_name");
        const Reader user = p.child("user");
        // `user_name` wins when it is there, and `user.name` is then not read. The user block is
        // opened in either case, because a detail also takes its e-mail from it.
        if (auto name = p.optString("user_name"))
            d.userName = *name;
        else
            d.userName = user.string("name");
        if (shape == DealShape::Detail)
            d.email = user.optString("email");
    });
}

std::optional<DealContactData> readDealContact(const Reader& r, DealShape shape)
{
    return readDealBlock<DealContactData>(r, "contact_data", [shape](const Reader& c, DealContactData& d) {
        d.name = c.string("name");
        if (shape == DealShape::Detail) {
            json::readFields(
                c, { { "last_name", d.lastName }, { "business_name", d.businessName }, { "email", d.email } });
        }
    });
}

std::optional<DealLeadData> readDealLead(const Reader& r, DealShape shape)
{
    return readDealBlock<DealLeadData>(r, "lead_data", [shape](const Reader& l, DealLeadData& d) {
        if (shape == DealShape::Row) {
            // string() gives a text even for a missing key, so the optional e-mail of a row is
            // always set. The early return leaves the other fields of the lead at their defaults.
            d.email = l.string("email");
            return;
        }
        json::readFields(l,
            { { "name", d.name }, { "last_name", d.lastName }, { "email", d.email }, { "company", d.company },
                { "country", d.country } });
    });
}

std::optional<DealCompanyData> readDealCompany(const Reader& r, DealShape shape)
{
    return readDealBlock<DealCompanyData>(r, "company_data", [shape](const Reader& c, DealCompanyData& d) {
        if (shape == DealShape::Row) {
            d.companyEmail = c.string("company_email");
            return;
        }
        // Unlike the row's read above, this one can leave the optional fields empty, so a detail
        // tells a missing e-mail from an empty one.
        json::readFields(c,
            { { "company_name", d.companyName }, { "company_email", d.companyEmail },
                { "company_phone", d.companyPhone }, { "website", d.website } });
    });
}

// The deal's name and the four blocks of the people and firms it names.
void readDealParties(const Reader& r, DealTerms& d, DealShape shape)
{
    // integer() lets a missing id pass, which a detail accepts. DealModel::fromJson reads the id
    // again with requiredId and overwrites this one.
    d.id = r.integer("id");
    d.dealName = r.string("deal_name");
    d.partnersData = readDealPartner(r, shape);
    d.contactData = readDealContact(r, shape);
    d.leadData = readDealLead(r, shape);
    d.companyData = readDealCompany(r, shape);
}

// Its pipeline, priority, source, type, stage and amount.
void readDealStage(const Reader& r, DealTerms& d)
{
    json::readFields(r,
        { { "pipeline", d.pipeline }, { "priority", d.priority }, { "referral_source", d.referralSource },
            { "type", d.type }, { "deal_stage", d.dealStage } });
    d.dealAmount = readDealAmount(r);
}

std::optional<QString> zipText(const Reader& r)
{
    const json::Value* v = r.get("zip_code");
    if (!v || v->is_null())
        return std::nullopt;
    // Taken through displayText and not optString, so a zip code sent as a number is kept as text
    // and does not fail the strict reader.
    return json::displayText(*v);
}

std::optional<BusinessRecordData> readBusinessRecord(const Reader& r)
{
    return readDealBlock<BusinessRecordData>(r, "business_record_data", [](const Reader& b, BusinessRecordData& d) {
        d.businessName = b.string("business_name");
        d.status = b.optString("status");
        const Reader user = b.child("user");
        // Name, e-mail and contact come from the nested user, the address and the links below from
        // the block itself. Both levels belong to one record, so the reader passed here matters.
        json::readFields(user, { { "name", d.name }, { "email", d.email }, { "contact", d.contact } });
        json::readFields(
            b, { { "address", d.address }, { "city", d.city }, { "state", d.state }, { "country", d.country } });
        d.zipCode = zipText(b);
        json::readFields(b,
            { { "website_url", d.websiteUrl }, { "linkedin_url", d.linkedinUrl }, { "facebook_url", d.facebookUrl },
                { "x_twitter_url", d.xTwitterUrl } });
    });
}

const json::KeyTable& dealRowKeys()
{
    // Built on the first call and shared by all rows after it. Each key DealModel::fromJson reads
    // at the top level of a row is listed, including those whose values are dropped, so a new read
    // there needs its key here.
    static const json::KeyTable keys { "id", "deal_name", "partners_data", "contact_data", "lead_data", "company_data",
        "pipeline", "priority", "referral_source", "type", "deal_stage", "deal_amount", "closed_date",
        "business_record_data", "created_on", "deal_description", "deal_note", "updated_at" };
    return keys;
}

} // namespace

std::optional<DealModel> DealModel::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, dealRowKeys(), Rule::Strict);
    DealModel d;
    readDealParties(r, d, DealShape::Row);
    // A row of the list is opened by its id: one without it cannot be read.
    d.id = r.requiredId("id").value_or(0);
    readDealStage(r, d);
    d.closedDate = r.string("closed_date");
    // The row keeps only the status, but the block must have its shape.
    if (const auto record = readBusinessRecord(r))
        d.businessRecordStatus = record->status;
    d.createdOn = r.string("created_on");
    // The results of these three reads are dropped. They are made for the strict check alone: a
    // description sent as a number fails the row just as it fails the detail.
    r.optString("deal_description");
    r.optString("deal_note");
    r.optString("updated_at");
    return record_rows::checked(r, std::move(d), error);
}

// The total is tested on the raw object before any row is read, so "12" or 12.5 ends the decoding
// at once, while a missing or null total goes on to paged::read.
std::optional<DealResponse> DealResponse::fromJson(const json::Object& object, QString* error)
{
    // The envelope is the answer's shape: its keys of another kind fail it.
    if (const json::Value* total = object.if_contains("totalData");
        total && !total->is_null() && !total->is_int64() && !total->is_uint64()) {
        if (error)
            *error = QStringLiteral("totalData: expected an integer");
        return std::nullopt;
    }
    auto page = paged::read<DealModel>(
        object, [](const json::Object& row, QString* e) { return DealModel::fromJson(row, e); },
        { paged::Envelope::Strict }, error);
    return paged::into<DealResponse>(std::move(page));
}

std::optional<DealResponse> DealResponse::fromBytes(QByteArrayView body, QString* error)
{
    return readTransientRecord<DealResponse>(body, error);
}

std::optional<DealDetailModel> DealDetailModel::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    DealDetailModel d;
    readDealParties(r, d, DealShape::Detail);
    // The detail keeps the whole block, where a row takes only its status.
    d.businessRecordData = readBusinessRecord(r);
    readDealStage(r, d);
    json::readFields(r,
        { { "closed_date", d.closedDate }, { "deal_description", d.dealDescription }, { "deal_note", d.dealNote },
            { "created_on", d.createdOn }, { "updated_at", d.updatedAt } });
    return record_rows::checked(r, std::move(d), error);
}

std::optional<DealDetailModel> DealDetailModel::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<DealDetailModel>(body, error);
}

std::optional<DealLog> DealLog::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    DealLog l;
    l.action = r.string("action");
    l.timestamp = r.string("timestamp");
    const Reader extra = r.child("extra_info");
    // object() gives a pointer into the answer being read, so the log takes a copy, passed through
    // detached(), and not the pointer. With no object there, extraInfo stays empty.
    if (extra.isObject())
        l.extraInfo = json::detached(json::Value(*extra.object())).as_object();
    const Reader by = r.child("performed_by");
    l.performedBy.id = by.integer("id");
    l.performedBy.name = by.string("name");
    by.optString("email");
    by.array("groups");
    l.dealName = r.string("deal_name");
    // Read for their kind only: an object_id sent as text fails the entry, although the log keeps
    // none of these four values.
    r.optInteger("object_id");
    r.optString("model_name");
    r.optInteger("deal_id");
    r.optString("pipeline");
    return record_rows::checked(r, std::move(l), error);
}

std::optional<DealLogsResponse> DealLogsResponse::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    r.optInteger("deal_id");
    r.optString("deal_name");
    r.optInteger("total_logs");
    DealLogsResponse response;
    // When readInto reports a failure the whole answer is given up, unlike the funnel below, which
    // counts a bad step and goes on. A missing list is no failure and leaves the logs empty.
    if (const json::Array* logs = r.array("logs"))
        if (!record_rows::readInto(*logs, "logs", &DealLog::fromJson, response.logs, error))
            return std::nullopt;
    return record_rows::checked(r, std::move(response), error);
}

std::optional<DealLogsResponse> DealLogsResponse::fromBytes(QByteArrayView body, QString* error)
{
    return readParsedRecord<DealLogsResponse>(body, error);
}

std::optional<DealPipelineModel> DealPipelineModel::fromJson(const json::Object& object, QString* error)
{
    const Reader r(object, Rule::Strict);
    r.boolean("success");
    const Reader data = r.child("data");
    DealPipelineModel model;
    // An answer without its funnel is of the wrong shape, not an empty one.
    const json::Value* funnelValue = data.get("funnel");
    // Tested only while the reader has no failure of its own. If it has one, the decoding runs on
    // to checked() at the end, which then has the reader's reason to report and not this general
    // message.
    if (!r.failed() && (!data.isObject() || !funnelValue || !funnelValue->is_array())) {
        if (error)
            *error = QStringLiteral("data.funnel: expected a list");
        return std::nullopt;
    }
    if (const json::Array* funnel = data.array("funnel")) {
        for (std::size_t i = 0; i < funnel->size(); ++i) {
            const json::Value& v = (*funnel)[i];
            // A step that is no object or has no stage is left out, counted.
            if (!v.is_object()) {
                ++model.unreadable;
                continue;
            }
            // Each step has a reader of its own, so its failure costs that step and does not reach
            // `r`, which decides about the whole answer.
            const Reader step(v.get_object(), Rule::Strict);
            PipelineFunnel f;
            f.stageGroup = step.requiredText("stage_group");
            const json::Value* count = step.get("count");
            // The kind is tested first, so a count of "4" or 4.5 becomes -1 and the step stays.
            // The percentage has no such test: a text there fails the strict reader and the step
            // is left out.
            f.count = count && (count->is_int64() || count->is_uint64()) ? step.integer("count", -1) : -1;
            f.percentage = step.optNumber("percentage").value_or(std::numeric_limits<double>::quiet_NaN());
            if (step.failed()) {
                ++model.unreadable;
                continue;
            }
            model.funnel.append(f);
        }
    }
    return record_rows::checked(r, std::move(model), error);
}
