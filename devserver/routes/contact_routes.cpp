// Contacts: the paged and filtered list, CRUD, the activity log, notes, the
// bulk actions, call fields and the Excel export; and the master pool
// (/mastercontacts/). Everything is scoped to the signed-in user's business
// (a partner user sees only the contacts assigned to it); another business's
// contact is indistinguishable from one that does not exist.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/contact_export.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"
#include "routes/crm_seed.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <regex>
#include <set>
#include <unordered_set>

namespace json = boost::json;

namespace devserver {

namespace {

// Counted in bytes by std::string::size. In this file it bounds only the names given in
// product_tags; the other short texts are measured before the route runs.
constexpr std::size_t kMaxLength = 255;
// Bounds the fields named by longField and the text of a note; customLog allows four times as
// much, 20000.
constexpr std::size_t kMaxLongLength = 5000;

// Picks the fields that applyFields measures itself against kMaxLongLength. A key not listed here
// gets no length check in applyFields.
bool longField(const std::string& key)
{
    return key == "remarks" || key == "message" || key == "keywords" || key == "technologies";
}

bool validEmail(const std::string& s)
{
    static const std::regex re(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
    return std::regex_match(s, re);
}

// Cuts blanks, tabs and line ends from both ends and leaves those inside alone. For "  hi " the
// first kept index is 2 and the last 3, so two characters are copied. A text of blanks only gives
// an empty string, which callers use as their test for blank.
std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void forbid(Exchange& ex)
{
    sendDetail(ex.res, 403, "You do not have permission to perform this action.");
}

// More ids than a screen can select; past it a request is refused before
// any work is done.
constexpr std::size_t kMaxIdsPerRequest = 10000;

// A list of ids under key, each once, in the order given; empty (and
// answered 400) when it is not one.
std::optional<std::vector<int>> idList(Exchange& ex, const json::object& body, const char* key, bool allowEmpty)
{
    const json::value* v = body.if_contains(key);
    // allowEmpty lets through only an array that is present and empty. A missing key or a null is
    // refused either way, so a caller with an optional list must test for the key first, as
    // addNote does.
    if (!v || v->is_null() || (v->is_array() && v->get_array().empty() && !allowEmpty)) {
        sendDetail(ex.res, 400, std::string(key) + " is required.");
        return std::nullopt;
    }
    // Counts the ids as sent, repeats included, because it runs before duplicates are dropped.
    if (v->is_array() && v->get_array().size() > kMaxIdsPerRequest) {
        sendDetail(ex.res, 400,
            std::string(key) + " has more than " + std::to_string(kMaxIdsPerRequest) + " ids; send them in parts.");
        return std::nullopt;
    }
    std::vector<int> out;
    // [5, 3, 5] comes out as [5, 3]. The bulk actions lean on this: in bulkDelete a second 5 would
    // no longer be found and would be reported as failed although it had just been deleted.
    std::unordered_set<int> seen;
    bool ok = v->is_array();
    // A value that is no array skips the loop with ok false and gets the same answer as an array
    // holding a bad item. One bad item refuses the whole list, so a caller never works on part of
    // it.
    if (ok)
        for (const json::value& item : v->get_array()) {
            const auto id = jsonId(item);
            if (!id) {
                ok = false;
                break;
            }
            if (seen.insert(*id).second)
                out.push_back(*id);
        }
    if (!ok) {
        sendDetail(ex.res, 400, std::string(key) + " must be a list of integers.");
        return std::nullopt;
    }
    return out;
}

// Unlike idList, which answers with a detail text, this puts the message in an array under the
// field's own name. An empty result means the 400 has already been sent, so the caller must only
// return.
std::optional<int> idField(Exchange& ex, const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || v->is_null()) {
        json::object err;
        err[key] = json::array { "This field is required." };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    const auto id = jsonId(*v);
    if (!id) {
        json::object err;
        err[key] = json::array { "A valid integer is required." };
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    return id;
}

// Applies the writable fields of body to c. Read-only fields (id, times,
// users, business) and unknown keys are ignored, as the main API does.
json::object applyFields(
    StoreData& data, Contact& c, const json::object& body, bool partial, std::vector<std::string>& changed)
{
    // Errors are collected rather than returned at the first one, so the client sees them for all
    // fields at once. Fields that passed are already written to c by then. The caller must
    // therefore pass a contact it can throw away and store it only when the result is empty.
    json::object errors;
    auto fail = [&errors](const std::string& key, const std::string& message) {
        errors[key] = json::array { json::value(message) };
    };
    for (const std::string& key : kContactTextKeys) {
        const json::value* v = body.if_contains(key);
        if (!v)
            continue;
        // Taken before the write so that the end of the loop can tell a real change from a resent
        // value; only real changes of text reach the log.
        const OptString before = c.get(key);
        // Null removes the key, while an empty string is kept as an empty value. A key missing
        // from the body leaves the field as it was.
        if (v->is_null()) {
            c.text.erase(key);
        } else if (v->is_string()) {
            // Trimming comes first, so the length and blank checks further down see the text as it
            // will be stored.
            c.text[key] = trimmed(std::string(v->get_string()));
        } else if (v->is_number()) {
            // A number is taken as its JSON text: a phone sent as 12345 is stored as "12345".
            c.text[key] = json::serialize(*v);
        } else {
            fail(key, "Not a valid string.");
            continue;
        }
        // The short ones are measured before any route runs (routes/access_rules.cpp).
        if (const OptString now = c.get(key); now && longField(key) && now->size() > kMaxLongLength)
            fail(key, "Ensure this field has no more than " + std::to_string(kMaxLongLength) + " characters.");
        if (before != c.get(key))
            changed.push_back(key);
    }
    // Rests on the loop above having copied the name into c. A name of blanks has been trimmed to
    // nothing by now and is refused as blank. The test on errors keeps "Not a valid string." from
    // being replaced when the name had a wrong type.
    const json::value* name = body.if_contains("name");
    if (!name && !partial)
        fail("name", "This field is required.");
    else if (name && name->is_null())
        fail("name", "This field may not be null.");
    else if (name && (!c.get("name") || c.get("name")->empty()) && !errors.contains("name"))
        fail("name", "This field may not be blank.");
    // Looks at the contact's resulting e-mail, not at the body. On an update that leaves the
    // e-mail out, the stored one is checked again. An empty one passes, so the field can be
    // blanked.
    if (const OptString email = c.get("email"); email && !email->empty() && !validEmail(*email))
        fail("email", "Enter a valid email address.");

    // May be null when there is no CRM table yet. Every company id or tag id is then unknown and
    // refused, while a null company still clears the field.
    const CrmData* crm = data.findTable<CrmData>();
    if (const json::value* v = body.if_contains("associated_company_id")) {
        const auto companyId = jsonId(*v);
        const Company* company = companyId && crm ? crm->company(*companyId) : nullptr;
        if (v->is_null()) {
            c.companyId.reset();
        } else if (company && company->business == c.business) {
            // The company must belong to the contact's own business, so c.business has to be set
            // before applyFields is called, as create does. A company of another business gets the
            // same message as one that does not exist.
            c.companyId = company->id;
        } else {
            fail("associated_company_id", "Invalid pk \"" + json::serialize(*v) + "\" - object does not exist.");
        }
        changed.push_back("associated_company_id");
    }
    if (const json::value* v = body.if_contains("tags")) {
        // Gathered aside and assigned only when every id is known and of this business; one bad id
        // leaves c.tags untouched.
        std::vector<int> tags;
        bool ok = v->is_array();
        if (ok)
            for (const json::value& t : v->get_array()) {
                const auto tagId = jsonId(t);
                const Tag* tag = tagId && crm ? crm->tag(*tagId) : nullptr;
                if (!tag || tag->business != c.business) {
                    ok = false;
                    break;
                }
                tags.push_back(tag->id);
            }
        if (ok)
            c.tags = tags;
        else
            fail("tags", "Expected a list of tag ids of this business.");
        changed.push_back("tags");
    }
    if (const json::value* v = body.if_contains("verified")) {
        if (v->is_bool())
            c.verified = v->get_bool();
        else
            fail("verified", "Must be a valid boolean.");
    }
    // Product tags by name: an existing tag of the business (the case does
    // not matter), else a new one; the contact then holds exactly these.
    if (const json::value* v = body.if_contains("product_tags")) {
        std::vector<std::string> names;
        bool ok = v->is_array();
        if (ok)
            for (const json::value& t : v->get_array()) {
                const std::string name = t.is_string() ? trimmed(std::string(t.get_string())) : std::string();
                if (name.empty() || name.size() > kMaxLength) {
                    ok = false;
                    break;
                }
                names.push_back(name);
            }
        // New tags go straight into the store and not into the caller's copy of the contact, so
        // they are made only when nothing has failed. This block has to stay last: an error found
        // after it would refuse the request but leave the new tags behind.
        if (!ok)
            fail("product_tags", "Expected a list of tag names.");
        else if (errors.empty()) {
            CrmData& crm = data.table<CrmData>();
            const auto lower = [](std::string s) {
                std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
                return s;
            };
            std::vector<int> tags;
            for (const std::string& name : names) {
                // Zero stands for "not found", which works because new ids start at 1. The names
                // are compared in lower case, so "VIP" finds an existing "vip", and the stored
                // spelling is kept.
                int found = 0;
                for (const Tag& t : crm.tags)
                    if (t.business == c.business && lower(t.name) == lower(name))
                        found = t.id;
                if (!found) {
                    // One above the highest tag id of all businesses, since the table is shared:
                    // with ids 2 and 7 present the new tag gets 8. The tag is added at once, so
                    // the same name later in this list finds it instead of making a second one.
                    int next = 1;
                    for (const Tag& t : crm.tags)
                        next = std::max(next, t.id + 1);
                    crm.tags.push_back({ next, c.business, name });
                    found = next;
                }
                // Two spellings of one tag, such as "New" and "new", lead to the same id, which
                // the contact holds once.
                if (std::find(tags.begin(), tags.end(), found) == tags.end())
                    tags.push_back(found);
            }
            // Replaces whatever the "tags" key set earlier, so product_tags wins when a body
            // carries both.
            c.tags = tags;
            changed.push_back("tags");
        }
    }
    return errors;
}

// Runs f on the bearer's contact, or answers 404.
template <class F> void withOwnContact(Exchange& ex, int id, F&& f)
{
    // The lookup, the permission check and f share one write call, so f works on the very contact
    // that was checked. Both a missing contact and one the user may not see return false and get
    // the same 404. f sends its own answer.
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        auto it = data.contacts.find(id);
        if (it == data.contacts.end() || !canSee(data, ex.me(), it->second))
            return false;
        // f may erase the contact, as removeOne does, so the iterator and the reference must not
        // be used after this call.
        f(data, it->second);
        return true;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void list(Exchange& ex)
{
    // An empty result ends the handler without an answer from here, as it does in the other
    // handlers that read a query.
    const auto q = readContactQuery(ex);
    if (!q)
        return;
    const bool minimal = ex.req.has_param("minimal_data") && ex.req.get_param_value("minimal_data") == "true";
    const bool unpaged = ex.req.has_param("all") && ex.req.get_param_value("all") == "true";
    // The found pointers lead into the store's own contacts, so the rows have to be turned into
    // JSON before this callback ends.
    ex.ctx.store.read([&](const StoreData& data) {
        const auto found = findContacts(data, data.contacts, *q, ex.me(), true);
        const auto row = [&](const Contact* c) { return contactRow(data, *c, minimal); };
        if (!unpaged) {
            pagedOf(ex, found, row);
            return;
        }
        json::array out;
        out.reserve(found.size());
        for (const Contact* c : found)
            out.push_back(row(c));
        sendJson(ex.res, 200, out);
    });
}

void create(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // An empty object means the 400 has been sent inside the callback; the 201 below is then
    // skipped, so there is one answer per request.
    const json::object out = ex.ctx.store.write([&](StoreData& data) -> json::object {
        Contact c;
        // Set before applyFields, which compares the business of companies and tags with it.
        c.business = ex.me().business;
        std::vector<std::string> changed;
        json::object errors = applyFields(data, c, *body, false, changed);
        if (!errors.empty()) {
            sendJson(ex.res, 400, errors);
            return {};
        }
        // Must come before the partner assignment, which takes createdOn as its date.
        c.createdOn = c.updatedAt = nowMicros();
        c.createdBy = c.updatedBy = ex.me().id;
        // A partner's own contact is assigned to it, or it could not see it.
        if (isPartnerUser(data, ex.me()))
            if (const auto pid = partnerIdOf(ex.me()))
                c.partners.push_back({ *pid, c.createdOn, "active", std::nullopt });
        // The id is drawn only after the fields have passed, so a refused request uses none up.
        // The log and the answer are then made from the stored contact, not from the local one.
        c.id = data.nextContactId++;
        auto& stored = data.contacts.emplace(c.id, c).first->second;
        addLog(data, stored, ex.me().id, "Contact Created");
        return contactDetail(data, stored);
    });
    if (!out.empty())
        sendJson(ex.res, 201, out);
}

// Serves PUT and PATCH. The one difference is that with partial false a missing name is an error;
// in both cases other fields missing from the body keep their values.
void update(Exchange& ex, bool partial)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    withOwnContact(ex, id.value_or(0), [&](StoreData& data, Contact& stored) {
        // Work is done on a copy and assigned back only after every field has passed, so a request
        // with one bad field leaves the stored contact unchanged.
        Contact c = stored;
        std::vector<std::string> changed;
        json::object errors = applyFields(data, c, *body, partial, changed);
        if (!errors.empty()) {
            sendJson(ex.res, 400, errors);
            return;
        }
        c.updatedAt = nowMicros();
        c.updatedBy = ex.me().id;
        // Before the log entry and the answer, both of which are made from the stored contact.
        stored = c;
        json::array fields;
        for (const std::string& f : changed)
            fields.push_back(json::value(f));
        json::object extra;
        extra["fields"] = std::move(fields);
        addLog(data, stored, ex.me().id, "Contact Updated", std::move(extra));
        sendJson(ex.res, 200, contactDetail(data, stored));
    });
}

void removeOne(Exchange& ex)
{
    // A partner user is refused before the contact is looked up, so it gets 403 whether or not the
    // id exists.
    const bool partner = ex.ctx.store.read([&](const StoreData& data) { return isPartnerUser(data, ex.me()); });
    if (partner) {
        forbid(ex);
        return;
    }
    withOwnContact(ex, ex.intParam("id").value_or(0), [&](StoreData& data, Contact& c) {
        // Copied because erase destroys the contact that c refers to; c must not be read after it.
        const int id = c.id;
        data.contacts.erase(id);
        sendNoContent(ex.res);
    });
}

void bulkDelete(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto ids = idList(ex, *body, "id__in", false);
    if (!ids)
        return;
    json::array failed;
    // Carries the partner refusal out of the callback, whose result is only the count. Without it
    // a refusal would look like a request that deleted nothing.
    bool refused = false;
    const int deleted = ex.ctx.store.write([&](StoreData& data) {
        if (isPartnerUser(data, ex.me())) {
            refused = true;
            return 0;
        }
        int n = 0;
        for (int id : *ids) {
            // Ids that do not exist and ids the user may not see land in failed alike. The rest
            // are still deleted and the answer stays 200: for ids 1, 2 and 3 with 2 unknown it
            // holds deleted 2 and failed [2].
            auto it = data.contacts.find(id);
            if (it == data.contacts.end() || !canSee(data, ex.me(), it->second)) {
                failed.push_back(id);
                continue;
            }
            data.contacts.erase(it);
            ++n;
        }
        return n;
    });
    if (refused) {
        forbid(ex);
        return;
    }
    json::object out;
    out["deleted"] = deleted;
    if (!failed.empty())
        out["failed"] = std::move(failed);
    sendJson(ex.res, 200, out);
}

// Name, e-mail and groups are those of the user as it is now, and the contact's name and e-mail
// likewise, not as they were when the entry was written. A user that no longer exists leaves its
// id, a null name and e-mail and no groups.
json::object logJson(const StoreData& data, const ContactLogEntry& e, const Contact& c)
{
    json::object o;
    o["action"] = e.action;
    o["object_id"] = c.id;
    o["timestamp"] = isoTime(e.at);
    o["extra_info"] = e.extra;
    o["model_name"] = e.modelName;
    json::object by;
    const User* u = data.user(e.userId);
    by["id"] = e.userId;
    by["name"] = u ? json::value(u->fullName()) : json::value(nullptr);
    by["email"] = u ? json::value(u->email) : json::value(nullptr);
    json::array groups;
    if (u)
        for (int g : u->groups)
            if (const Group* group = data.group(g))
                groups.push_back(json::value(group->name));
    by["groups"] = std::move(groups);
    o["performed_by"] = std::move(by);
    o["contact_id"] = c.id;
    o["contact_name"] = c.get("name") ? json::value(*c.get("name")) : json::value(nullptr);
    o["contact_email"] = c.get("email") ? json::value(*c.get("email")) : json::value(nullptr);
    return o;
}

void contactLogs(Exchange& ex)
{
    if (!ex.req.has_param("contact_id")) {
        sendDetail(ex.res, 400, "contact_id is required.");
        return;
    }
    const auto parsed = textId(ex.req.get_param_value("contact_id"));
    if (!parsed) {
        sendDetail(ex.res, 400, "contact_id must be an integer.");
        return;
    }
    const int id = *parsed;
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        auto it = data.contacts.find(id);
        if (it == data.contacts.end() || !canSee(data, ex.me(), it->second))
            return std::nullopt;
        const Contact& c = it->second;
        std::vector<const ContactLogEntry*> entries;
        // Without a CRM table the list stays empty and the answer is a normal one with total_logs
        // 0, not a 404.
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const ContactLogEntry& e : crm->logs)
                if (e.contactId == c.id && e.business == c.business)
                    entries.push_back(&e);
        // Newest first. The sort is stable, so entries with the same time keep the order in which
        // they are stored.
        std::stable_sort(entries.begin(), entries.end(),
            [](const ContactLogEntry* a, const ContactLogEntry* b) { return a->at > b->at; });
        json::array logs;
        for (const ContactLogEntry* e : entries)
            logs.push_back(logJson(data, *e, c));
        json::object o;
        o["contact_id"] = c.id;
        o["contact_name"] = c.get("name") ? json::value(*c.get("name")) : json::value(nullptr);
        o["contact_email"] = c.get("email") ? json::value(*c.get("email")) : json::value(nullptr);
        // Must be read before the next line moves the array away; afterwards the count would no
        // longer be that of the logs.
        o["total_logs"] = static_cast<std::int64_t>(logs.size());
        o["logs"] = std::move(logs);
        return o;
    });
    if (!body)
        sendDetail(ex.res, 404, "Not found.");
    else
        sendJson(ex.res, 200, *body);
}

// A required, non-blank text field; answered 400 otherwise.
std::optional<std::string> textField(Exchange& ex, const json::object& body, const char* key, std::size_t maxLength)
{
    const json::value* v = body.if_contains(key);
    json::object err;
    if (!v || v->is_null())
        err[key] = json::array { "This field is required." };
    else if (!v->is_string())
        err[key] = json::array { "Not a valid string." };
    else if (trimmed(std::string(v->get_string())).empty())
        err[key] = json::array { "This field may not be blank." };
    else if (v->get_string().size() > maxLength)
        err[key] = json::array { json::value(
            "Ensure this field has no more than " + std::to_string(maxLength) + " characters.") };
    if (!err.empty()) {
        sendJson(ex.res, 400, err);
        return std::nullopt;
    }
    return std::string(v->get_string());
}

void customLog(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = idField(ex, *body, "contact_id");
    if (!id)
        return;
    const auto message = textField(ex, *body, "message", kMaxLongLength * 4);
    if (!message)
        return;
    withOwnContact(ex, *id, [&](StoreData& data, Contact& c) {
        // The text under the key every log reader looks for.
        json::object extra;
        extra["custom_log_message"] = *message;
        addLog(data, c, ex.me().id, "Custom Log", extra);
        json::object out;
        out["message"] = "Log added successfully";
        // Takes the last entry as the one just added, which holds because addLog and this line run
        // in the same write call. Nothing that writes a log entry may be put between them.
        out["log"] = logJson(data, data.table<CrmData>().logs.back(), c);
        sendJson(ex.res, 201, out);
    });
}

void addNote(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto text = textField(ex, *body, "note", kMaxLongLength);
    if (!text)
        return;
    const auto id = idField(ex, *body, "contact_id");
    if (!id)
        return;
    // All lists are checked before the store is touched, so a bad one leaves no note and uses up
    // no note id. An absent key becomes an empty list, so the note and its answer hold all five
    // keys. The ids are checked for form only, not for whether they exist.
    json::object associations;
    for (const char* key :
        { "associated_contacts", "associated_leads", "associated_deals", "associated_teams", "associated_partners" }) {
        if (!body->contains(key)) {
            associations[key] = json::array();
            continue;
        }
        const auto ids = idList(ex, *body, key, true);
        if (!ids)
            return;
        json::array list;
        for (int v : *ids)
            list.push_back(v);
        associations[key] = std::move(list);
    }
    withOwnContact(ex, *id, [&](StoreData& data, Contact& c) {
        CrmData& crm = data.table<CrmData>();
        Note n;
        n.id = crm.nextNoteId++;
        n.business = c.business;
        n.contactId = c.id;
        n.createdBy = ex.me().id;
        n.text = trimmed(*text);
        n.associations = associations;
        n.createdOn = nowMicros();
        // Stores a copy, so n can still be read below for the log entry and the answer.
        crm.notes.push_back(n);
        json::object extra;
        extra["note"] = n.text;
        extra["note_id"] = n.id;
        addLog(data, c, ex.me().id, "Note Added", extra);
        json::object out;
        out["id"] = n.id;
        out["note"] = n.text;
        out["contact_id"] = c.id;
        for (const auto& item : associations)
            out[item.key()] = item.value();
        out["created_by"] = userRef(data, n.createdBy);
        out["created_on"] = isoTime(n.createdOn);
        sendJson(ex.res, 201, out);
    });
}

// Applies f to every listed contact the bearer may see; the others are named in "failed".
template <class F>
std::pair<int, json::array> forEachOwn(StoreData& data, const User& me, const std::vector<int>& ids, F&& f)
{
    int done = 0;
    json::array failed;
    for (int id : ids) {
        auto it = data.contacts.find(id);
        if (it == data.contacts.end() || !canSee(data, me, it->second)) {
            failed.push_back(id);
            continue;
        }
        f(it->second);
        ++done;
    }
    return { done, std::move(failed) };
}

void moveToLeads(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto ids = idList(ex, *body, "contact_ids", false);
    if (!ids)
        return;
    // Each contact is logged first and then handed to leadFromContact. Ids that are unknown or out
    // of the user's sight are skipped and listed in failed.
    auto [moved, failed] = ex.ctx.store.write([&](StoreData& data) {
        return forEachOwn(data, ex.me(), *ids, [&](Contact& c) {
            addLog(data, c, ex.me().id, "Moved To Leads");
            leadFromContact(data, c, ex.me().id);
        });
    });
    json::object out;
    // The plural follows the count: "1 contact moved to leads", but "0 contacts" and "2 contacts".
    out["message"] = std::to_string(moved) + (moved == 1 ? " contact" : " contacts") + " moved to leads";
    out["moved"] = moved;
    if (!failed.empty())
        out["failed"] = std::move(failed);
    sendJson(ex.res, 200, out);
}

void bulkAssignPartners(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto contacts = idList(ex, *body, "contact_ids", false);
    if (!contacts)
        return;
    const auto partners = idList(ex, *body, "partners_id", false);
    if (!partners)
        return;
    // The result has three meanings, told apart at the end: empty is a partner user and gives 403,
    // an object without "assigned" is an unknown partner and gives 400, and one with it gives 200.
    // Keep that key out of the error object.
    std::optional<json::object> out = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        if (isPartnerUser(data, ex.me()))
            return std::nullopt;
        const CrmData& crm = data.table<CrmData>();
        // Every partner is checked before any contact is changed, so one unknown id refuses the
        // request with nothing assigned.
        for (int pid : *partners) {
            const Partner* p = crm.partner(pid);
            if (!p || p->business != ex.me().business) {
                json::object err;
                err["message"] = "Unknown partner id " + std::to_string(pid) + ".";
                return err;
            }
        }
        auto [assigned, failed] = forEachOwn(data, ex.me(), *contacts, [&](Contact& c) {
            // A partner the contact already has is left as it is, with its first date and its
            // status. The log entry still names all partners of the request, not only the newly
            // added ones.
            for (int pid : *partners)
                if (std::none_of(c.partners.begin(), c.partners.end(),
                        [pid](const PartnerAssignment& a) { return a.partnerId == pid; }))
                    c.partners.push_back({ pid, nowMicros(), "active", std::nullopt });
            json::object extra;
            json::array ps;
            for (int pid : *partners)
                ps.push_back(pid);
            extra["partners"] = std::move(ps);
            addLog(data, c, ex.me().id, "Partners Assigned", extra);
        });
        json::object o;
        o["message"] = "Partners assigned successfully";
        o["assigned"] = assigned;
        if (!failed.empty())
            o["failed"] = std::move(failed);
        return o;
    });
    if (!out)
        forbid(ex);
    else
        sendJson(ex.res, out->contains("assigned") ? 200 : 400, *out);
}

