// Client business accounts (/business/): the paged list with its filters,
// search and ordering (its total in `totalData`), one record, create, update
// (an empty password refused), delete and the workbook of one page. The
// records are a business's own: only its master administrator manages them,
// and another business's are not found; an administrator reads the record
// of their own business (the pickers of the team and partner forms), a
// partner reads none.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/business_data.h"
#include "routes/contact_export.h"
#include "routes/crm_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace json = boost::json;

namespace devserver {

namespace {

// An unset optional becomes JSON null, so a reader can tell "none" from an empty text.
json::value businessOpt(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

// The one test for a master administrator: the visibility rules, refuseBusinessWriter and
// businessRecordUsable go through it.
bool businessIsMaster(const StoreData& data, const User& me)
{
    return holdsBuiltInRole(data, me, BuiltInRole::MasterAdmin);
}

// Looks the table up in const data without creating it. The result can be null, so callers test it
// before use; the handlers that write take data.table instead.
const BusinessRecordTable* businessTable(const StoreData& data)
{
    return data.findTable<BusinessRecordTable>();
}

// What the bearer may read of a record: a master administrator every record
// their business keeps, anyone else their own business's.
bool businessVisible(const BusinessRecordRow& r, const User& me, bool master)
{
    // The owner test comes first and binds a master administrator too. With business 1 keeping
    // record 1001, its master sees 1 and 1001, its other users see 1, and users of business 2 see
    // neither.
    return r.owner == me.business && (master || r.id == me.business);
}

// Every record: the table's rows, then the businesses that signed up since.
std::vector<BusinessRecordRow> allBusinessRecords(const StoreData& data)
{
    // Works on copies, so callers may move from or change the rows without touching the store.
    std::vector<BusinessRecordRow> out;
    if (const BusinessRecordTable* t = businessTable(data))
        out = t->rows;
    // A business is added only when no row has its id. Once an update has stored a row for it,
    // that row wins and the business is not listed twice.
    for (const Business& b : data.businesses)
        if (std::none_of(out.begin(), out.end(), [&](const BusinessRecordRow& r) { return r.id == b.id; })) {
            // Built for this call and not stored. Its createdOn stays 0, which sorts it last in
            // newest-first order and is written out as an empty text.
            BusinessRecordRow r;
            r.id = b.id;
            r.owner = b.id;
            r.name = b.name;
            // Its contact person is the user who signed it up: its first user.
            const auto owner
                = std::find_if(data.users.begin(), data.users.end(), [&](const User& u) { return u.business == b.id; });
            // A business without users keeps personId 0 and empty contact fields.
            if (owner != data.users.end()) {
                r.personId = owner->id;
                r.personFirst = owner->firstName;
                r.personLast = owner->lastName;
                r.personName = owner->fullName();
                r.personEmail = owner->email;
                // The user's contact is a JSON value that need not be a string; anything else
                // leaves personContact empty.
                if (owner->contact.is_string())
                    r.personContact = std::string(owner->contact.get_string());
            }
            out.push_back(std::move(r));
        }
    return out;
}

std::string businessLower(std::string s)
{
    return lower(std::move(s));
}

// Lower-cases the haystack alone, so the needle must come lower-cased already. An empty needle
// matches anything, which is why callers skip empty ones first.
bool businessContains(const std::string& haystack, const std::string& needleLower)
{
    return businessLower(haystack).find(needleLower) != std::string::npos;
}

// A missing parameter and an empty one read the same, so "?city=" filters nothing.
std::string businessParam(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Splits a comma list into lower-case items for the choice filters: "India,,Nepal" gives "india"
// and "nepal". Spaces are kept as part of an item.
std::vector<std::string> businessSplit(const std::string& joined)
{
    std::vector<std::string> out;
    std::stringstream in(joined);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            out.push_back(businessLower(item));
    return out;
}

// The bearer may read business records at all: not a partner.
bool refuseBusinessReader(Exchange& ex)
{
    // True means the 403 has been sent already, so the caller must return without writing another
    // answer.
    if (ex.ctx.store.read([&](const StoreData& data) { return isPartnerUser(data, ex.me()); })) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return true;
    }
    return false;
}

// Same contract as refuseBusinessReader: on true the answer is sent and the handler must stop. The
// export uses it as well, though it changes nothing.
bool refuseBusinessWriter(Exchange& ex)
{
    if (!ex.ctx.store.read([&](const StoreData& data) { return businessIsMaster(data, ex.me()); })) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return true;
    }
    return false;
}

// The records the bearer may see that the request's filters and search
// match, newest first (or in the ordering asked for).
std::vector<BusinessRecordRow> businessMatches(const Exchange& ex, const StoreData& data)
{
    // Worked out once from the same data the rows come from, rather than again for each row.
    const bool master = businessIsMaster(data, ex.me());
    const std::string search = businessLower(businessParam(ex, "search"));
    // Free-text filters: the value may occur anywhere in the field, in any case. Each entry pairs
    // a query key with the row member it tests, so a new filter is one more line here.
    const std::pair<const char*, std::string BusinessRecordRow::*> texts[] = {
        { "business_name", &BusinessRecordRow::name },
        { "name", &BusinessRecordRow::personName },
        { "email", &BusinessRecordRow::personEmail },
    };
    // Choice filters: the whole field must equal one of the comma-separated values.
    // "country=india,nepal" takes "Nepal", while "country=nep" takes nothing.
    const std::pair<const char*, std::string BusinessRecordRow::*> choices[] = {
        { "country", &BusinessRecordRow::country },
        { "state", &BusinessRecordRow::state },
        { "city", &BusinessRecordRow::city },
        { "status", &BusinessRecordRow::status },
    };
    std::vector<BusinessRecordRow> found;
    // The loop runs over a temporary vector that lives until the loop ends, so the rows can be
    // moved into `found` below.
    for (BusinessRecordRow& r : allBusinessRecords(data)) {
        if (!businessVisible(r, ex.me(), master))
            continue;
        // The filters add up: one that fails drops the row, and the search is tried only on rows
        // that passed them.
        bool ok = true;
        for (const auto& [key, field] : texts)
            if (const std::string v = businessLower(businessParam(ex, key));
                !v.empty() && !businessContains(r.*field, v))
                ok = false;
        for (const auto& [key, field] : choices)
            if (const std::string v = businessParam(ex, key); !v.empty()) {
                // A value of commas alone splits into no items and therefore matches no row.
                const std::vector<std::string> any = businessSplit(v);
                if (std::find(any.begin(), any.end(), businessLower(r.*field)) == any.end())
                    ok = false;
            }
        // The search needs a hit in just one of these four fields, unlike the filters, which must
        // all hold.
        if (ok && !search.empty())
            ok = businessContains(r.name, search) || businessContains(r.personName, search)
                || businessContains(r.personEmail, search) || businessContains(r.personContact, search);
        if (ok)
            found.push_back(std::move(r));
    }
    const std::string ordering = businessParam(ex, "ordering");
    // Just these two spellings turn the order round; any other value, "-createdAt" included, gives
    // newest first.
    const bool oldestFirst = ordering == "createdAt" || ordering == "created_on";
    // Equal times fall back to the id in the same direction, so the order is the same from request
    // to request and rows do not shift between pages. Rows with createdOn 0 go last when newest
    // come first.
    std::stable_sort(found.begin(), found.end(), [oldestFirst](const BusinessRecordRow& a, const BusinessRecordRow& b) {
        if (a.createdOn != b.createdOn)
            return oldestFirst ? a.createdOn < b.createdOn : a.createdOn > b.createdOn;
        return oldestFirst ? a.id < b.id : a.id > b.id;
    });
    return found;
}

void businessList(Exchange& ex)
{
    if (refuseBusinessReader(ex))
        return;
    // The rows are copied out of the store, so paging and JSON work happen after the read is over.
    const std::vector<BusinessRecordRow> found
        = ex.ctx.store.read([&](const StoreData& data) { return businessMatches(ex, data); });
    // all=true: every record, unpaged (the pickers that want all names).
    if (businessParam(ex, "all") == "true") {
        // This answer is a bare array, without the page object or its `totalData`.
        json::array rows;
        for (const BusinessRecordRow& r : found)
            rows.push_back(businessRecordJson(r));
        return sendJson(ex.res, 200, rows);
    }
    // Without a page the handler ends here and sends nothing itself. `totalData`, set below,
    // counts the rows that matched the filters, not those on this page.
    std::optional<json::object> page
        = pageOf(ex, found, [](const BusinessRecordRow& r) { return businessRecordJson(r); });
    if (!page)
        return;
    (*page)["totalData"] = found.size();
    sendJson(ex.res, 200, *page);
}

void businessOne(Exchange& ex)
{
    const auto id = ex.intParam("id");
    if (refuseBusinessReader(ex))
        return;
    const std::optional<json::object> found
        = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
              // businessRecordOf has already limited the search to the bearer's business;
              // businessVisible then narrows a user who is not a master to their own business's
              // record.
              const std::optional<BusinessRecordRow> r
                  = id ? businessRecordOf(data, *id, ex.me().business) : std::nullopt;
              if (!r || !businessVisible(*r, ex.me(), businessIsMaster(data, ex.me())))
                  return std::nullopt;
              return std::optional<json::object>(businessRecordJson(*r));
          });
    // A record that does not exist and one the bearer may not see give the same 404, so the answer
    // does not reveal which it was.
    if (!found)
        return sendDetail(ex.res, 404, "Not found.");
    sendJson(ex.res, 200, *found);
}

