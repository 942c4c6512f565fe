/*
 * Reads company rows and pages and writes them back as JSON. Each reading route ends in
 * readCompany, which takes a strict reader and either returns a complete row or an error text. For
 * a page, the envelope (total, `previous`, whether `next` was sent) is read apart from the rows,
 * and companyPage joins the two. The two page routes, parsed object and raw bytes, share these
 * steps and the same rules, so a change to one of the helpers affects both.
 */
#include "models/company/company_model.h"

#include "utils/app_clock.h"
#include "utils/locale_format.h"

namespace {

// Holds every key that readCompany asks for, so a key added there belongs here too. The table is
// built once, on the first call, and then shared by all readers.
const json::KeyTable& companyRowKeys()
{
    static const json::KeyTable keys { "id", "company_name", "contact_person", "annual_revenue", "created_on",
        "website", "company_country", "industry", "employees", "technologies", "company_email", "contact_number",
        "source", "created_by" };
    return keys;
}

// An absent text is written as null, so the key itself is still present; an empty text stays "".
json::Value companyOptText(const std::optional<QString>& text)
{
    return text ? json::fromQString(*text) : json::Value(nullptr);
}

} // namespace

namespace company_dates {

std::optional<QDateTime> parse(const QString& text)
{
    // Spaces around the date are dropped first, so " 2024-03-05 " is judged as "2024-03-05".
    return locale_format::parseIso8601(text.trimmed());
}

QString write(const QDateTime& value)
{
    // Milliseconds are written even when they are zero, as in 10:20:30.000.
    return value.toString(Qt::ISODateWithMs);
}

} // namespace company_dates

