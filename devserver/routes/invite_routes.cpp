// Invitations of the bearer's business (/invitation/): the paged list with
// its search and status, the send in its three bodies (e-mail addresses, a
// WhatsApp number, a saved list), the bulk delete, the resend of a pending
// one and the workbook of them all; and the organisation's unsubscribe
// list (/unsubscribe-list/), which only a master administrator may read.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/contact_export.h"
#include "routes/crm_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <random>
#include <regex>

namespace json = boost::json;

namespace devserver {

namespace {

// Stores invitations and unsubscribed addresses in one table and serves them to the bearer's
// business. The lists filter rows, collect pointers to the matches, sort them and turn them into
// JSON through pageOf while the read call still runs, since the pointers lead into the store. A
// send checks its whole request and gathers its targets first, then adds the invitations in a
// single write, so a refused request stores nothing. inviteVisible decides for list, export,
// resend and delete alike which invitations the bearer may touch, and the unsubscribe list tests
// the bearer's role instead.
struct Invite {
    int id = 0;
    int business = 0;
    // Compared with the bearer's id when the bearer is a partner. The inviter's name and e-mail
    // below are copies taken at sending, so they do not follow later changes of the user.
    int inviterId = 0;
    std::string email;
    std::string inviterName;
    std::string inviterEmail;
    std::string inviteCode;
    std::string status; // as the server writes it ("pending", a few "Pending")
    OptString type; // "email", "whatsapp", "url", "" or none
    // A resend overwrites this, so it holds the time of the last sending and not of the first.
    Micros invitedAt = 0;
    // May be unset even on a completed invitation, as on some of the seeded ones, so test it
    // before use.
    std::optional<Micros> signupAt;
    OptString phone;
    OptString countryCode;
};

// Rows come from the seed. The routes here read them and offer no way to add or remove one.
struct Unsubscribe {
    int id = 0;
    int business = 0;
    std::string email;
    // The seed sets user and contactId together or leaves both unset, and an unset one goes out as
    // null.
    std::optional<int> user;
    OptString userName;
    std::optional<int> contactId;
    OptString country;
    json::value suggestions; // any kind, as people typed or systems sent it
    std::string token;
    Micros at = 0;
    OptString reason;
    OptString ip;
    OptString agent;
};

// Both lists live in one record, so a lookup of the table finds both or neither. Invitation ids
// start at 1, which leaves 0 as a value that matches none.
struct InviteData {
    std::vector<Invite> invites;
    int nextInviteId = 1;
    std::vector<Unsubscribe> unsubscribes;
};

// Keeps unset and empty apart: an unset text becomes null and an empty one stays "". Seeded
// invitation types come in both forms.
json::value optText(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

json::object inviteJson(const Invite& i)
{
    json::object o;
    o["id"] = i.id;
    o["email"] = i.email;
    o["inviter_email"] = i.inviterEmail;
    o["inviter_name"] = i.inviterName;
    o["invite_code"] = i.inviteCode;
    // Sent as stored, so a client may see "pending" and "Pending" side by side. Comparisons in
    // this code lower the status first.
    o["status"] = i.status;
    o["invited_date"] = isoTime(i.invitedAt);
    o["signup_date"] = i.signupAt ? json::value(isoTime(*i.signupAt)) : json::value(nullptr);
    o["phone"] = optText(i.phone);
    o["country_code"] = optText(i.countryCode);
    o["type"] = optText(i.type);
    return o;
}

// An absent parameter and one sent empty give the same empty string, which the callers take as no
// filter.
std::string inviteParam(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// A partner sees the invitations it sent; staff every one of the business.
bool inviteVisible(const StoreData& data, const User& me, const Invite& i)
{
    // The business is tested first, so an inviter id that matches cannot open a row of another
    // business. Delete and resend use this test as well and report a hidden invitation just like a
    // missing one.
    if (i.business != me.business)
        return false;
    return !isPartnerUser(data, me) || i.inviterId == me.id;
}

void inviteList(Exchange& ex)
{
    const std::string search = inviteParam(ex, "search");
    // Lowered here and again on the stored side, so status=PENDING finds rows written in either
    // case.
    std::string status = lower(inviteParam(ex, "status"));
    // The rows say "opened", so without this mapping a request for "open" would match nothing.
    if (status == "open")
        status = "opened";
    // Any other value, or none, means newest first.
    const bool oldest = inviteParam(ex, "ordering") == "invited_date";
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        std::vector<const Invite*> found;
        if (const InviteData* t = data.findTable<InviteData>())
            for (const Invite& i : t->invites) {
                if (!inviteVisible(data, ex.me(), i))
                    continue;
                if (!status.empty() && lower(i.status) != status)
                    continue;
                // One hit is enough: the address, the inviter's name or the phone.
                if (!search.empty() && !containsFolded(i.email, search) && !containsFolded(i.inviterName, search)
                    && !containsFolded(i.phone, search))
                    continue;
                found.push_back(&i);
            }
        std::stable_sort(found.begin(), found.end(), [oldest](const Invite* a, const Invite* b) {
            if (a->invitedAt != b->invitedAt)
                return oldest ? a->invitedAt < b->invitedAt : a->invitedAt > b->invitedAt;
            // One send stamps its whole batch with the same time, so ties are common. The higher
            // id comes first in both orders, which leaves no pair undecided and keeps the pages
            // from shifting between requests.
            return a->id > b->id;
        });
        return pageOf(ex, found, [](const Invite* i) { return inviteJson(*i); });
    });
    // When pageOf gives no page, nothing further is sent from here.
    if (body)
        sendJson(ex.res, 200, *body);
}

// An address a mail server takes: at most 254 characters, 64 before the "@".
bool inviteEmailValid(const std::string& email)
{
    static const std::regex pattern(R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)");
    const auto at = email.find('@');
    // The index of the first "@" equals the number of characters before it, so 64 passes and 65
    // fails. An "@" at index 0 passes that test and is refused by the pattern, which wants at
    // least one character there. The length tests stand first, so the pattern is not run on
    // overlong text.
    return email.size() <= 254 && at != std::string::npos && at <= 64 && std::regex_match(email, pattern);
}

// The addresses one request may invite.
constexpr std::size_t kInviteMaxEmails = 100;

// Derives the code from the id alone. The unsigned product wraps, and six base-32 digits are read
// from its low end: id 1 gives 2654435761, whose digits 17, 13, 30, 14, 3 and 15 spell INV-TP8QDR.
// The multiplier is odd and the six digits cover 30 bits, so two ids below 2^30 cannot share a
// code. The alphabet must keep exactly 32 characters and leaves out I, O, 0 and 1.
std::string inviteCodeFor(int id)
{
    static const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code = "INV-";
    unsigned v = unsigned(id) * 2654435761u;
    for (int k = 0; k < 6; ++k) {
        code += alphabet[v % 32];
        v /= 32;
    }
    return code;
}

// The answer maps the field to a list holding one text, as in {"ids": ["..."]}. The caller still
// has to return after it.
void inviteFieldError(Exchange& ex, const char* key, const char* text)
{
    json::object err;
    err[key] = json::array { text };
    sendJson(ex.res, 400, err);
}

// The record kinds a saved list may be sent as, by the list's model.
std::optional<std::string> listModelOfType(const std::string& type)
{
    if (type == "contact")
        return std::string("contact");
    if (type == "lead")
        return std::string("lead.DynamicDataRecord");
    if (type == "deal")
        return std::string("lead.DealsAndOpportunity");
    if (type == "company")
        return std::string("lead.Company");
    if (type == "partner")
        return std::string("lead.Partners");
    if (type == "business")
        return std::string("lead.BusinessRecord");
    // An unknown kind ends as a 400 on list_type in inviteSend.
    return std::nullopt;
}

// The first key found picks the body: emails, then phone, then list_id. Later keys are ignored, so
// a body with emails and a phone invites the addresses alone, and an emails key holding null is
// refused, not skipped.
void inviteSend(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    struct Target {
        std::string email;
        OptString phone, countryCode;
        std::string type;
    };
    std::vector<Target> targets;
    if (const json::value* emails = body->if_contains("emails")) {
        if (!emails->is_array() || emails->get_array().empty())
            return inviteFieldError(ex, "emails", "Enter at least one e-mail address.");
        // Counted before any address is matched, so an oversized list costs no pattern runs. A
        // hundred pass and 101 are refused.
        if (emails->get_array().size() > kInviteMaxEmails)
            return inviteFieldError(ex, "emails",
                ("Ensure this field has no more than " + std::to_string(kInviteMaxEmails) + " elements.").c_str());
        // The first bad address refuses the whole request. Repeated addresses are not merged: one
        // mentioned twice gets two invitations.
        for (const json::value& e : emails->get_array()) {
            if (!e.is_string() || !inviteEmailValid(std::string(e.get_string())))
                return inviteFieldError(ex, "emails", "Enter a valid email address.");
            targets.push_back({ std::string(e.get_string()), std::nullopt, std::nullopt, "email" });
        }
    } else if (const json::value* phone = body->if_contains("phone")) {
        const json::value* code = body->if_contains("country_code");
        // The number comes without its country code, and both parts are required. "9000000001"
        // with "+91" passes, while "+919000000001" fails here because of the plus sign.
        static const std::regex digits(R"(^\d{10,14}$)");
        static const std::regex dial(R"(^\+\d{1,4}$)");
        if (!phone->is_string() || !std::regex_match(std::string(phone->get_string()), digits))
            return inviteFieldError(ex, "phone", "Enter a valid WhatsApp number.");
        if (!code || !code->is_string() || !std::regex_match(std::string(code->get_string()), dial))
            return inviteFieldError(ex, "country_code", "Enter a valid country code.");
        targets.push_back({ "", std::string(phone->get_string()), std::string(code->get_string()), "whatsapp" });
    } else if (const json::value* listId = body->if_contains("list_id")) {
        const json::value* listType = body->if_contains("list_type");
        const auto id = jsonId(*listId);
        // is_int64 refuses an id sent as text or as 3.0, whatever jsonId would make of it.
        if (!listId->is_int64() || !id)
            return inviteFieldError(ex, "list_id", "A valid integer is required.");
        const std::optional<std::string> model
            = listType && listType->is_string() ? listModelOfType(std::string(listType->get_string())) : std::nullopt;
        if (!model)
            return inviteFieldError(ex, "list_type", "Select a valid choice.");
        // Kept apart from the targets, because a list may exist without members. That one answers
        // 201 with created 0, while an unknown list is a 404.
        bool listFound = false;
        ex.ctx.store.read([&](const StoreData& data) {
            const CrmData* crm = data.findTable<CrmData>();
            if (!crm)
                return 0;
            for (const SavedList& l : crm->lists) {
                // A list of another business, or of another kind than the request names, reads as
                // not found.
                if (l.id != *id || l.business != ex.me().business || l.sourceModel != *model)
                    continue;
                listFound = true;
                for (const ListMember& m : l.members) {
                    std::string email
                        = "member" + std::to_string(m.objectId) + "@list" + std::to_string(l.id) + ".invited.example";
                    if (*model == "contact")
                        if (auto it = data.contacts.find(m.objectId); it != data.contacts.end())
                            if (auto e = it->second.get("email"); e && inviteEmailValid(*e))
                                email = *e;
                    targets.push_back({ email, std::nullopt, std::nullopt, "email" });
                }
            }
            return 0;
        });
        if (!listFound)
            return sendDetail(ex.res, 404, "List not found.");
    } else {
        return sendDetail(ex.res, 400, "Send emails, a phone number or a list.");
    }
    const int created = ex.ctx.store.write([&](StoreData& data) {
        InviteData& t = data.table<InviteData>();
        // One time for the whole batch, so these invitations tie in the list's sort and fall back
        // to their ids.
        const Micros now = nowMicros();
        for (const Target& target : targets) {
            Invite i;
            // Drawn before the code, which is computed from it. The counter only goes up, so the
            // id of a deleted invitation is not given out again.
            i.id = t.nextInviteId++;
            i.business = ex.me().business;
            i.inviterId = ex.me().id;
            i.inviterName = ex.me().fullName();
            i.inviterEmail = ex.me().email;
            i.email = target.email;
            i.phone = target.phone;
            i.countryCode = target.countryCode;
            i.type = target.type;
            i.status = "pending";
            i.inviteCode = inviteCodeFor(i.id);
            i.invitedAt = now;
            t.invites.push_back(std::move(i));
        }
        return int(targets.size());
    });
    json::object out;
    out["detail"] = std::to_string(created) + " invitation(s) sent.";
    out["created"] = created;
    sendJson(ex.res, 201, out);
}

// Deletes what the bearer may delete and names the rest, so the answer is 200 even when every id
// failed.
void inviteBulkDelete(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* ids = body->if_contains("ids");
    if (!ids || !ids->is_array() || ids->get_array().empty())
        return inviteFieldError(ex, "ids", "A list of invitation ids is required.");
    std::vector<int> wanted;
    for (const json::value& v : ids->get_array()) {
        // A single bad entry refuses the request before anything is deleted.
        const auto id = v.is_int64() ? jsonId(v) : std::nullopt;
        if (!id)
            return inviteFieldError(ex, "ids", "Every id must be a positive integer.");
        wanted.push_back(*id);
    }
    // Unknown and hidden ids land here alike, so the answer does not tell the two apart.
    json::array failed;
    const int deleted = ex.ctx.store.write([&](StoreData& data) {
        InviteData& t = data.table<InviteData>();
        int n = 0;
        for (int id : wanted) {
            // Searched anew for each id, because erase shifts the later rows and invalidates
            // iterators to them. With ids [5, 5] the second search finds nothing, so deleted is 1
            // and failed holds 5.
            auto it = std::find_if(t.invites.begin(), t.invites.end(), [&](const Invite& i) { return i.id == id; });
            if (it == t.invites.end() || !inviteVisible(data, ex.me(), *it)) {
                failed.push_back(id);
                continue;
            }
            t.invites.erase(it);
            ++n;
        }
        return n;
    });
    json::object out;
    out["deleted"] = deleted;
    // The key is left out when there were no failures.
    if (!failed.empty())
        out["failed"] = std::move(failed);
    sendJson(ex.res, 200, out);
}

void inviteResend(Exchange& ex)
{
    // No invitation has id 0, so the fallback ends in the 404.
    const int id = ex.intParam("id").value_or(0);
    enum class Outcome { Resent, Missing, NotPending };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        InviteData& t = data.table<InviteData>();
        for (Invite& i : t.invites)
            if (i.id == id && inviteVisible(data, ex.me(), i)) {
                if (lower(i.status) != "pending")
                    return Outcome::NotPending;
                // The new time lifts the invitation to the top of the newest-first list. Its id
                // and code stay, so a code sent earlier remains the current one.
                i.invitedAt = nowMicros();
                return Outcome::Resent;
            }
        return Outcome::Missing;
    });
    if (outcome == Outcome::Missing)
        return sendDetail(ex.res, 404, "Not found.");
    if (outcome == Outcome::NotPending)
        return sendDetail(ex.res, 400, "Only a pending invitation can be resent.");
    sendDetail(ex.res, 200, "Invitation resent.");
}