// Three results that callers tell apart: none for a missing or null key, an empty text for a value
// that is not a string, else the text. So "business_name": 5 reads as empty and is refused as
// blank, while null on an update leaves the name alone.
std::optional<std::string> businessBodyText(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        return std::string();
    return std::string(v->get_string());
}

// An address a mail server takes: at most 254 characters, 64 before the "@".
bool businessEmailLooksValid(const std::string& email)
{
    static const std::regex pattern(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$)");
    const auto at = email.find('@');
    // The index of "@" equals the number of characters before it. The length tests stand before
    // the regex, so it runs on short input alone.
    return email.size() <= 254 && at != std::string::npos && at <= 64 && std::regex_match(email, pattern);
}

// Writes the body's keys into `row`; a field error (key, message) when the
// body cannot be taken.
std::optional<std::pair<std::string, std::string>> applyBusinessBody(
    const json::object& body, BusinessRecordRow& row, bool creating)
{
    const auto text = [&](const char* key) { return businessBodyText(body, key); };
    // On create all four must be present, status too, although the row has a default for it. On
    // update a missing key is fine but an empty one is refused. The first failing key in this
    // order is the one reported.
    for (const char* key : { "business_name", "contact_person", "email", "status" }) {
        const std::optional<std::string> v = text(key);
        if ((creating && !v) || (v && v->empty()))
            return std::pair<std::string, std::string>(key, "This field may not be blank.");
    }
    const std::optional<std::string> password = text("password");
    if (password && password->empty())
        return std::pair<std::string, std::string>("password", "This field may not be blank.");
    // An update without a password passes and keeps the stored hash.
    if (creating && !password)
        return std::pair<std::string, std::string>("password", "This field is required.");
    // size() counts bytes, so a character outside ASCII counts for more than one.
    if (password && password->size() < 6)
        return std::pair<std::string, std::string>("password", "Ensure this field has at least 6 characters.");
    if (const auto email = text("email"); email && !businessEmailLooksValid(*email))
        return std::pair<std::string, std::string>("email", "Enter a valid email address.");
    // The case must match exactly: "active" is refused, though the list's status filter ignores
    // case.
    if (const auto status = text("status"); status && *status != "Active" && *status != "Inactive")
        return std::pair<std::string, std::string>("status", "\"" + *status + "\" is not a valid choice.");
    // The checks are all above this point, so a refused body leaves `row` as it was. A new check
    // belongs before the first assignment.
    if (auto v = text("business_name"))
        row.name = *v;
    // Also refills the first and last name, split at the first space: "Mary Ann Lee" gives "Mary"
    // and "Ann Lee", and "Asha" gives "Asha" and an empty last name.
    if (auto v = text("contact_person")) {
        row.personName = *v;
        const auto space = v->find(' ');
        row.personFirst = v->substr(0, space);
        row.personLast = space == std::string::npos ? std::string() : v->substr(space + 1);
    }
    if (auto v = text("email"))
        row.personEmail = *v;
    // The row gets the hash; the password itself is not stored.
    if (password)
        row.passwordHash = Auth::hashPassword(*password);
    if (auto v = text("status"))
        row.status = *v;
    // For these optional keys, presence decides: an absent key keeps the old link, while null, an
    // empty text or a value that is not a string clears it to none.
    const std::pair<const char*, OptString BusinessRecordRow::*> links[] = {
        { "website_url", &BusinessRecordRow::website },
        { "linkedin_url", &BusinessRecordRow::linkedin },
        { "facebook_url", &BusinessRecordRow::facebook },
        { "twitter_url", &BusinessRecordRow::twitter },
    };
    for (const auto& [key, field] : links)
        if (body.contains(key))
            row.*field = text(key).value_or(std::string()).empty() ? OptString() : text(key);
    // As with the links, an absent key keeps the value, but clearing gives an empty text, since
    // these members are not optional.
    const std::pair<const char*, std::string BusinessRecordRow::*> plain[] = {
        { "phone_number", &BusinessRecordRow::personContact },
        { "country", &BusinessRecordRow::country },
        { "state", &BusinessRecordRow::state },
        { "city", &BusinessRecordRow::city },
        { "address", &BusinessRecordRow::address },
    };
    for (const auto& [key, field] : plain)
        if (body.contains(key))
            row.*field = text(key).value_or(std::string());
    if (body.contains("zip_code"))
        row.zipCode = text("zip_code").value_or(std::string()).empty() ? OptString() : text("zip_code");
    // None means success: `row` now holds the changes.
    return std::nullopt;
}

