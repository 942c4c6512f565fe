// Partners of the bearer's business (/partners/?user_group=Partner): the
// paged list with its filters and search, one partner, create, update,
// delete, the assignment to business records, the removal of a partner from
// contacts; and the seed of the partners beyond those the contacts refer to.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/auth.h"
#include "core/timefmt.h"
#include "routes/lead_data.h"
#include "routes/business_data.h"
#include "routes/crm_data.h"
#include "routes/task_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <set>

namespace json = boost::json;

namespace devserver {

namespace {

// Shared by the 403 answers of the list and of the four writes that go through `sendDetail`; the
// removal from contacts spells the same sentence out in its own envelope.
const char* const kPartnerForbidden = "You do not have permission to perform this action.";

// The two states split the total without overlap, so `total` equals `inProgress + notStarted`.
struct PartnerLeadCounts {
    int total = 0, inProgress = 0, notStarted = 0;
};

// Scans the assignments of all leads rather than a stored counter, so the figures follow the lead
// table at once. What is counted is assignments: a lead that names the partner twice adds two.
// Without a lead table the result is all zeros.
PartnerLeadCounts partnerLeadCounts(const StoreData& data, int partnerId)
{
    PartnerLeadCounts c;
    const LeadData* leads = data.findTable<LeadData>();
    if (!leads)
        return c;
    for (const auto& [id, lead] : leads->leads)
        for (const PartnerAssignment& a : lead.partners)
            if (a.partnerId == partnerId) {
                // Any status other than "pending" counts as in progress. With one pending
                // assignment and two of other statuses the result is total 3, notStarted 1,
                // inProgress 2. The delete relies on this split to decide whether a partner may
                // go.
                ++c.total;
                (a.status == "pending" ? c.notStarted : c.inProgress)++;
            }
    return c;
}

// The one shape of a partner for the list, the create and update answers and the base of the
// profile, so a key changed here changes in all of them. It needs the store data for the lead
// counts and must therefore run inside a store callback.
json::object partnerJson(const StoreData& data, const Partner& p)
{
    const PartnerLeadCounts counts = partnerLeadCounts(data, p.id);
    json::object o;
    o["id"] = p.id;
    o["name"] = p.name;
    o["partner_name"] = p.name;
    o["email"] = p.email;
    o["phone"] = p.phone;
    o["business_name"] = p.businessName;
    o["user_group"] = "Partner";
    // A partner who has no login yet has no `userId`; the key is still sent, as JSON null.
    o["user_id"] = p.userId ? json::value(*p.userId) : json::value(nullptr);
    o["status"] = p.status;
    o["country"] = p.country;
    o["state"] = p.state;
    o["city"] = p.city;
    o["type"] = p.type;
    o["nda_signed"] = p.ndaSigned;
    o["partnership_agreement"] = p.partnershipAgreement;
    o["leads_count"] = counts.total;
    o["status_counts"] = json::object { { "IN_PROGRESS", counts.inProgress }, { "NOT_STARTED", counts.notStarted } };
    json::array records;
    for (int b : p.businessRecords)
        records.push_back(b);
    o["business_records"] = std::move(records);
    // The same id, name, mail and phone are repeated here under the names of a user record, with
    // the phone as `contact`. The profile replaces this whole object with a fuller one.
    o["created_on"] = isoTime(p.createdOn);
    // The deal owners read the partner's user as a nested record.
    o["user"] = json::object { { "id", p.userId ? json::value(*p.userId) : json::value(nullptr) }, { "name", p.name },
        { "email", p.email }, { "contact", p.phone }, { "nda_signed", p.ndaSigned },
        { "partnership_agreement", p.partnershipAgreement } };
    return o;
}

// An absent parameter and an empty one both come back as an empty string, which the filters below
// read as "not filtering".
std::string partnerParam(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Splits at commas, trims spaces, folds case and drops empty items, so "Sweden, Norway ,," gives
// "sweden" and "norway".
std::vector<std::string> partnerCsv(const std::string& text)
{
    std::vector<std::string> out;
    std::string item;
    // The index runs one past the last character so that the end of the text closes the final item
    // just as a comma would; with `<` the last country would be lost.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            const auto b = item.find_first_not_of(' ');
            const auto e = item.find_last_not_of(' ');
            // An item of nothing but spaces has no first non-space position, and this test keeps
            // it out of the list as well as away from the `substr` below.
            if (b != std::string::npos)
                out.push_back(lower(item.substr(b, e - b + 1)));
            item.clear();
        } else {
            item += text[i];
        }
    }
    return out;
}

// The six filters of the partner list and its search, all together.
bool partnerMatches(const StoreData& data, const Exchange& ex, const Partner& p)
{
    // The search passes when any one of name, email, business name or phone contains it, while the
    // filters after it must each hold. A search for "agency" with `type=Referral` thus needs
    // "agency" in one of the four texts and "referral" in the type.
    const std::string search = partnerParam(ex, "search");
    if (!search.empty() && !containsFolded(p.name, search) && !containsFolded(p.email, search)
        && !containsFolded(p.businessName, search) && !containsFolded(p.phone, search))
        return false;
    // Pairs each query key with the field it tests. The fields are held by pointer to avoid
    // copies, which is fine because `p` outlives the array.
    const std::pair<const char*, const std::string*> texts[]
        = { { "name", &p.name }, { "business_name", &p.businessName }, { "email", &p.email }, { "type", &p.type } };
    for (const auto& [key, value] : texts)
        if (const std::string wanted = partnerParam(ex, key); !wanted.empty() && !containsFolded(*value, wanted))
            return false;
    // Compares as text with the number of assignments in both states together. A partner with two
    // in progress and one not started matches "3", but not "03" or "2". The leads are scanned here
    // only when the filter is given.
    if (const std::string wanted = partnerParam(ex, "status_count"); !wanted.empty()) {
        const PartnerLeadCounts c = partnerLeadCounts(data, p.id);
        if (std::to_string(c.inProgress + c.notStarted) != wanted)
            return false;
    }
    // Unlike the text filters this wants a whole country name, one of the comma-separated ones,
    // regardless of case. A partner without a country never matches, since the split yields no
    // empty items. A value such as "," leaves no countries at all and so matches nobody.
    if (const std::string wanted = partnerParam(ex, "country"); !wanted.empty()) {
        const std::vector<std::string> countries = partnerCsv(wanted);
        if (std::find(countries.begin(), countries.end(), lower(p.country)) == countries.end())
            return false;
    }
    return true;
}

// Answers three kinds of request on one path, tested in this order: the team list, the task tags,
// then the partners. A new kind must be placed before the partner part, which answers whatever is
// left.
void partners(Exchange& ex)
{
    if (isTeamListRequest(ex))
        return answerTeamList(ex);
    // A missing group means partners. Any other group that gets this far, including "partner" in
    // lower case, yields an empty list and not an error.
    const std::string group = ex.req.has_param("user_group") ? ex.req.get_param_value("user_group") : "Partner";
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    if (ex.req.has_param("tag_type") && lower(ex.req.get_param_value("tag_type")) == "task") {
        // Task tags answer as one bare list.
        sendJson(ex.res, 200,
            ex.ctx.store.read([&](const StoreData& data) { return taskTagRows(data, ex.me().business, search); }));
        return;
    }
    // The read callback returns rows, so a refusal has to leave by this flag; an empty array alone
    // would look like a business without partners.
    bool refused = false;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (isPartnerUser(data, ex.me())) {
            refused = true;
            return out;
        }
        if (!crm || group != "Partner")
            return out;
        // Points into the store's own vector, so these pointers hold only within this callback.
        // The rows are turned into JSON before it returns.
        std::vector<const Partner*> found;
        for (const Partner& p : crm->partners)
            if (p.business == ex.me().business && partnerMatches(data, ex, p))
                found.push_back(&p);
        // Newest first, with partners of the same creation time kept in table order. Every other
        // value of `ordering`, or none, sorts by id, which gives the pages a fixed order from
        // request to request.
        if (partnerParam(ex, "ordering") == "-createdAt")
            std::stable_sort(found.begin(), found.end(),
                [](const Partner* a, const Partner* b) { return a->createdOn > b->createdOn; });
        else
            std::sort(found.begin(), found.end(), [](const Partner* a, const Partner* b) { return a->id < b->id; });
        for (const Partner* p : found)
            out.push_back(partnerJson(data, *p));
        return out;
    });
    if (refused)
        return sendDetail(ex.res, 403, kPartnerForbidden);
    // With `all=true` the answer is a bare array; otherwise the rows come inside a page envelope.
    // Clients have to read the two differently.
    if (ex.req.has_param("all") && ex.req.get_param_value("all") == "true")
        return sendJson(ex.res, 200, rows);
    // No window ends the request with nothing more sent from here.
    const auto w = pageWindow(ex, rows.size());
    if (!w)
        return;
    json::array page;
    // `rows[i]` does no range check, so the loop depends on `offset + size` staying within the
    // number of rows.
    for (std::size_t i = w->offset; i < w->offset + w->size; ++i)
        page.push_back(rows[i]);
    json::object envelope = pageEnvelope(ex, *w, rows.size(), std::move(page));
    // The number of rows after filtering, not the length of this page.
    envelope["totalData"] = rows.size();
    sendJson(ex.res, 200, envelope);
}