void assignCompany(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto contacts = idList(ex, *body, "contact_ids", false);
    if (!contacts)
        return;
    const auto companies = idList(ex, *body, "companies_id", false);
    if (!companies)
        return;
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        const CrmData& crm = data.table<CrmData>();
        // Only the first id of the list is used; front() is valid because idList has refused an
        // empty one. The company must belong to the user's business, and a foreign one is answered
        // like an unknown one.
        const Company* company = crm.company(companies->front());
        json::object o;
        if (!company || company->business != ex.me().business) {
            o["message"] = "Company not found.";
            return o;
        }
        const int companyId = company->id;
        const std::string name = company->name;
        auto [assigned, failed] = forEachOwn(data, ex.me(), *contacts, [&](Contact& c) {
            c.companyId = companyId;
            c.updatedAt = nowMicros();
            c.updatedBy = ex.me().id;
            json::object extra;
            extra["company"] = name;
            addLog(data, c, ex.me().id, "Company Assigned", extra);
        });
        o["message"] = "Company assigned successfully";
        o["assigned"] = assigned;
        if (!failed.empty())
            o["failed"] = std::move(failed);
        return o;
    });
    // As with partners, the key "assigned" tells success from refusal. It is there even when its
    // count is 0, so a request whose contacts all failed still gets 200.
    sendJson(ex.res, out.contains("assigned") ? 200 : 400, out);
}