// Sends a 400 whose body maps the field to a list of messages, as in {"email": ["Enter a valid
// email address."]}.
void sendBusinessFieldError(Exchange& ex, const std::pair<std::string, std::string>& error)
{
    json::object err;
    err[error.first] = json::array { json::value(error.second) };
    sendJson(ex.res, 400, err);
}

// Compares without regard to case, against the users and the stored records of all businesses, not
// just the bearer's. `except` skips one record by id but no user; create passes 0 because its row
// has no id yet.
bool businessEmailTaken(const StoreData& data, const std::string& email, int except)
{
    const std::string wanted = businessLower(email);
    for (const User& u : data.users)
        if (businessLower(u.email) == wanted)
            return true;
    if (const BusinessRecordTable* t = businessTable(data))
        for (const BusinessRecordRow& r : t->rows)
            if (r.id != except && businessLower(r.personEmail) == wanted)
                return true;
    return false;
}

void createBusinessRecord(Exchange& ex)
{
    if (refuseBusinessWriter(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    BusinessRecordRow row;
    // The body is checked and the password hashed before the store is opened for writing.
    if (const auto error = applyBusinessBody(*body, row, true))
        return sendBusinessFieldError(ex, *error);
    // The email check and the insert share one write call; split in two, another request could
    // take the address in between.
    const std::optional<json::object> created = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        // Leaving before nextId is raised means a refused create uses up no id.
        if (businessEmailTaken(data, row.personEmail, 0))
            return std::nullopt;
        BusinessRecordTable& t = data.table<BusinessRecordTable>();
        row.id = t.nextId++;
        // The owner comes from the bearer and not from the body, so a request cannot file a record
        // under another business.
        row.owner = ex.me().business;
        // The contact person gets an id derived from the record's: record 1118, the first after
        // the 117 seeded ones, gets person 51118.
        row.personId = 50000 + row.id;
        row.createdOn = row.updatedAt = nowMicros();
        t.rows.push_back(row);
        return businessRecordJson(row);
    });
    if (!created)
        return sendBusinessFieldError(ex, { "email", "user with this email already exists." });
    sendJson(ex.res, 201, *created);
}