// ---- Writes -------------------------------------------------------------------

std::optional<json::object> partnerBodyPeek(const Exchange& ex)
{
    // Parses with an error code instead of an exception and sends nothing on failure. That lets
    // the functions that use it return false and leave the request for the caller to answer.
    boost::system::error_code ec;
    json::value v = json::parse(ex.req.body, ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return v.get_object();
}

// Gives null both for an unknown id and for a partner of another business, so the callers treat
// the two alike. The pointer refers into the store and must not be kept after the callback that
// supplied `data`.
const Partner* partnerOfBearer(const StoreData& data, const User& me, int id)
{
    const CrmData* crm = data.findTable<CrmData>();
    const Partner* p = crm ? crm->partner(id) : nullptr;
    return p && p->business == me.business ? p : nullptr;
}

bool partnerEmailValid(const std::string& email)
{
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos
        || email.find(' ') != std::string::npos)
        return false;
    const auto dot = email.find('.', at);
    return dot != std::string::npos && dot > at + 1 && dot + 1 < email.size();
}

// Keeps "not given" apart from "given but blank": a missing key or a value that is not a string
// gives no value, while "   " gives an empty string. The update depends on this to leave unsent
// fields untouched.
std::optional<std::string> partnerText(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    std::string s(v->get_string());
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Only a JSON true or false counts; the string "true" or the number 1 is treated as not sent.
std::optional<bool> partnerFlag(const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    return v && v->is_bool() ? std::optional<bool>(v->get_bool()) : std::nullopt;
}

// Shared by create and update: a field that was sent overwrites the old one, even with a blank,
// and one that was not sent stays. It checks nothing, so both callers validate the email before
// they get here.
void applyPartnerFields(Partner& p, const json::object& body)
{
    if (auto t = partnerText(body, "contactPerson"))
        p.name = *t;
    // Stored in lower case, in line with the folded comparison in `partnerEmailTaken`.
    if (auto t = partnerText(body, "email"))
        p.email = lower(*t);
    if (auto t = partnerText(body, "phone"))
        p.phone = *t;
    if (auto t = partnerText(body, "country"))
        p.country = *t;
    if (auto t = partnerText(body, "state"))
        p.state = *t;
    if (auto t = partnerText(body, "city"))
        p.city = *t;
    if (auto t = partnerText(body, "type"))
        p.type = *t;
    if (auto f = partnerFlag(body, "nda_signed"))
        p.ndaSigned = *f;
    if (auto f = partnerFlag(body, "partnership_agreement"))
        p.partnershipAgreement = *f;
    // Moves the change time on even when the body held none of the known fields.
    p.updatedAt = nowMicros();
}

// Looks through partners and users of all businesses, not just the bearer's. `email` must already
// be lower case, as only the stored side is folded here. `exceptPartner` is the partner being
// edited; a create passes 0, which matches no partner there because new ids start at 1.
bool partnerEmailTaken(const StoreData& data, const std::string& email, int exceptPartner)
{
    if (const CrmData* crm = data.findTable<CrmData>())
        for (const Partner& other : crm->partners)
            if (other.id != exceptPartner && lower(other.email) == email)
                return true;
    for (const User& u : data.users)
        if (lower(u.email) == email) {
            // The partner's own login carries the same address and must not block an update that
            // keeps it. A user tied to another partner, or to none, does make the address taken.
            const auto pid = partnerIdOf(u);
            if (!pid || *pid != exceptPartner)
                return true;
        }
    return false;
}

// Puts the message in an array under the field's name, so a form can show it beside that input:
// `{"email": ["..."]}`.
void sendPartnerFieldError(Exchange& ex, const char* key, const char* text)
{
    sendJson(ex.res, 400, json::object { { key, json::array { text } } });
}

} // namespace