// Takes every visible invitation in stored order. The search, status and ordering of the list play
// no part here.
void inviteExport(Exchange& ex)
{
    const std::string bytes = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<std::vector<std::string>> rows;
        if (const InviteData* t = data.findTable<InviteData>())
            for (const Invite& i : t->invites)
                if (inviteVisible(data, ex.me(), i))
                    rows.push_back({ std::to_string(i.id), i.email, i.inviterName, i.status, i.type.value_or(""),
                        i.phone ? i.countryCode.value_or("") + " " + *i.phone : "", isoTime(i.invitedAt),
                        i.signupAt ? isoTime(*i.signupAt) : "" });
        return textWorkbook("Invitations",
            { "ID", "Email", "Invited By", "Status", "Type", "Phone", "Invited On", "Signed Up On" }, rows);
    });
    ex.res.set_header("Content-Disposition", "attachment; filename=\"invitations.xlsx\"");
    ex.res.set_content(bytes, kXlsxMediaType);
    ex.res.status = 200;
}

// ---- The unsubscribe list ---------------------------------------------------------

bool isMasterAdmin(const StoreData& data, const User& user)
{
    return userRole(data, user) == BuiltInRole::MasterAdmin;
}

json::object unsubscribeJson(const Unsubscribe& u)
{
    json::object o;
    o["id"] = u.id;
    o["email"] = u.email;
    o["user"] = u.user ? json::value(*u.user) : json::value(nullptr);
    o["user_name"] = optText(u.userName);
    o["contact_id"] = u.contactId ? json::value(*u.contactId) : json::value(nullptr);
    o["country"] = optText(u.country);
    // Passed on unconverted, so a client may get a string, a number, an array or null.
    o["suggestions"] = u.suggestions;
    o["unsubscribe_token"] = u.token;
    o["unsubscribed_at"] = isoTime(u.at);
    o["reason"] = optText(u.reason);
    o["ip_address"] = optText(u.ip);
    o["user_agent"] = optText(u.agent);
    return o;
}