// The account page's body names its keys apart: they become the record's.
// Its "contactPerson" is the company's contact person alone; the user's own
// name comes as "first_name" and "last_name".
struct AccountBody {
    // The body under the record's own key names, ready for applyBusinessBody.
    json::object record;
    // None when the key is missing or null, and then the stored name stays; an empty text was
    // given as such.
    std::optional<std::string> contactPerson, firstName, lastName;
};

// Renames the known keys and passes the others through, so a body that already says
// "business_name" works as well. If a body has both spellings, the later one wins.
AccountBody accountBodyOf(const json::object& body)
{
    AccountBody out;
    const std::pair<const char*, const char*> renamed[]
        = { { "businessName", "business_name" }, { "contact", "phone_number" }, { "website", "website_url" } };
    for (const auto& [key, value] : body) {
        const auto to
            = std::find_if(std::begin(renamed), std::end(renamed), [&](const auto& r) { return key == r.first; });
        // These three are held back and returned apart, because applyBusinessBody does not read
        // them.
        if (key == "contactPerson" || key == "first_name" || key == "last_name")
            continue;
        out.record[to != std::end(renamed) ? std::string_view(to->second) : std::string_view(key)] = value;
    }
    out.contactPerson = businessBodyText(body, "contactPerson");
    out.firstName = businessBodyText(body, "first_name");
    out.lastName = businessBodyText(body, "last_name");
    return out;
}