// Returns false with nothing sent when the body is not a partner create, and true once an answer
// has gone out. The caller must not answer again after true. The group name has to be exactly
// "Partner" after trimming.
bool answeredAsPartnerCreate(Exchange& ex)
{
    const auto body = partnerBodyPeek(ex);
    if (!body || partnerText(*body, "group_name").value_or("") != "Partner")
        return false;
    const std::string email = lower(partnerText(*body, "email").value_or(""));
    if (!partnerEmailValid(email)) {
        sendPartnerFieldError(ex, "email", "Enter a valid email address.");
        return true;
    }
    if (partnerText(*body, "contactPerson").value_or("").empty()) {
        sendPartnerFieldError(ex, "contactPerson", "This field may not be blank.");
        return true;
    }
    // The password is optional, and a blank one counts as absent. Its length is taken after
    // trimming, in bytes: seven characters and a trailing space are refused as seven.
    const std::string password = partnerText(*body, "password").value_or("");
    if (!password.empty() && password.size() < 8) {
        sendPartnerFieldError(ex, "password", "Ensure this field has at least 8 characters.");
        return true;
    }
    std::optional<int> businessRecord;
    // An explicit null means the same as leaving the key out; any other value has to be readable
    // as an id.
    if (const json::value* b = body->if_contains("business_record_id"); b && !b->is_null()) {
        businessRecord = jsonId(*b);
        if (!businessRecord) {
            sendPartnerFieldError(ex, "business_record_id", "Incorrect type. Expected pk value.");
            return true;
        }
    }
    enum class Outcome { Done, Refused, Taken, BadBusiness };
    json::object row;
    // The duplicate check, the choice of ids and the insert share one write callback. Split apart,
    // two requests could both find the address free or pick the same id.
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        // Permission comes first, so a bearer without the right gets 403 whether or not the email
        // is taken or the record exists.
        if (isPartnerUser(data, ex.me()) || !holdsPermission(data, ex.me(), "add_partners"))
            return Outcome::Refused;
        if (partnerEmailTaken(data, email, 0))
            return Outcome::Taken;
        if (businessRecord && !businessRecordUsable(data, ex.me(), *businessRecord))
            return Outcome::BadBusiness;
        CrmData& crm = data.table<CrmData>();
        Partner p;
        // One above the highest partner id over all businesses: with 3 and 1005 present the new
        // one is 1006, and in an empty table it is 1.
        p.id = 1;
        for (const Partner& other : crm.partners)
            p.id = std::max(p.id, other.id + 1);
        p.business = ex.me().business;
        const Business* own = data.business(ex.me().business);
        // The bearer's own business name is the default; it gives way to the name of the picked
        // record further down.
        p.businessName = own ? own->name : std::string();
        // The status follows from the password: with one, a user is created below and the partner
        // starts active; without one there is no login yet and the partner is only invited.
        p.status = password.empty() ? "Invited" : "Active";
        p.createdOn = nowMicros();
        applyPartnerFields(p, *body);
        // The partner is listed under the business record picked for it.
        if (businessRecord) {
            p.businessRecords = { *businessRecord };
            if (const auto picked = businessRecordOf(data, *businessRecord, ex.me().business))
                p.businessName = picked->name;
        }
        if (!password.empty()) {
            User u;
            for (const User& other : data.users)
                u.id = std::max(u.id, other.id + 1);
            // Users made here get ids of at least 1000: if the highest is 12 the new one is 1000,
            // if it is 1004 the new one is 1005.
            u.id = std::max(u.id, 1000);
            u.email = email;
            u.username = email;
            // Splits at the first space, so "Ana Maria Silva" becomes "Ana" and "Maria Silva".
            // With no space `find` gives `npos`, `substr` takes the whole name as the first name,
            // and the last name stays empty.
            const auto space = p.name.find(' ');
            u.firstName = p.name.substr(0, space);
            u.lastName = space == std::string::npos ? std::string() : p.name.substr(space + 1);
            u.business = ex.me().business;
            for (const Group& g : data.groups)
                if (g.name == "Partner")
                    u.groups = { g.id };
            u.passwordHash = Auth::hashPassword(password);
            u.contact = json::value(p.phone);
            // The link is kept on both sides: the user names the partner and the partner names the
            // user. Update and delete follow `userId` to reach the login, so the two must be set
            // together.
            u.partnerId = p.id;
            p.userId = u.id;
            data.users.push_back(std::move(u));
        }
        // Built after `userId` is set, so the answer shows the new login, and before the move on
        // the next line, which leaves `p` without dependable contents.
        row = partnerJson(data, p);
        crm.partners.push_back(std::move(p));
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        sendDetail(ex.res, 403, kPartnerForbidden);
        break;
    case Outcome::Taken:
        sendPartnerFieldError(ex, "email", "user with this email already exists.");
        break;
    case Outcome::BadBusiness:
        sendPartnerFieldError(ex, "business_record_id", "Invalid pk - object does not exist.");
        break;
    case Outcome::Done:
        sendJson(ex.res, 201, row);
        break;
    }
    return true;
}