void unsubscribeList(Exchange& ex)
{
    const std::string search = inviteParam(ex, "search");
    const bool oldest = inviteParam(ex, "ordering") == "unsubscribed_at";
    // The read gives an empty result both for a wrong role and when pageOf has no page. This flag
    // tells them apart, so that the 403 goes out for the first alone.
    bool refused = false;
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        if (!isMasterAdmin(data, ex.me())) {
            refused = true;
            return std::nullopt;
        }
        std::vector<const Unsubscribe*> found;
        if (const InviteData* t = data.findTable<InviteData>())
            for (const Unsubscribe& u : t->unsubscribes)
                if (u.business == ex.me().business
                    && (search.empty() || containsFolded(u.email, search) || containsFolded(u.userName, search)
                        || containsFolded(u.reason, search) || containsFolded(u.country, search)))
                    found.push_back(&u);
        // There is no second key here: rows with equal times keep their stored order in either
        // direction, because the sort is stable.
        std::stable_sort(found.begin(), found.end(),
            [oldest](const Unsubscribe* a, const Unsubscribe* b) { return oldest ? a->at < b->at : a->at > b->at; });
        return pageOf(ex, found, [](const Unsubscribe* u) { return unsubscribeJson(*u); });
    });
    if (refused)
        return sendDetail(ex.res, 403, "You do not have permission to perform this action.");
    if (body)
        sendJson(ex.res, 200, *body);
}