void updateBusinessRecord(Exchange& ex)
{
    const auto id = ex.intParam("id");
    // A master administrator manages every record of their business; the
    // other users (not partners) edit their own business's account.
    const bool own = id && *id == ex.me().business
        && ex.ctx.store.read([&](const StoreData& data) { return !isPartnerUser(data, ex.me()); });
    // The master check is skipped for the bearer's own business. Any other id, a missing id or a
    // partner goes through it.
    if (!own && refuseBusinessWriter(ex))
        return;
    const auto raw = jsonObjectBody(ex);
    if (!raw)
        return;
    const AccountBody account = accountBodyOf(*raw);
    const json::object* body = &account.record;
    // Checked here because applyBusinessBody never gets to see this key.
    if (account.contactPerson && account.contactPerson->empty())
        return sendBusinessFieldError(ex, { "contactPerson", "This field may not be blank." });
    // Done also covers a body refused by applyBusinessBody; `error` tells the two apart after the
    // write.
    enum class Outcome { Done, Missing, Taken };
    std::optional<std::pair<std::string, std::string>> error;
    json::object answer;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        BusinessRecordTable& t = data.table<BusinessRecordTable>();
        // Matching the owner as well as the id makes another business's record come out as
        // missing.
        auto it = std::find_if(t.rows.begin(), t.rows.end(),
            [&](const BusinessRecordRow& r) { return id && r.id == *id && r.owner == ex.me().business; });
        if (it == t.rows.end()) {
            // A signed-up business gets its row with the first change.
            const std::optional<BusinessRecordRow> base
                = id ? businessRecordOf(data, *id, ex.me().business) : std::nullopt;
            if (!base)
                return Outcome::Missing;
            t.rows.push_back(*base);
            // push_back may move the rows in memory, which would leave an older iterator dangling,
            // so it is taken afresh.
            it = std::prev(t.rows.end());
        }
        // Changes go into a copy that replaces the row only at the end. A refused body or a taken
        // email therefore leaves the stored row untouched.
        BusinessRecordRow changed = *it;
        if ((error = applyBusinessBody(*body, changed, false)))
            return Outcome::Done;
        // The check runs only when the address really changes. A signed-up business's record can
        // share its email with its own user, and without this test saving it unchanged would be
        // answered as taken.
        if (businessLower(changed.personEmail) != businessLower(it->personEmail)
            && businessEmailTaken(data, changed.personEmail, changed.id))
            return Outcome::Taken;
        // Runs after applyBusinessBody, so these names override the ones split from
        // "contact_person". "contactPerson" sets the full name alone and leaves first and last
        // name as they are.
        if (account.contactPerson)
            changed.personName = *account.contactPerson;
        if (account.firstName)
            changed.personFirst = *account.firstName;
        if (account.lastName)
            changed.personLast = *account.lastName;
        changed.updatedAt = nowMicros();
        *it = changed;
        // Built inside the write, so the answer shows exactly the row just stored.
        answer = businessRecordJson(changed);
        return Outcome::Done;
    });
    if (outcome == Outcome::Missing)
        return sendDetail(ex.res, 404, "Not found.");
    if (outcome == Outcome::Taken)
        return sendBusinessFieldError(ex, { "email", "user with this email already exists." });
    if (error)
        return sendBusinessFieldError(ex, *error);
    sendJson(ex.res, 200, answer);
}

void removeBusinessRecord(Exchange& ex)
{
    const auto id = ex.intParam("id");
    if (refuseBusinessWriter(ex))
        return;
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        // The businesses that signed up are not removed here.
        if (!id || data.business(*id))
            return false;
        BusinessRecordTable& t = data.table<BusinessRecordTable>();
        const auto before = t.rows.size();
        // The owner is part of the condition, so another business's record is not removed and its
        // id gets the same 404 as an unknown one.
        std::erase_if(t.rows, [&](const BusinessRecordRow& r) { return r.id == *id && r.owner == ex.me().business; });
        // The size changes only if a row was erased, which tells a removal from an id that matched
        // nothing.
        return t.rows.size() != before;
    });
    if (!removed)
        return sendDetail(ex.res, 404, "Not found.");
    sendNoContent(ex.res);
}

