/*
 * Reads partners, their status counts and saved partner lists from JSON, and writes a partner
 * back. The choice between alias keys is left to the alias_read helpers; this code decides which
 * objects are searched and in what order. A page given as bytes is parsed and passed to the same
 * fromJson as a parsed one.
 */
#include "models/partners/partner_model.h"

#include "models/alias_read.h"
#include "models/record_bytes.h"
#include "models/saved_list_read.h"

namespace {

void partnerRefuse(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

StatusCounts StatusCounts::fromJson(const json::Object& object)
{
    StatusCounts c;
    c.inProgress = alias_read::optInteger(&object, "IN_PROGRESS");
    c.notStarted = alias_read::optInteger(&object, "NOT_STARTED");
    return c;
}

// A missing count is written as null, so it stays distinct from a real 0; only sum() treats the
// two alike.
json::Object StatusCounts::toJson() const
{
    json::Object o;
    o["IN_PROGRESS"] = inProgress ? json::Value(*inProgress) : json::Value(nullptr);
    o["NOT_STARTED"] = notStarted ? json::Value(*notStarted) : json::Value(nullptr);
    return o;
}

std::optional<Partner> Partner::fromJson(const json::Object& object, QString* error)
{
    const json::Object* user = nullptr;
    const json::Object* business = nullptr;
    const json::Object* publisher = nullptr;
    const json::Object* counts = nullptr;
    // Each key is paired with the pointer it fills. All four are checked before any field is read,
    // and the first bad one ends the row: "business": 5 gives "business: expected an object".
    const std::pair<const char*, const json::Object**> nestedObjects[]
        = { { "user", &user }, { "business", &business }, { "publisher", &publisher }, { "status_counts", &counts } };
    for (const auto& [key, into] : nestedObjects)
        if (!alias_read::nested(object, key, *into)) {
            partnerRefuse(error, QStringLiteral("%1: expected an object").arg(QLatin1String(key)));
            return std::nullopt;
        }
    const json::Object* root = &object;
    Partner p;
    p.id = alias_read::integer(root, "id");
    // The nested id is used only when user_id is missing or null: null beside a user with id 7
    // gives 7. A user_id that is present but unusable does not fall back to the user. The contains
    // test must come first, since at() throws on a missing key.
    if (root->contains("user_id") && !root->at("user_id").is_null())
        p.userId = alias_read::optInteger(root, "user_id");
    else
        p.userId = alias_read::optInteger(user, "id");
    // The nested user's contact comes first.
    static_cast<MemberTexts&>(p) = alias_read::memberTexts(root, user, business, alias_read::ContactFirst::user);
    p.type = alias_read::firstText({ { root, "type" } });
    p.leadsCount = alias_read::optInteger(root, "leads_count");
    p.websiteUrl = alias_read::firstText({ { publisher, "website_url" } });
    // Without the object statusCounts stays empty, which differs from an object that lacks both
    // counts.
    if (counts)
        p.statusCounts = StatusCounts::fromJson(*counts);
    p.ndaSigned = alias_read::firstFlag({ { root, "nda_signed" }, { user, "nda_signed" }, { root, "ndaSigned" } });
    p.partnershipAgreement = alias_read::firstFlag(
        { { root, "partnership_agreement" }, { user, "partnership_agreement" }, { root, "partnershipAgreement" } });
    return p;
}

json::Object Partner::toJson() const
{
    // An absent number becomes null rather than 0.
    const auto optional = [](const std::optional<qint64>& v) { return v ? json::Value(*v) : json::Value(nullptr); };
    json::Object o;
    o["id"] = id;
    o["userId"] = optional(userId);
    alias_read::putMemberTexts(o, *this);
    o["type"] = json::fromQString(type);
    o["leadsCount"] = optional(leadsCount);
    o["statusCounts"] = statusCounts ? json::Value(statusCounts->toJson()) : json::Value(nullptr);
    o["nda_signed"] = ndaSigned;
    o["partnership_agreement"] = partnershipAgreement;
    return o;
}

std::optional<PartnersModel> PartnersModel::fromJson(const json::Object& object, QString* error)
{
    return alias_read::memberPage<PartnersModel>(object, error);
}

// The parsed object lives only for this call, so whatever the model keeps must be its own copy.
std::optional<PartnersModel> PartnersModel::fromBytes(const QByteArray& body, QString* error)
{
    // A partner keeps texts and numbers only: the page is parsed into the
    // call's arena rather than node by node into the heap.
    return readTransientRecord<PartnersModel>(body, error);
}

// The shared reader checks the ids and walks the records; the lambda adds what only a partner
// record has. It runs once per record, after both ids are set.
std::optional<PartnerListDetail> PartnerListDetail::fromJson(const json::Object& object, QString* error)
{
    return saved_list_read::read<PartnerListDetail, PartnerRecord>(
        object, error, [](PartnerRecord& r, const json::Object& row, const json::Object* data) {
            r.createdOn = alias_read::firstScalar(row, { "created_on", "created_at", "added_at" });
            // An empty record_data object still gives a recordData value. The four texts are set
            // by position and share one type, so reordering the fields of PartnerRecordData would
            // swap them without a compile error.
            if (data)
                r.recordData = PartnerRecordData { alias_read::firstScalar(*data, { "name", "partner_name" }),
                    alias_read::firstScalar(*data, { "email" }), alias_read::firstScalar(*data, { "business_name" }),
                    alias_read::firstScalar(*data, { "contact", "phone" }) };
        });
}