// Each route asks for a bearer, and each handler uses ex.me() to limit what it reads or changes.
void installInviteRoutes(Router& router, Context&)
{
    router.get("/invitation/", Access::Bearer, inviteList);
    router.post("/invitation/", Access::Bearer, inviteSend);
    router.post("/invitation/bulk_delete/", Access::Bearer, inviteBulkDelete);
    router.post("/invitation/{id:int}/resend/", Access::Bearer, inviteResend);
    router.get("/invitation/export/", Access::Bearer, inviteExport);
    router.get("/unsubscribe-list/", Access::Bearer, unsubscribeList);
}

// About 120 invitations of business 1 over every status and kind (some
// with a phone and its country code, completed ones with their sign-up
// day), a few of business 2; about 70 unsubscribed addresses, some of a
// contact, some with a blank before the name or text a spreadsheet would run.
void seedInviteArea(StoreData& data, const SeedFiles&)
{
    InviteData& t = data.table<InviteData>();
    // A fixed start value makes the same rows on each start. Both loops draw from this one
    // sequence, so a draw added, removed or moved changes the rows that come after it.
    std::mt19937 rng(20240917);
    const auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    const Micros start = 1704067200000000LL; // 1 Jan 2024
    const Micros day = 86400000000LL;
    const char* first[] = { "amelia", "bilal", "carmen", "dev", "esther", "felix", "grace", "hiro", "ines", "jamal",
        "kira", "leo", "maya", "nils", "olga", "pablo", "quinn", "rania", "soren", "tara" };
    const char* domains[] = { "northwind.io", "bluepeak.com", "acme-labs.co", "meadow.org", "copperline.net" };
    const char* statuses[] = { "pending", "completed", "opened", "expired", "Pending", "completed", "pending" };
    const char* inviters[] = { "Priya Raman", "Daniel Okafor", "" };
    const int inviterIds[] = { 1, 2, 1 };
    for (int n = 0; n < 124; ++n) {
        Invite i;
        i.id = t.nextInviteId++;
        // The first 118 rows go to business 1 and the last six to business 2.
        i.business = n < 118 ? 1 : 2;
        // Index 2 leads back to inviter 1 with an empty name, and an empty name also empties the
        // inviter's e-mail.
        const int who = below(3);
        i.inviterId = i.business == 1 ? inviterIds[who] : 5;
        i.inviterName = i.business == 1 ? inviters[who] : "Hannah Lindqvist";
        i.inviterEmail = i.inviterName.empty() ? "" : "team@kestrum.example";
        i.status = statuses[below(7)];
        i.invitedAt = start + Micros(below(600)) * day + Micros(below(86400)) * 1000000LL;
        // Draws 0 to 2, half of them, make e-mail invitations and 3 a WhatsApp one. A 4 gives
        // "url" or an empty type with neither address nor phone, and a 5 gives an address but
        // leaves the type unset.
        const int kind = below(6);
        if (kind < 3) {
            i.type = "email";
            i.email = std::string(first[below(20)]) + "." + std::to_string(n) + "@" + domains[below(5)];
        } else if (kind == 3) {
            i.type = "whatsapp";
            i.countryCode = below(2) ? "+91" : "+1";
            i.phone = std::to_string(9000000000LL + below(99999999));
        } else if (kind == 4) {
            i.type = below(2) ? OptString("url") : OptString("");
        } else {
            i.email = std::string(first[below(20)]) + "@" + domains[below(5)];
        }
        i.inviteCode = inviteCodeFor(i.id);
        // The second draw happens for completed rows alone. About one in five of them stays
        // without a sign-up day, and the others get one 1 to 20 days after the invitation.
        if (lower(i.status) == "completed" && below(5) != 0)
            i.signupAt = i.invitedAt + Micros(1 + below(20)) * day;
        t.invites.push_back(std::move(i));
    }
    const char* names[]
        = { "Ava Thompson", "  Liam Brooks", "Noah Patel", "=HYPERLINK(\"http://x.example\")", "Olivia Chen",
              "Mia Rossi", "+Lucas Meyer", "Sofia García", "Ethan Park", "Zara Ali", "-Ben Hall", "@Eve Stone" };
    const char* reasons[] = { "Not interested", "Too many emails", "Never signed up", "Content not relevant", "Other",
        "not interested", "Not interested anymore" };
    const char* countries[] = { "India", "United States", "Germany", "Brazil", "United Kingdom", "" };
    for (int n = 0; n < 72; ++n) {
        Unsubscribe u;
        u.id = n + 1;
        u.business = n < 68 ? 1 : 2;
        const char* name = names[below(12)];
        u.userName = below(9) == 0 ? OptString() : OptString(name);
        u.email = "optout" + std::to_string(n) + "@" + domains[below(5)];
        // About two in three rows belong to a contact.
        if (below(3) != 0) {
            u.contactId = 1 + below(40);
            u.user = 100 + n;
        }
        // The empty last entry leaves the country unset, so the client gets null and not an empty
        // text.
        if (const char* c = countries[below(6)]; *c)
            u.country = c;
        u.reason = below(8) == 0 ? OptString() : OptString(reasons[below(7)]);
        // Draws 3 and 4 both reach the default, so about two in five suggestions are null.
        switch (below(5)) {
        case 0:
            u.suggestions = "Send fewer emails, please";
            break;
        case 1:
            u.suggestions = 3;
            break;
        case 2:
            u.suggestions = json::array { "weekly digest", "no promos" };
            break;
        default:
            u.suggestions = nullptr;
        }
        u.token = "tok-" + std::to_string(n * 7919);
        u.at = start + Micros(below(600)) * day + Micros(below(86400)) * 1000000LL;
        u.ip = "203.0.113." + std::to_string(below(250));
        u.agent = "Mozilla/5.0";
        t.unsubscribes.push_back(std::move(u));
    }
}

} // namespace

Feature inviteFeature()
{
    return { "invites", &seedInviteArea, &installInviteRoutes };
}

} // namespace devserver