// The workbook of one page of the records the bearer may see; a page past
// the records answers an empty body.
void exportBusinessPage(Exchange& ex)
{
    if (refuseBusinessWriter(ex))
        return;
    // Uses the list's own matching, so the workbook follows the same filters, search and ordering.
    const std::vector<BusinessRecordRow> found
        = ex.ctx.store.read([&](const StoreData& data) { return businessMatches(ex, data); });
    const std::optional<int> page = textId(businessParam(ex, "page"));
    const std::optional<int> size = textId(businessParam(ex, "page_size"));
    // Both parameters are required here; there is no default page or size.
    if (!page || !size || *page < 1 || *size < 1)
        return sendDetail(ex.res, 400, "page and page_size must be positive numbers.");
    // Set before the early return below, so a page past the records still answers 200, with no
    // file attached.
    ex.res.status = 200;
    // Each factor is widened before multiplying, so large values do not overflow int. With 117
    // records and size 50, page 3 starts at offset 100 and the end is cut to 117, giving 17 rows.
    const std::size_t offset = std::size_t(*page - 1) * std::size_t(*size);
    if (offset >= found.size())
        return;
    const std::size_t end = std::min(found.size(), offset + std::size_t(*size));
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = offset; i < end; ++i) {
        const BusinessRecordRow& r = found[i];
        // The cells must stay in the order of the headings passed to textWorkbook below. A record
        // without a creation time gets an empty cell.
        rows.push_back({ std::to_string(r.id), r.name, r.personName, r.personEmail, r.personContact, r.country, r.state,
            r.city, r.status, r.createdOn ? isoTime(r.createdOn) : std::string() });
    }
    const std::string bytes = textWorkbook("Business",
        { "ID", "Business Name", "Contact Person", "Email", "Phone", "Country", "State", "City", "Status",
            "Created On" },
        rows);
    ex.res.set_header("Content-Disposition", "attachment; filename=\"business.xlsx\"");
    ex.res.set_content(bytes, kXlsxMediaType);
}

// The router asks for a bearer on each route; which users may do what is decided at the start of
// each handler.
void installBusinessRoutes(Router& router, Context&)
{
    router.get("/business/", Access::Bearer, businessList);
    router.post("/business/", Access::Bearer, createBusinessRecord);
    router.get("/business/export/", Access::Bearer, exportBusinessPage);
    router.get("/business/{id:int}/", Access::Bearer, businessOne);
    router.put("/business/{id:int}/", Access::Bearer, updateBusinessRecord);
    router.del("/business/{id:int}/", Access::Bearer, removeBusinessRecord);
}

// ---- The seed ----------------------------------------------------------------

struct BusinessPlace {
    // Empty marks a place without an address, and the seed then sets neither street nor zip code.
    const char* country;
    const char* state;
    const char* city;
    // Put in front of the phone digits; when empty, the digits stand alone.
    const char* dial;
};

// Taken in turn by the account's index, so every tenth account (9, 19, 29) has no address.
constexpr BusinessPlace kBusinessPlaces[] = {
    { "India", "Maharashtra", "Mumbai", "+91" }, { "India", "Karnataka", "Bengaluru", "+91" },
    { "India", "Delhi", "New Delhi", "+91" }, { "India", "Uttar Pradesh", "Lucknow", "+91" },
    { "United States", "California", "Los Angeles", "+1" }, { "United States", "Texas", "Houston", "+1" },
    { "United States", "New York", "New York City", "+1" }, { "United Kingdom", "England", "Manchester", "+44" },
    { "Nepal", "Bagmati", "Kathmandu", "+977" }, { "", "", "", "" }, // an account without an address yet
};

constexpr const char* kBusinessWords[] = { "Nova", "Cedar", "Lumen", "Quarry", "Harbor", "Atlas", "Juniper", "Sable",
    "Vertex", "Orchid", "Granite", "Meadow" };
constexpr const char* kBusinessKinds[]
    = { "Logistics", "Foods", "Textiles", "Clinics", "Software", "Builders", "Traders", "Studios", "Motors", "Labs" };