// Returns false, with nothing sent, when the id is not a partner of the bearer's business, so the
// caller can try another reading of it. From there on each path returns true.
bool answeredAsPartnerUpdate(Exchange& ex)
{
    const auto id = ex.intParam("id");
    if (!id
        || !ex.ctx.store.read([&](const StoreData& data) { return partnerOfBearer(data, ex.me(), *id) != nullptr; }))
        return false;
    // Without a usable body the request counts as handled, so the caller adds no second answer.
    const auto body = jsonObjectBody(ex);
    if (!body)
        return true;
    std::optional<std::string> email;
    // An email that is absent or not a string is left alone; a blank one was sent, and fails the
    // check.
    if (auto t = partnerText(*body, "email")) {
        email = lower(*t);
        if (!partnerEmailValid(*email)) {
            sendPartnerFieldError(ex, "email", "Enter a valid email address.");
            return true;
        }
    }
    // A blank password is an error here, unlike in the create: if the key is sent as a string it
    // needs at least 8 characters. To keep the old password the key is left out.
    if (auto t = partnerText(*body, "password"); t && t->size() < 8) {
        sendPartnerFieldError(ex, "password", "Ensure this field has at least 8 characters.");
        return true;
    }
    enum class Outcome { Done, Refused, Taken };
    json::object row;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me()) || !holdsPermission(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        // Passing the partner's own id lets an update resend the present address without being
        // refused as a duplicate.
        if (email && partnerEmailTaken(data, *email, *id))
            return Outcome::Taken;
        CrmData& crm = data.table<CrmData>();
        for (Partner& p : crm.partners)
            if (p.id == *id) {
                applyPartnerFields(p, *body);
                for (User& u : data.users)
                    if (p.userId && u.id == *p.userId) {
                        // Copied from the partner after `applyPartnerFields` has run, so the login
                        // receives the trimmed, folded address and the two records stay equal.
                        u.email = p.email;
                        u.contact = json::value(p.phone);
                        if (auto t = partnerText(*body, "password"))
                            u.passwordHash = Auth::hashPassword(*t);
                    }
                row = partnerJson(data, p);
            }
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        sendDetail(ex.res, 403, kPartnerForbidden);
        break;
    case Outcome::Taken:
        sendPartnerFieldError(ex, "email", "user with this email already exists.");
        break;
    case Outcome::Done:
        sendJson(ex.res, 200, row);
        break;
    }
    return true;
}

// False means the id is no partner of the bearer's business and nothing was sent; true means the
// request has been answered.
bool answeredAsPartnerDelete(Exchange& ex)
{
    const auto id = ex.intParam("id");
    if (!id
        || !ex.ctx.store.read([&](const StoreData& data) { return partnerOfBearer(data, ex.me(), *id) != nullptr; }))
        return false;
    enum class Outcome { Done, Refused, HasLeads };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me()) || !holdsPermission(data, ex.me(), "delete_partners"))
            return Outcome::Refused;
        // A partner still working leads is kept until they are unassigned.
        if (partnerLeadCounts(data, *id).inProgress > 0)
            return Outcome::HasLeads;
        CrmData& crm = data.table<CrmData>();
        const auto it
            = std::find_if(crm.partners.begin(), crm.partners.end(), [&](const Partner& p) { return p.id == *id; });
        // The login is switched off rather than removed, so the user record remains for whatever
        // refers to it. This has to come before the erase, which invalidates `it`.
        for (User& u : data.users)
            if (it->userId && u.id == *it->userId)
                u.active = false;
        crm.partners.erase(it);
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        sendDetail(ex.res, 403, kPartnerForbidden);
        break;
    case Outcome::HasLeads:
        sendDetail(ex.res, 400, "This partner has leads in progress; unassign them first.");
        break;
    case Outcome::Done:
        sendNoContent(ex.res);
        break;
    }
    return true;
}