void updateRemarks(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = idField(ex, *body, "contact_id");
    if (!id)
        return;
    const json::value* remark = body->if_contains("remark");
    // The key must be present: null is a valid way to clear the remark, but leaving it out is an
    // error. The body says "remark" while the contact keeps it under "remarks".
    if (!remark || !(remark->is_string() || remark->is_null())) {
        json::object err;
        err["remark"] = json::array { "Not a valid string." };
        sendJson(ex.res, 400, err);
        return;
    }
    withOwnContact(ex, *id, [&](StoreData& data, Contact& c) {
        if (remark->is_null())
            c.text.erase("remarks");
        else
            c.text["remarks"] = trimmed(std::string(remark->get_string()));
        c.updatedAt = nowMicros();
        c.updatedBy = ex.me().id;
        addLog(data, c, ex.me().id, "Remark Updated");
        json::object out;
        out["message"] = "Remark updated successfully";
        out["contact_id"] = c.id;
        sendJson(ex.res, 200, out);
    });
}

void updateCallStatus(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = idField(ex, *body, "contact_id");
    if (!id)
        return;
    const json::value* status = body->if_contains("call_status");
    const json::value* remark = body->if_contains("call_remark");
    if (!status && !remark) {
        sendDetail(ex.res, 400, "call_status or call_remark is required.");
        return;
    }
    // Both values are checked before the contact is opened, so a bad remark cannot leave a new
    // status half applied. A null pointer here means the key was not sent, which differs from a
    // JSON null.
    for (const auto& [key, v] : { std::pair { "call_status", status }, std::pair { "call_remark", remark } }) {
        if (v && !(v->is_string() || v->is_null())) {
            json::object err;
            err[key] = json::array { "Not a valid string." };
            sendJson(ex.res, 400, err);
            return;
        }
    }
    withOwnContact(ex, *id, [&](StoreData& data, Contact& c) {
        json::object extra;
        for (const auto& [key, v] : { std::pair { "call_status", status }, std::pair { "call_remark", remark } }) {
            if (!v)
                continue;
            json::object change;
            // Has to be read before the field is changed below. Clearing a status of "busy" logs
            // from "busy" to null; a key that was not sent gets no entry in the log.
            change["from"] = c.get(key) ? json::value(*c.get(key)) : json::value(nullptr);
            if (v->is_null())
                c.text.erase(key);
            else
                c.text[key] = std::string(v->get_string());
            change["to"] = *v;
            extra[key] = std::move(change);
        }
        c.updatedAt = nowMicros();
        c.updatedBy = ex.me().id;
        // When both fields are sent, one entry is written under the status name, and its extra
        // data holds both changes.
        addLog(data, c, ex.me().id, status ? "Call Status Updated" : "Call Remark Updated", extra);
        json::object out;
        out["message"] = "Call status updated successfully";
        out["contact_id"] = c.id;
        out["call_status"] = c.get("call_status") ? json::value(*c.get("call_status")) : json::value(nullptr);
        out["call_remark"] = c.get("call_remark") ? json::value(*c.get("call_remark")) : json::value(nullptr);
        sendJson(ex.res, 200, out);
    });
}