constexpr const char* kBusinessFirst[]
    = { "Asha", "Rahul", "Meera", "Jonas", "Priya", "Omar", "Lena", "Vikram", "Sofia", "Kenji", "Amara", "Tomas" };
constexpr const char* kBusinessLast[]
    = { "Iyer", "Shah", "Novak", "Mendes", "Khan", "Okafor", "Berg", "Rao", "Costa", "Sato" };
// The first value is empty, so accounts 0, 6, 12 and so on have no follow-up status.
constexpr const char* kBusinessFollowUps[] = { "", "pending", "in_progress", "done", "FAILED", "call-back" };
constexpr const char* kBusinessOpens[] = { "", "opened", "not_opened", "bounced", "read", "N/A" };

// Fills the table in two passes, first the signed-up businesses and then the accounts of business
// 1. Dates are counted back from the current time, while the other generated values depend on the
// index alone and repeat from run to run.
void seedBusinessRecords(StoreData& data, const SeedFiles&)
{
    BusinessRecordTable& t = data.table<BusinessRecordTable>();
    // 400 days ago in microseconds. The Micros cast comes first because the product, about 3.5e13,
    // does not fit a 32-bit int.
    const Micros start = nowMicros() - Micros(400) * 86400 * 1000000;
    // The businesses that signed up, with their first user as contact person.
    for (const Business& b : data.businesses) {
        BusinessRecordRow r;
        r.id = b.id;
        r.owner = b.id;
        r.name = b.name;
        r.country = "India";
        r.state = "Maharashtra";
        r.city = "Mumbai";
        // The accounts that signed up are the newest.
        r.createdOn = r.updatedAt = nowMicros() - Micros(b.id) * 60 * 1000000;
        // Picks the user with the lowest id, whatever order the users are stored in.
        const User* person = nullptr;
        for (const User& u : data.users)
            if (u.business == b.id && (!person || u.id < person->id))
                person = &u;
        if (person) {
            r.personId = person->id;
            r.personName = person->fullName();
            r.personFirst = person->firstName;
            r.personLast = person->lastName;
            r.personEmail = person->email;
            r.personContact = person->contact.is_string() ? std::string(person->contact.get_string()) : std::string();
        }
        t.rows.push_back(std::move(r));
    }
    for (int i = 0; i < 117; ++i) {
        BusinessRecordRow r;
        // Takes ids from the same counter as create, so records added later continue after the
        // seeded ones.
        r.id = t.nextId++;
        r.owner = 1;
        const BusinessPlace& p = kBusinessPlaces[i % std::size(kBusinessPlaces)];
        // Word and kind repeat together after 60 accounts: 0 and 60 both give "Nova Logistics".
        // The suffix from 60 on keeps the names distinct.
        r.name = std::string(kBusinessWords[i % std::size(kBusinessWords)]) + " "
            + kBusinessKinds[(i / 3) % std::size(kBusinessKinds)] + (i >= 60 ? " Group" : "");
        const std::string first = kBusinessFirst[i % std::size(kBusinessFirst)];
        const std::string last = kBusinessLast[(i / 2) % std::size(kBusinessLast)];
        r.personFirst = first;
        r.personLast = last;
        r.personName = first + " " + last;
        r.personId = 60000 + i;
        r.personEmail = businessLower(first) + "." + businessLower(last) + std::to_string(i) + "@client"
            + std::to_string(i % 7) + ".example";
        r.country = p.country;
        r.state = p.state;
        r.city = p.city;
        if (*p.country) {
            r.address = std::to_string(10 + i) + " Market Road";
            r.zipCode = std::to_string(400001 + i * 37);
        }
        // Phones with and without the dial code, some none.
        const std::string digits = std::to_string(9800000000LL + i * 7919LL);
        // Account 0 has no phone, account 1 gets "+919800007919", and account 4 gets the bare
        // "9800031676".
        r.personContact = i % 9 == 0 ? std::string() : (i % 4 == 0 || !*p.dial ? digits : std::string(p.dial) + digits);
        r.status = i % 5 == 3 ? "Inactive" : "Active";
        r.followUpStatus = kBusinessFollowUps[i % std::size(kBusinessFollowUps)];
        r.emailOpenStatus = kBusinessOpens[(i / 2) % std::size(kBusinessOpens)];
        // The words repeat every 12 accounts, so the index is added to keep the links distinct:
        // "nova0", "nova12".
        const std::string slug = businessLower(kBusinessWords[i % std::size(kBusinessWords)]) + std::to_string(i);
        // Covers three forms: none for account 2, a bare host "nova0.example.com" for account 0,
        // and a full address for account 1.
        if (i % 3 != 2)
            r.website = i % 6 == 0 ? slug + ".example.com" : "https://www." + slug + ".example.com/";
        if (i % 2 == 0)
            r.linkedin = "https://www.linkedin.com/company/" + slug + "/about";
        if (i % 4 == 1)
            r.facebook = "https://www.facebook.com/" + slug;
        if (i % 5 == 0)
            r.twitter = "https://x.com/" + slug;
        r.personLastLogin = i % 3 == 0 ? std::string() : isoTime(start + Micros(300 + i) * 3600 * 1000000);
        r.assignedLeads = (i * 13) % 40;
        // One day apart in id order, from 390 days ago for account 0 to 274 days ago for account
        // 116, so sorting by date and by id agree for these accounts.
        r.createdOn = start + Micros(i + 10) * 86400 * 1000000;
        // Zero to nine hours after creation; for every tenth account the two times are equal.
        r.updatedAt = r.createdOn + Micros(i % 10) * 3600 * 1000000;
        t.rows.push_back(std::move(r));
    }
}

} // namespace