namespace {

// A row of a page is opened by its id: one without a usable id (missing,
// null, of another kind) cannot be read. A record read alone (a form's
// first row) may come without one.
enum class Id { Required, Optional };

// Type errors gather in the reader while the members are filled, and one check at the end decides.
// Until then `c` may hold placeholder values, so nothing may be returned before that check except
// a failure.
std::optional<CompanyData> readCompany(const json::Reader& r, QString* error, json::TextPool* texts, Id id)
{
    CompanyData c;
    // The 0 merely fills the member; whether the row stands is left to the check of r.failed() at
    // the end.
    c.id = id == Id::Required ? r.requiredId("id").value_or(0) : r.integer("id");
    c.companyName = r.string("company_name");
    c.contactPerson = r.string("contact_person");
    c.annualRevenue = r.string("annual_revenue", texts);
    // A text that is present has to parse: an empty one goes to the parser too and is not replaced
    // by the current time.
    if (const auto text = r.optString("created_on")) {
        const auto when = company_dates::parse(*text);
        if (!when) {
            if (error)
                *error = QStringLiteral("created_on: not an ISO-8601 date");
            return std::nullopt;
        }
        c.createdOn = *when;
    } else if (!r.failed()) {
        // optString gives nothing both for a missing date and for one of the wrong kind. The
        // current time is meant for the first case, hence the check that the reader has not
        // failed.
        c.createdOn = app_clock::now();
    }
    c.website = r.string("website");
    c.companyCountry = r.string("company_country", texts);
    c.industry = r.string("industry", texts);
    c.employees = r.string("employees", texts);
    c.technologies = r.string("technologies", texts);
    // Kept optional so that toJson can write null for "not sent" and "" for an empty text.
    c.companyEmail = r.optString("company_email");
    c.contactNumber = r.optString("contact_number");
    c.source = r.string("source", texts);
    if (r.has("created_by")) {
        const json::Reader user = r.child("created_by"); // not an object: the row fails
        if (user.isObject()) {
            QString userError;
            // UserInfo reads through a reader of its own, so its failure does not show in `r` and
            // must be passed on here, with the key put in front.
            c.createdBy = UserInfo::fromJson(*user.object(), &userError, texts);
            if (!c.createdBy) {
                if (error)
                    *error = QStringLiteral("created_by.") + userError;
                return std::nullopt;
            }
        }
    }
    if (r.failed()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return c;
}

// What a company page keeps of its envelope beside the paged keys. The
// envelope is the answer's shape: a total of another kind fails it (a total
// read as 0 would be a false one).
bool readCompanyEnvelope(const json::Object& object, CompanyResponse& out, bool& hasNext, QString* error)
{
    // The total has its own check and error text; the strict reader below covers just `previous`
    // and `next`.
    if (!paged::readTotal(object, "totalData", out.totalData, error))
        return false;
    const json::Reader r(object, json::Rule::Strict);
    out.previous = r.optString("previous");
    // Only the presence of `next` is noted here. Its text comes with the page and is joined in
    // companyPage.
    hasNext = r.has("next");
    if (r.failed()) {
        if (error)
            *error = r.error();
        return false;
    }
    return true;
}

// Joins the envelope with the rows. A page that failed discards the envelope as well; the error
// text has been set by then.
std::optional<CompanyResponse> companyPage(
    CompanyResponse out, bool hasNext, std::optional<PagedResponse<CompanyData>> page)
{
    if (!page)
        return std::nullopt;
    out.count = page->count;
    // Assigned only when the envelope had the key, so that otherwise `next` stays unset and toJson
    // writes null.
    if (hasNext)
        out.next = page->next;
    out.results = std::move(page->results);
    out.unreadable = page->unreadable;
    return out;
}

// Shared by both page routes, so they treat the envelope alike.
constexpr paged::Rules kCompanyPageRules { paged::Envelope::Strict };

} // namespace

std::optional<CompanyData> CompanyData::fromJson(const json::Object& object, QString* error, json::TextPool* texts)
{
    // A record read alone may lack an id, which then reads as 0.
    return readCompany(json::Reader(object, companyRowKeys(), json::Rule::Strict), error, texts, Id::Optional);
}

json::Object CompanyData::toJson() const
{
    json::Object o { { "id", id }, { "company_name", json::toJsonString(companyName) },
        { "contact_person", json::toJsonString(contactPerson) },
        { "annual_revenue", json::toJsonString(annualRevenue) },
        { "created_on", json::toJsonString(company_dates::write(createdOn)) },
        { "website", json::toJsonString(website) }, { "company_country", json::toJsonString(companyCountry) },
        { "industry", json::toJsonString(industry) }, { "employees", json::toJsonString(employees) },
        { "technologies", json::toJsonString(technologies) }, { "company_email", companyOptText(companyEmail) },
        { "contact_number", companyOptText(contactNumber) }, { "source", json::toJsonString(source) } };
    // Only the user's id and name are written. Without a user the key is null, so the object has
    // the same fourteen keys either way.
    if (createdBy)
        o["created_by"] = json::Object { { "id", createdBy->id }, { "name", json::toJsonString(createdBy->name) } };
    else
        o["created_by"] = nullptr;
    return o;
}

std::optional<CompanyResponse> CompanyResponse::fromJson(const json::Object& object, QString* error)
{
    CompanyResponse out;
    bool hasNext = false;
    if (!readCompanyEnvelope(object, out, hasNext, error))
        return std::nullopt;
    // One pool for all rows of the page. The row reader holds it by reference, so it has to live
    // until the rows are read.
    json::TextPool texts;
    auto page = paged::read<CompanyData>(
        object,
        [&texts](const json::Object& row, QString* e) {
            return readCompany(json::Reader(row, companyRowKeys(), json::Rule::Strict), e, &texts, Id::Required);
        },
        kCompanyPageRules, error);
    return companyPage(std::move(out), hasNext, std::move(page));
}

std::optional<CompanyResponse> CompanyResponse::fromBytes(QByteArrayView body, QString* error)
{
    CompanyResponse out;
    bool hasNext = false;
    json::TextPool texts;
    // The callbacks fill `out`, `hasNext` and the pool by reference while this call runs, so all
    // three are declared before it and `out` may be moved away only afterwards.
    auto page = paged::readBytes<CompanyData>(
        body, companyRowKeys(), json::Rule::Strict,
        [&texts](const json::Reader& row, QString* e) { return readCompany(row, e, &texts, Id::Required); },
        [&](const json::Object& envelope, QString* e) { return readCompanyEnvelope(envelope, out, hasNext, e); },
        kCompanyPageRules, error);
    return companyPage(std::move(out), hasNext, std::move(page));
}

// `unreadable` is not written, so it does not survive writing a page and reading it back. A page
// without rows still gets an empty `results` array.
json::Object CompanyResponse::toJson() const
{
    json::Object o { { "totalData", totalData }, { "count", count }, { "next", companyOptText(next) },
        { "previous", companyOptText(previous) } };
    json::Array rows;
    for (const CompanyData& row : results)
        rows.push_back(row.toJson());
    o["results"] = std::move(rows);
    return o;
}