void download(Exchange& ex)
{
    // An absent parameter reads as an empty string, so a missing file_format or section fails the
    // checks below like a wrong one.
    auto param = [&ex](const char* key) { return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string(); };
    json::object err;
    if (param("file_format") != "excel")
        err["error"] = "Unsupported file format.";
    else if (param("section") != "all" && param("section") != "my")
        err["error"] = "Invalid section.";
    std::size_t total = 0;
    if (err.empty()) {
        // Strict: "12abc" or "-1" is refused rather than read as far as it parses.
        const std::string text = param("total_count");
        // The end pointer must reach the end of the text, which is what refuses "12abc". A number
        // too large for size_t comes back as an error code and is refused too.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), total);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            err["error"] = "total_count must be a whole number.";
    }
    if (!err.empty()) {
        sendJson(ex.res, 400, err);
        return;
    }
    auto q = readContactQuery(ex);
    if (!q)
        return;
    // The section parameter decides this, whatever readContactQuery put there.
    q->mine = param("section") == "my";
    const bool pageWise = param("download_type") == "page";
    // A page-wise export holds the asked page (of `page_size` rows, the count
    // at most); without a page it is the first.
    std::size_t page = 1;
    std::size_t pageSize = total;
    if (pageWise) {
        // An absent parameter leaves the default in place: page 1, or total_count as the page
        // size. Zero is refused because page - 1 is unsigned and would wrap round to a huge
        // number.
        const auto whole = [&param](const char* key, std::size_t& out) {
            const std::string text = param(key);
            if (text.empty())
                return true;
            std::size_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || v == 0)
                return false;
            out = v;
            return true;
        };
        if (!whole("page", page) || !whole("page_size", pageSize)) {
            json::object bad;
            bad["error"] = "page and page_size must be positive whole numbers.";
            sendJson(ex.res, 400, bad);
            return;
        }
    }
    const std::string bytes = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const Contact*> rows = findContacts(data, data.contacts, *q, ex.me(), true);
        if (pageWise) {
            // With 25 rows, page 3 and page_size 10, the test 2 > 25 / 10 is false, so 20 rows are
            // skipped and 5 remain. Page 100 gives 99 > 2 and skips everything; testing by
            // division first keeps (page - 1) * pageSize from overflowing. The max guards against
            // dividing by zero when total_count is 0 and no page_size is given.
            const std::size_t skip = (page - 1) > rows.size() / std::max<std::size_t>(pageSize, 1)
                ? rows.size()
                : std::min(rows.size(), (page - 1) * pageSize);
            rows.erase(rows.begin(), rows.begin() + std::ptrdiff_t(skip));
            // The smallest of the three wins: with page_size 50 and total_count 20 at most 20 rows
            // are exported.
            rows.resize(std::min({ rows.size(), pageSize, total }));
        }
        // The workbook is built inside the read call because rows holds pointers into the store.
        return rows.empty() ? std::string() : contactWorkbook(data, rows);
    });
    ex.res.status = 200;
    // Nothing matched: an empty answer, which the client refuses to save.
    ex.res.set_content(bytes, kXlsxMediaType);
    ex.res.set_header("Content-Disposition", "attachment; filename=\"contacts.xlsx\"");
}