// Searches the stored and the built records alike and returns a copy, so changing the result does
// not change the store. An id kept by another business gives none.
std::optional<BusinessRecordRow> businessRecordOf(const StoreData& data, int id, int business)
{
    for (BusinessRecordRow& r : allBusinessRecords(data))
        if (r.id == id && r.owner == business)
            return r;
    return std::nullopt;
}

bool businessRecordExists(const StoreData& data, int id, int business)
{
    return businessRecordOf(data, id, business).has_value();
}

// The same rule as businessVisible, for ids named in other requests: a master may name what their
// business keeps, anyone else just their own business's record.
bool businessRecordUsable(const StoreData& data, const User& me, int id)
{
    return businessRecordExists(data, id, me.business) && (businessIsMaster(data, me) || id == me.business);
}

// The one JSON form of a record, shared by list, single read, create and update. passwordHash is
// left out on purpose of this shape: a key added here reaches everyone who may read the record.
json::object businessRecordJson(const BusinessRecordRow& r)
{
    json::object o;
    o["id"] = r.id;
    json::object user;
    user["id"] = r.personId;
    user["email"] = r.personEmail;
    user["first_name"] = r.personFirst;
    user["last_name"] = r.personLast;
    user["name"] = r.personName;
    user["user_type"] = "Business";
    user["partnership_agreement"] = true;
    user["nda_signed"] = true;
    // An empty phone goes out as null, while the other plain texts go out as empty strings.
    user["contact"] = r.personContact.empty() ? json::value(nullptr) : json::value(r.personContact);
    user["custom_last_login"] = r.personLastLogin;
    o["user"] = std::move(user);
    o["contact_person"] = r.personName;
    o["address"] = r.address;
    o["city"] = r.city;
    o["country"] = r.country;
    o["state"] = r.state;
    o["follow_up_status"] = r.followUpStatus;
    o["business_name"] = r.name;
    o["zip_code"] = businessOpt(r.zipCode);
    o["status"] = r.status;
    o["email_open_status"] = r.emailOpenStatus;
    o["linkedin_url"] = businessOpt(r.linkedin);
    o["facebook_url"] = businessOpt(r.facebook);
    o["website_url"] = businessOpt(r.website);
    // The answer's key differs from the "twitter_url" that applyBusinessBody reads.
    o["x_twitter_url"] = businessOpt(r.twitter);
    // Zero stands for "no time known" and goes out as an empty text instead of a date in 1970.
    o["created_on"] = r.createdOn ? json::value(isoTime(r.createdOn)) : json::value("");
    o["updated_at"] = r.updatedAt ? json::value(isoTime(r.updatedAt)) : json::value("");
    o["assigned_leads_count"] = r.assignedLeads;
    return o;
}

// Ties the seed and the routes together under one name; both functions are local to this file and
// are reached through these pointers.
Feature businessFeature()
{
    return { "business", &seedBusinessRecords, &installBusinessRoutes };
}

} // namespace devserver