// Claims the request only if each entry of `partner_ids` is a partner of the bearer's business.
// One foreign or unreadable id is enough to return false with nothing sent, and the caller can
// then treat the ids differently.
bool answeredAsPartnerBusinessAssign(Exchange& ex)
{
    const auto body = partnerBodyPeek(ex);
    const json::value* ids = body ? body->if_contains("partner_ids") : nullptr;
    if (!ids || !ids->is_array() || ids->get_array().empty())
        return false;
    std::vector<int> partnerIds;
    for (const json::value& v : ids->get_array())
        if (const auto id = jsonId(v))
            partnerIds.push_back(*id);
    const bool allPartners = ex.ctx.store.read([&](const StoreData& data) {
        // Unreadable entries were skipped while collecting, so a shorter list shows that there
        // were some. Three entries with one unreadable give 2 against 3, and the body is not taken
        // as a partner assignment.
        return partnerIds.size() == ids->get_array().size()
            && std::all_of(partnerIds.begin(), partnerIds.end(),
                [&](int id) { return partnerOfBearer(data, ex.me(), id) != nullptr; });
    });
    if (!allPartners)
        return false;
    std::vector<int> businessIds;
    // Entries that cannot be read as ids are passed over here; the request fails only when none is
    // left.
    if (const json::value* b = body->if_contains("business_ids"); b && b->is_array())
        for (const json::value& v : b->get_array())
            if (const auto id = jsonId(v))
                businessIds.push_back(*id);
    if (businessIds.empty()) {
        sendPartnerFieldError(ex, "business_ids", "A non-empty list of ids is required.");
        return true;
    }
    enum class Outcome { Done, Refused, BadBusiness };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me()) || !holdsPermission(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        // All records are checked before the first partner is changed, so a bad id leaves every
        // partner as it was.
        for (int b : businessIds)
            if (!businessRecordExists(data, b, ex.me().business))
                return Outcome::BadBusiness;
        // The new list replaces the old one and is not merged with it: a partner on records 4 and
        // 5 who is assigned 6 ends up on 6 alone.
        for (Partner& p : data.table<CrmData>().partners)
            if (std::find(partnerIds.begin(), partnerIds.end(), p.id) != partnerIds.end())
                p.businessRecords = businessIds;
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        sendDetail(ex.res, 403, kPartnerForbidden);
        break;
    case Outcome::BadBusiness:
        sendDetail(ex.res, 400, "One or more business records were not found.");
        break;
    case Outcome::Done:
        sendJson(ex.res, 200, json::object { { "message", "Business assigned successfully" } });
        break;
    }
    return true;
}

namespace {

// The unassign call reports in this `success` and `message` envelope, not in the `detail` form of
// the partner routes.
void refuse(Exchange& ex, int status, const std::string& message)
{
    json::object o;
    o["success"] = false;
    o["message"] = message;
    sendJson(ex.res, status, o);
}

// Takes one partner off a list of contacts. The arguments sit in a nested object: `{"data":
// {"id__in": [3, 8], "partner_id": 5}}`.
void unassignFromContact(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* data = body->if_contains("data");
    // Each step yields null when the one before it is missing or of the wrong type, so a single
    // test below covers all malformed shapes.
    const json::object* d = data && data->is_object() ? &data->get_object() : nullptr;
    const json::value* ids = d ? d->if_contains("id__in") : nullptr;
    const json::value* partner = d ? d->if_contains("partner_id") : nullptr;
    const auto partnerIdValue = partner ? jsonId(*partner) : std::nullopt;
    if (!ids || !ids->is_array() || ids->get_array().empty() || !partnerIdValue) {
        refuse(ex, 400, "data.id__in (a list of contact ids) and data.partner_id are required.");
        return;
    }
    std::vector<int> contactIds;
    for (const json::value& v : ids->get_array()) {
        const auto id = jsonId(v);
        if (!id) {
            refuse(ex, 400, "data.id__in must be a list of integers.");
            return;
        }
        contactIds.push_back(*id);
    }
    const int partnerId = *partnerIdValue;
    enum class Outcome { Done, Refused, NotAssigned, Missing };
    int removed = 0;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& s) {
        if (isPartnerUser(s, ex.me()))
            return Outcome::Refused;
        // First pass: look only. An unknown contact and one the bearer may not see both give "not
        // found", and because nothing has changed yet, the list is carried out as a whole or not
        // at all.
        for (int id : contactIds) {
            auto it = s.contacts.find(id);
            if (it == s.contacts.end() || !canSee(s, ex.me(), it->second))
                return Outcome::Missing;
        }
        // Second pass: `at` cannot throw, as the first pass found each id within the same write.
        // An id listed twice is harmless, since its second turn finds nothing left to remove and
        // adds neither to the count nor to the log.
        for (int id : contactIds) {
            Contact& c = s.contacts.at(id);
            const auto before = c.partners.size();
            c.partners.erase(std::remove_if(c.partners.begin(), c.partners.end(),
                                 [partnerId](const PartnerAssignment& a) { return a.partnerId == partnerId; }),
                c.partners.end());
            if (c.partners.size() != before) {
                // Counts contacts that changed, not assignments removed. With contacts 3 and 8
                // sent and the partner only on 8, the answer says `unassigned` 1.
                ++removed;
                json::object extra;
                extra["partner_id"] = partnerId;
                addLog(s, c, ex.me().id, "Partner Unassigned", extra);
            }
        }
        return removed > 0 ? Outcome::Done : Outcome::NotAssigned;
    });
    switch (outcome) {
    case Outcome::Refused:
        refuse(ex, 403, "You do not have permission to perform this action.");
        return;
    case Outcome::Missing:
        refuse(ex, 404, "Contact not found.");
        return;
    case Outcome::NotAssigned:
        // Nothing to remove is told through `success: false` with status 200, so a client has to
        // read the flag and not just the status.
        refuse(ex, 200, "Partner is not assigned to this contact.");
        return;
    case Outcome::Done: {
        json::object o;
        o["success"] = true;
        o["message"] = "Partner unassigned successfully";
        o["unassigned"] = removed;
        sendJson(ex.res, 200, o);
    }
    }
}