void masterList(Exchange& ex)
{
    const bool partner = ex.ctx.store.read([&](const StoreData& data) { return isPartnerUser(data, ex.me()); });
    if (partner) {
        forbid(ex);
        return;
    }
    const auto q = readContactQuery(ex);
    if (!q)
        return;
    // The rows are built as JSON inside the read call, so paging can happen after it without
    // touching the store. With no CRM table the list is simply empty.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const CrmData* crm = data.findTable<CrmData>())
            for (const Contact* c : findContacts(data, crm->masterContacts, *q, ex.me(), false))
                out.push_back(contactRow(data, *c));
        return out;
    });
    paged(ex, rows);
}

void masterOne(Exchange& ex)
{
    const auto id = ex.intParam("id");
    // Two failures share one result: an empty object means a partner user and gives 403, no object
    // means not found and gives 404. The partner test comes first, so a partner gets 403 even for
    // an id that does not exist.
    const auto body = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
        if (isPartnerUser(data, ex.me()))
            return json::object();
        const CrmData* crm = data.findTable<CrmData>();
        if (!crm || !id)
            return std::nullopt;
        auto it = crm->masterContacts.find(*id);
        if (it == crm->masterContacts.end())
            return std::nullopt;
        return contactDetail(data, it->second);
    });
    if (body && body->empty())
        forbid(ex);
    else if (!body)
        sendDetail(ex.res, 404, "Not found.");
    else
        sendJson(ex.res, 200, *body);
}

// A contact-us entry of a scanned business card: refused without a form id
// or with an e-mail that is no address; kept nowhere but answered as stored.
void contactUsData(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* email = body->if_contains("email");
    const json::value* form = body->if_contains("form_id");
    static const std::regex address(R"(^[^@\s]+@[^@\s]+\.[A-Za-z]{2,}$)");
    if (!email || !email->is_string() || !std::regex_match(std::string(email->get_string()), address)) {
        json::object o;
        o["success"] = false;
        o["email"] = json::array { "Enter a valid email address." };
        return sendJson(ex.res, 400, o);
    }
    // A form id may be a non-empty string or any integer, 0 included; a fraction, a boolean or
    // null counts as missing. The e-mail is checked first, so a request with both wrong hears only
    // about the e-mail.
    const bool hasForm
        = form && ((form->is_string() && !form->get_string().empty()) || form->is_int64() || form->is_uint64());
    if (!hasForm) {
        json::object o;
        o["success"] = false;
        o["form_id"] = json::array { "This field is required." };
        return sendJson(ex.res, 400, o);
    }
    json::object o;
    o["success"] = true;
    o["message"] = "Contact us data saved successfully";
    sendJson(ex.res, 201, o);
}

// The fixed paths and the {id:int} paths share the prefix /contacts/; the placeholder is typed as
// an integer, so a word such as "bulk_delete" is not an id. All routes ask for Access::Bearer, and
// the handlers rely on it when they call ex.me().
void installContactRoutes(Router& router, Context&)
{
    router.post("/contacts/contact_us_data/", Access::Bearer, contactUsData);
    router.get("/contacts/", Access::Bearer, list);
    router.post("/contacts/", Access::Bearer, create);
    router.del("/contacts/bulk_delete/", Access::Bearer, bulkDelete);
    router.get("/contacts/get_contact_logs/", Access::Bearer, contactLogs);
    router.post("/contacts/custom_log/", Access::Bearer, customLog);
    router.post("/contacts/notes/", Access::Bearer, addNote);
    router.post("/contacts/move_to_leads/", Access::Bearer, moveToLeads);
    router.put("/contacts/bulk_assign_partners/", Access::Bearer, bulkAssignPartners);
    router.put("/contacts/assign_company/", Access::Bearer, assignCompany);
    router.put("/contacts/update_remarks/", Access::Bearer, updateRemarks);
    router.put("/contacts/update_call_status/", Access::Bearer, updateCallStatus);
    router.get("/contacts/download/", Access::Bearer, download);
    // Reads through withOwnContact like the changing routes, so it gets the same check and the
    // same 404. An id that cannot be read becomes 0 and goes through the ordinary lookup.
    router.get("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnContact(ex, ex.intParam("id").value_or(0),
            [&](StoreData& data, Contact& c) { sendJson(ex.res, 200, contactDetail(data, c)); });
    });
    router.put("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) { update(ex, false); });
    router.patch("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) { update(ex, true); });
    router.del("/contacts/{id:int}/", Access::Bearer, removeOne);
    router.get("/mastercontacts/", Access::Bearer, masterList);
    router.get("/mastercontacts/{id:int}/", Access::Bearer, masterOne);
}

} // namespace

// The one name here visible to other files. The handlers sit in the unnamed namespace and are
// reached only through the install function handed over in this record.
Feature contactFeature()
{
    return { "contacts", &seedContactArea, &installContactRoutes };
}

} // namespace devserver