// The names of a comma-separated group list ("Sales,Sub-Admin"), folded.
std::set<std::string> assigneeGroupNames(const Exchange& ex, const char* key)
{
    std::set<std::string> names;
    if (!ex.req.has_param(key))
        return names;
    std::string name;
    // The added comma closes the last name, which would otherwise never reach the set. "Sales,
    // Sub-Admin" gives "sales" and "sub-admin".
    for (char ch : ex.req.get_param_value(key) + ",") {
        if (ch != ',') {
            name += ch;
            continue;
        }
        const auto b = name.find_first_not_of(' ');
        if (b != std::string::npos)
            names.insert(lower(name.substr(b, name.find_last_not_of(' ') - b + 1)));
        name.clear();
    }
    return names;
}

// `names` must already be folded, as `assigneeGroupNames` leaves them. Group ids that lead to no
// group are passed over, and an empty set matches nobody.
bool inAnyGroup(const StoreData& data, const User& u, const std::set<std::string>& names)
{
    return std::any_of(u.groups.begin(), u.groups.end(), [&](int id) {
        const Group* g = data.group(id);
        return g && names.count(lower(g->name)) > 0;
    });
}

// The bearer's colleagues who may be given contacts (everyone of the business
// but partners and inactive users), as the contact filter's "Assigned To"
// options: the whole list at once. `user_group` keeps the members of the
// groups it names (the task and import assignees: "Sales,Sub-Admin"),
// `user_group_exclude` drops them.
void assignees(Exchange& ex)
{
    const std::set<std::string> only = assigneeGroupNames(ex, "user_group");
    const std::set<std::string> without = assigneeGroupNames(ex, "user_group_exclude");
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        // A partner's own login gets an empty list here rather than the 403 of the partner list.
        if (isPartnerUser(data, ex.me()))
            return out;
        for (const User& u : data.users) {
            if (u.business != ex.me().business || !u.active || isPartnerUser(data, u))
                continue;
            // The two filters treat an empty value differently. `user_group=` is present but names
            // no group, so nobody is kept; an empty `user_group_exclude` drops nobody. A user in
            // both a wanted and an excluded group is left out.
            if ((ex.req.has_param("user_group") && !inAnyGroup(data, u, only)) || inAnyGroup(data, u, without))
                continue;
            json::object user;
            user["id"] = u.id;
            user["name"] = u.firstName + " " + u.lastName;
            user["email"] = u.email;
            json::object o;
            // The id appears both on the row and inside `user`, and both are the user's id.
            o["id"] = u.id;
            o["user"] = std::move(user);
            out.push_back(std::move(o));
        }
        return out;
    });
    sendJson(ex.res, 200, rows);
}

// Tags of the bearer's business by name, 20 a page unless told.
void tagAutocomplete(Exchange& ex)
{
    const std::string search = ex.req.has_param("search") ? ex.req.get_param_value("search") : std::string();
    if (ex.req.has_param("tag_type") && lower(ex.req.get_param_value("tag_type")) == "task") {
        // Task tags answer as one bare list.
        sendJson(ex.res, 200,
            ex.ctx.store.read([&](const StoreData& data) { return taskTagRows(data, ex.me().business, search); }));
        return;
    }
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm)
            return out;
        // An empty search lets all tags of the business through; otherwise the name has to contain
        // it, regardless of case.
        for (const Tag& t : crm->tags)
            if (t.business == ex.me().business && (search.empty() || containsFolded(t.name, search))) {
                json::object o;
                o["id"] = t.id;
                o["tag_name"] = t.name;
                o["tag_type"] = "Contact";
                out.push_back(std::move(o));
            }
        return out;
    });
    paged(ex, rows);
}

// The profile of one partner or team member of the bearer's business: a
// partner record when one has the id, else a user of the business. The
// profile's own person is its `user`.
json::object profileUserJson(const std::string& name, const std::string& email, const json::value& contact,
    const std::string& userType, bool agreement)
{
    // Leaves out the id, because the callers differ: the partner branch adds it with the agreement
    // flag and the split name, the plain user branch does not.
    json::object u;
    u["name"] = name;
    u["email"] = email;
    u["contact"] = contact;
    u["custom_last_login"] = "";
    u["user_type"] = userType;
    u["partnership_agreement"] = agreement;
    return u;
}

// Tries three sources for one id and takes the first hit: partner, team member, then user. Where a
// partner and a user share a number the partner wins, so changing the order changes whose profile
// opens.
void partnerProfile(Exchange& ex)
{
    const auto id = ex.intParam("id");
    std::optional<json::object> found = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        // A missing id and a partner's login both end in the 404 at the bottom, the same answer as
        // for an unknown id.
        if (!id || isPartnerUser(data, ex.me()))
            return std::nullopt;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Partner& p : crm->partners)
                if (p.id == *id && p.business == ex.me().business) {
                    json::object o = partnerJson(data, p);
                    o["address"] = "";
                    o["zip_code"] = "";
                    // A change time of zero means none was recorded, and the creation time stands
                    // in for it.
                    o["updated_at"] = isoTime(p.updatedAt ? p.updatedAt : p.createdOn);
                    o["nda_confirmed"] = p.ndaSigned;
                    json::object user
                        = profileUserJson(p.name, p.email, json::value(p.phone), "Partner", p.partnershipAgreement);
                    user["id"] = p.userId ? json::value(*p.userId) : json::value(nullptr);
                    user["nda_signed"] = p.ndaSigned;
                    const auto space = p.name.find(' ');
                    user["first_name"] = p.name.substr(0, space);
                    user["last_name"] = space == std::string::npos ? std::string() : p.name.substr(space + 1);
                    // Overwrites the nested `user` that `partnerJson` put there, so what the
                    // profile needs of it has to be set again above.
                    o["user"] = std::move(user);
                    return o;
                }
        if (const TeamMember* m = findTeamMember(data, ex.me().business, *id))
            return teamMemberProfileJson(data, *m);
        const User* u = data.user(*id);
        if (!u || u->business != ex.me().business)
            return std::nullopt;
        json::object o;
        o["id"] = u->id;
        const Business* b = data.business(u->business);
        o["business_name"] = b ? b->name : std::string();
        o["country"] = "";
        o["address"] = "";
        o["city"] = "";
        o["state"] = "";
        o["zip_code"] = "";
        o["created_on"] = "";
        o["updated_at"] = "";
        // Null, not 0: lead counts are worked out for partners, and a plain user has none to show.
        o["leads_count"] = nullptr;
        o["nda_confirmed"] = false;
        o["user_group"] = "Sales";
        o["user"] = profileUserJson(u->fullName(), u->email, u->contact, "Sales", false);
        return o;
    });
    if (!found)
        return sendDetail(ex.res, 404, "Not found.");
    sendJson(ex.res, 200, *found);
}

void installPartnerRoutes(Router& router, Context&)
{
    router.get("/partners/{id:int}/", Access::Bearer, partnerProfile);
    router.get("/partners/", Access::Bearer, partners);
    router.get("/partners/get-all-partners/", Access::Bearer, assignees);
    router.get("/tags/autocomplete/", Access::Bearer, tagAutocomplete);
    router.put("/records/unassign_partners_from_contact/", Access::Bearer, unassignFromContact);
}

// The partners the contacts refer to get their places, types and agreements;
// more partners follow (ids from 1001), over both businesses, with phones
// with and without "+" and some without a country; and saved lists of them.
void seedPartnerArea(StoreData& data, const SeedFiles&)
{
    // Works on the partners already in the table, so it has to run after they were put there;
    // those added later would miss their place, type and agreements.
    CrmData& crm = data.table<CrmData>();
    // The fixed seed makes the data repeat from one start to the next. All values come from this
    // one sequence, so an extra, missing or moved call of `below` changes everything drawn after
    // it.
    std::mt19937 rng(20240611);
    // Gives 0 to n - 1. The numbers passed below are the lengths of the arrays, written out by
    // hand: an array that gets shorter needs its number lowered too, or the index runs past the
    // end.
    const auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    struct Place {
        const char *country, *state, *city;
    };
    const Place americas[] = { { "United States", "California", "San Francisco" },
        { "United States", "New York", "Brooklyn" }, { "Canada", "Ontario", "Toronto" },
        { "Mexico", "Jalisco", "Guadalajara" }, { "India", "Karnataka", "Bengaluru" },
        { "United Kingdom", "England", "Bristol" }, { "Brazil", "São Paulo", "Campinas" } };
    const Place nordic[] = { { "Sweden", "Stockholm", "Stockholm" }, { "Norway", "Vestland", "Bergen" },
        { "Denmark", "Capital Region", "Copenhagen" }, { "Finland", "Uusimaa", "Espoo" } };
    const char* types[] = { "Solution", "Technology", "Referral Partner", "IT Reseller", "Agency", "" };
    const char* first[] = { "Amara", "Bruno", "Chiara", "Dmitri", "Elif", "Farah", "Gustavo", "Hana", "Ibrahim",
        "Jonas", "Keiko", "Lena", "Mateo", "Nadia", "Oskar", "Priya", "Quentin", "Rosa", "Sami", "Tove", "Uma",
        "Viktor", "Wen", "Yara", "Zane" };
    const char* last[] = { "Adeyemi", "Bergström", "Castillo", "Dubois", "Eriksen", "Fujita", "García", "Haddad",
        "Ivanova", "Jensen", "Kowalski", "Lindqvist", "Moreau", "Nakamura", "Okafor", "Petrov", "Quinn", "Rossi",
        "Sato", "Torres", "Urban", "Varga", "Walsh", "Xu", "Yilmaz" };
    const char* firms[] = { "Northwind", "Blue Harbor", "Summit", "Ironbridge", "Meadowlark", "Copperline", "Tidewater",
        "Granite Peak", "Silver Birch", "Keystone", "Lakeshore", "Redwood", "Aurora", "Beacon" };
    const char* kinds[] = { "Partners", "Solutions", "Referrals", "Resellers", "Agency", "Consulting" };
    // Reads `p.business` to choose the region, so the business has to be set before the call. The
    // place is drawn before the test for a missing country, which means both cases use up two
    // draws.
    auto place = [&](Partner& p) {
        const Place& where = p.business == 1 ? americas[below(7)] : nordic[below(4)];
        // Some partners never gave a country.
        if (below(10) == 0)
            return;
        p.country = where.country;
        p.state = where.state;
        p.city = where.city;
    };
    for (Partner& p : crm.partners) {
        place(p);
        p.type = types[below(6)];
        p.ndaSigned = below(3) != 0;
        p.partnershipAgreement = below(2) == 0;
        p.updatedAt = p.createdOn;
    }
    const Micros start = 1672531200000000LL; // 1 Jan 2023
    // Fills up to 150 partners, counting those already there. With 30 present 120 are added; with
    // 150 or more the total is zero or negative and the loop does not run.
    const int total = 150 - int(crm.partners.size());
    for (int i = 0; i < total; ++i) {
        Partner p;
        p.id = 1001 + i;
        // The first seven tenths go to business 1. For a total of 120 the limit is 84, so ids 1001
        // to 1084 belong to business 1 and 1085 to 1120 to business 2.
        p.business = i < total * 7 / 10 ? 1 : 2;
        const std::string given = first[below(25)];
        const std::string family = last[below(25)];
        p.name = given + " " + family;
        const std::string firm = std::string(firms[below(14)]) + " " + kinds[below(6)];
        p.businessName = firm;
        std::string domain;
        // The domain keeps only letters and digits of the firm, in lower case. The cast to
        // `unsigned char` is required, since `isalnum` and `tolower` are undefined for negative
        // values.
        for (char c : firm)
            if (std::isalnum(static_cast<unsigned char>(c)))
                domain += char(std::tolower(static_cast<unsigned char>(c)));
        std::string mailName;
        for (char c : given)
            if (std::isalpha(static_cast<unsigned char>(c)))
                mailName += char(std::tolower(static_cast<unsigned char>(c)));
        p.email = mailName + "." + std::to_string(p.id) + "@" + domain + ".example";
        // Phones with and without the "+" of their calling code.
        const std::string digits = std::to_string(4155550000LL + i * 7919 % 10000);
        switch (below(3)) {
        case 0:
            p.phone = (p.business == 1 ? "+1" : "+46") + digits;
            break;
        case 1:
            p.phone = digits;
            break;
        default:
            // Splits the ten digits in the middle, as in "+91 41555 57919", so the phones also
            // include one form with spaces.
            p.phone = "+91 " + digits.substr(0, 5) + " " + digits.substr(5);
        }
        p.status = below(8) == 0 ? "Invited" : "Active";
        // The time is in microseconds: up to 699 whole days after the start, plus a second within
        // that day.
        p.createdOn = start + Micros(below(700)) * 86400000000LL + Micros(below(86400)) * 1000000LL;
        p.updatedAt = p.createdOn;
        place(p);
        p.type = types[below(6)];
        p.ndaSigned = below(3) != 0;
        p.partnershipAgreement = below(2) == 0;
        crm.partners.push_back(std::move(p));
    }
    int listId = 1;
    // Starts above the lists already present, so the new ones do not collide with them.
    for (const SavedList& l : crm.lists)
        listId = std::max(listId, l.id + 1);
    const std::pair<const char*, const char*> lists[] = { { "Top Referrers", "Partners who send the most leads." },
        { "EMEA Resellers", nullptr }, { "Onboarding Q3", "Signed this quarter, still onboarding." } };
    for (const auto& [name, description] : lists) {
        SavedList l;
        l.id = listId++;
        l.business = 1;
        l.sourceModel = "lead.Partners";
        l.createdBy = 1;
        l.name = name;
        // "EMEA Resellers" has no description, and its field stays unset rather than empty.
        if (description)
            l.description = std::string(description);
        l.createdOn = start + Micros(below(500)) * 86400000000LL;
        l.updatedAt = l.createdOn + Micros(below(30)) * 86400000000LL;
        // Holds about one in six partners of business 1, at most 18. The set sorts them, so the
        // member rows are made in rising order of partner id.
        std::set<int> chosen;
        // The draw comes before the size test, so each partner of business 1 uses one draw even
        // when the list is full. Swapping the two would shift all values drawn afterwards.
        for (const Partner& p : crm.partners)
            if (p.business == 1 && below(6) == 0 && chosen.size() < 18)
                chosen.insert(p.id);
        // Member ids come from the counter in `crm`, which all lists share, so they stay distinct
        // across lists. Each member joins less than 3000 seconds after the list was created.
        for (int id : chosen)
            l.members.push_back(
                { crm.nextListMemberId++, id, std::nullopt, l.createdOn + Micros(below(3000)) * 1000000LL });
        crm.lists.push_back(std::move(l));
    }
}

} // namespace

// Joins the seed and the routes under one name. The `answeredAs` functions are not among those
// routes: they are called directly, and their result tells the caller whether an answer has been
// sent.
Feature partnerFeature()
{
    return { "partners", &seedPartnerArea, &installPartnerRoutes };
}

} // namespace devserver
