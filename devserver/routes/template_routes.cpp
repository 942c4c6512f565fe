// Message templates of the bearer's business (/templates/): the paged list
// with search, ordering and a type filter, one template, create, update and
// delete. The users of a business share its templates, each as far as its
// role allows (routes/access_rules.cpp: partners only read them); a
// template of another business is "Not found.".
//
// The seed: 60 templates of business 1 and 4 of business 2, both types,
// every status the list's chips know, bodies in the editor's HTML, buttons
// on some WhatsApp templates, some rows naming their creator under
// "created_by" only. Template 7 is used by a running campaign and cannot be
// deleted. WhatsApp template 59 has an empty body, 60 a subject.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/template_lookup.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <algorithm>
#include <array>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// Matched by id in deleteTemplate, so it depends on the seeding order: ids count up from 1, and id
// 7 falls on the fifth email row, "Trade Show Invite" of business 1. A row seeded ahead of it
// would move the delete block to another template.
constexpr int kCampaignTemplateId = 7;

// One row of the table. The text fields are json values because applyTemplateBody keeps a string,
// null or object just as the client sent it; code that reads them as text has to test is_string()
// first.
struct StoredTemplate {
    int id = 0;
    int business = 0;
    int createdBy = 0;
    bool creatorUnderCreatedBy = false; // older rows name the creator only there
    Micros createdOn = 0;
    Micros updatedOn = 0;
    std::string name;
    std::string type; // "EMAIL" or "WHATSAPP"
    std::string status;
    bool active = true;
    bool isDefault = false;
    // From here on null means "not set" and goes out as JSON null, which clients can tell apart
    // from an empty string.
    json::value subject = nullptr;
    json::value body = nullptr;
    json::value header = nullptr;
    json::value footer = nullptr;
    json::value buttons = nullptr;
    json::value variables = nullptr;
};

struct TemplateTable {
    std::vector<StoredTemplate> rows;
    // Goes up with each row added and not down on a delete, so the id of a deleted template is not
    // handed out again until the table is reseeded.
    int nextId = 1;
};

// The members are listed by hand. A field added to the struct but not here still compiles, yet
// stays invisible to code that walks the struct through Boost.Describe.
BOOST_DESCRIBE_STRUCT(StoredTemplate, (),
    (id, business, createdBy, creatorUnderCreatedBy, createdOn, updatedOn, name, type, status, active, isDefault,
        subject, body, header, footer, buttons, variables))
BOOST_DESCRIBE_STRUCT(TemplateTable, (), (rows, nextId))

std::string creatorName(const StoreData& data, int userId)
{
    // A creator who is no longer in the store gives an empty name instead of an error.
    const User* u = data.user(userId);
    return u ? u->fullName() : std::string();
}

// The full form of a template, shared by the list, the single read and the replies to create and
// update. "created_by" has two shapes: the creator's name as a string on flagged rows, otherwise
// the numeric id with the name beside it in "created_by_name". Seeded template 3 has the first
// shape, template 1 the second.
json::object templateJson(const StoreData& data, const StoredTemplate& t)
{
    json::object o;
    o["id"] = t.id;
    o["template_name"] = t.name;
    o["template_type"] = t.type;
    o["template_status"] = t.status;
    o["template_subject"] = t.subject;
    o["template_body"] = t.body;
    o["template_header"] = t.header;
    o["template_footer"] = t.footer;
    o["template_buttons"] = t.buttons;
    o["template_variables"] = t.variables;
    o["is_active"] = t.active;
    o["is_default"] = t.isDefault;
    o["business"] = t.business;
    o["created_on"] = isoTime(t.createdOn);
    o["updated_on"] = isoTime(t.updatedOn);
    if (t.creatorUnderCreatedBy) {
        o["created_by"] = creatorName(data, t.createdBy);
    } else {
        o["created_by"] = t.createdBy;
        o["created_by_name"] = creatorName(data, t.createdBy);
    }
    return o;
}

// The placeholder names of the texts, each once, mapped to "".
json::object variablesOf(std::initializer_list<const json::value*> texts)
{
    // Static, so the pattern is compiled once. The group takes everything up to the first closing
    // brace, inner spaces included: "{{ name }}" yields the key " name ", not "name".
    static const std::regex placeholder(R"(\{\{([^}]+)\}\})");
    json::object out;
    for (const json::value* v : texts) {
        // Unset fields are null and are skipped, so callers can pass a header or footer without
        // checking it.
        if (!v->is_string())
            continue;
        // A named copy, because the regex iterators point into it and it has to outlive the loop.
        const std::string s(v->get_string());
        // Assigning by key folds repeats together. "Payment Reminder" has date in its subject and
        // again in its body beside name, and ends as {"date": "", "name": ""}.
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
            out[(*it)[1].str()] = "";
    }
    return out;
}

// Wraps the labels as {"type": "BUTTONS", "buttons": [...]}. The outer value is an object, which
// is the shape applyTemplateBody demands of "template_buttons", so a client can send it back
// unchanged.
json::value quickReplies(std::initializer_list<const char*> labels)
{
    json::array buttons;
    for (const char* label : labels) {
        json::object b;
        b["type"] = "QUICK_REPLY";
        b["text"] = label;
        buttons.push_back(std::move(b));
    }
    json::object o;
    o["type"] = "BUTTONS";
    o["buttons"] = std::move(buttons);
    return o;
}

struct TemplateSeedText {
    const char* name;
    const char* subject;
    const char* body;
};

// The order counts: row n takes entry n % 10, and the long name that seedTemplates gives to n ==
// 35 is written for entry 5, "Re-engagement". Moving entries would put that name on another text.
constexpr std::array<TemplateSeedText, 10> kEmailSeeds { {
    { "Welcome Aboard", "Welcome to Harbor & Pine, {{name}}",
        "Hello {{name}},<br><br>Thank you for choosing <strong>Harbor &amp; Pine</strong>. Your account manager will "
        "call you on {{date}}.<br><br>Kind regards" },
    { "Quarterly Catalogue", "Our new catalogue is here",
        "Hi {{name}},<br>The <em>spring catalogue</em> is out. Highlights:<ol><li>Teak garden sets</li><li>Cast-iron "
        "cookware</li><li>Linen bedding</li></ol>" },
    { "Meeting Follow-up", "Following up on our meeting",
        "Dear {{ name }},<br><br>It was a pleasure meeting the team at {{receivers_company}}. As promised, the "
        "<u>price sheet</u> is attached." },
    { "Payment Reminder", "Invoice due on {{date}}",
        "Hello {{name}},<br>A friendly reminder that your invoice is due on <strong>{{date}}</strong>. Questions? "
        "Write to <a href=\"mailto:billing@harborpine.example\">billing</a>." },
    { "Trade Show Invite", "Meet us at the Lisbon trade fair",
        "Hi {{name}},<br>We will be at stand <strong>B14</strong>. <a href=\"https://harborpine.example/fair\">Book "
        "a slot</a> to see the new range." },
    { "Re-engagement", "We miss you, {{name}}",
        "Hello {{name}},<br>It has been a while. Here is <em><strong>10% off</strong></em> your next order." },
    { "Order Shipped", "Your order is on its way",
        "Hi {{name}},<br>Your order left our warehouse today. Tracking: {{phone}} will receive an SMS." },
    { "Partnership Proposal", "A proposal for {{receivers_company}}",
        "Dear {{name}},<br>{{senders_company}} would like to propose a distribution partnership.<ol><li>Exclusive "
        "region</li><li>Shared marketing</li></ol>" },
    { "Feedback Request", "How did we do?",
        "Hi {{name}},<br>Could you spare two minutes for Q&A about your last delivery? Reply to {{email}}." },
    { "Holiday Hours", "Holiday opening hours",
        "Hello,<br>Our offices close from <u>24 to 26 December</u>. Orders placed then ship on the 27th." },
} };

struct WhatsappSeedText {
    const char* name;
    const char* header; // "" for none
    const char* body;
    const char* footer; // "" for none
    // Turned into quickReplies labels by seedTemplates; a value other than 1 or 2 leaves the
    // buttons null.
    int buttons; // 0: none, 1: yes/no, 2: three replies
};

// The 24 WhatsApp rows go through these eight entries three times. The special rows n == 22 and n
// == 23 therefore build on "Payment Received" and "Event Invite".
constexpr std::array<WhatsappSeedText, 8> kWhatsappSeeds { {
    { "Appointment Reminder", "Reminder", "Hi {{name}}, this is a reminder of your visit on <strong>{{date}}</strong>.",
        "Reply STOP to opt out", 1 },
    { "Delivery Update", "", "Hello {{name}}, your delivery is out today between <em>9 and 12</em>.", "", 0 },
    { "Quote Ready", "Your quote", "Hi {{name}}, the quote you asked for is ready. Shall we send it to {{email}}?",
        "Harbor & Pine", 2 },
    { "Welcome Message", "", "Welcome {{name}}! Save this number to reach our team directly.", "", 0 },
    { "Stock Alert", "Back in stock", "Good news {{name}}: <u>the linen range</u> is back in stock.", "", 1 },
    { "Feedback Poll", "", "How was your last order, {{name}}?", "Takes 10 seconds", 2 },
    { "Payment Received", "", "Thank you {{name}}, we received your payment on {{date}}.", "", 0 },
    { "Event Invite", "You're invited", "Join us at the showroom, {{name}}:<ol><li>Tour</li><li>Tasting</li></ol>", "",
        1 },
} };

// Kept in mixed spelling and sent out as they stand. Apart from the seed, rows get a status in
// createTemplate alone; an update leaves it as it was.
constexpr std::array<const char*, 8> kTemplateStatuses { "ACTIVE", "INACTIVE", "APPROVED", "PENDING",
    "PENDING_APPROVAL", "in-review", "REJECTED", "DRAFT" };

// Ids follow from the order of the three blocks: 1 to 60 for business 1, 61 to 64 for business 2,
// 65 to 67 for outreach. New rows belong at the end, or the ids that other code and comments name
// will shift.
void seedTemplates(StoreData& data, const SeedFiles&)
{
    TemplateTable& table = data.table<TemplateTable>();
    // Starting from an empty table also puts nextId back to 1, so seeding again yields the same
    // ids.
    table = TemplateTable();
    // Day 0 is 2024-01-08; a template every 36 hours, the newest last.
    const Micros start = parseIsoTime("2024-01-08T09:30:00Z").value_or(0);
    // The LL suffix matters: 3600 * 1000000 is 3.6 billion, too large for a 32-bit int.
    constexpr Micros hour = 3600LL * 1000000;
    // Gives id and times, so callers fill in the rest. Template 1 is created 36 hours after the
    // start, at 2024-01-09T21:30, and updated one day later; ids divisible by 5 have equal times,
    // as if never edited.
    auto add = [&](StoredTemplate t) {
        t.id = table.nextId++;
        t.createdOn = start + Micros(t.id) * 36 * hour;
        t.updatedOn = t.createdOn + Micros(t.id % 5) * 24 * hour;
        table.rows.push_back(std::move(t));
    };
    const int creators[] = { 1, 2, 3, 4 };
    int emails = 0, whatsapps = 0;
    for (int i = 0; i < 60; ++i) {
        StoredTemplate t;
        t.business = 1;
        t.createdBy = creators[i % 4];
        // Every third row: templates 3, 6, 9 and so on.
        t.creatorUnderCreatedBy = i % 3 == 2;
        // Each ninth row has an empty status in place of the one its turn would give: template 9
        // would have been "ACTIVE".
        t.status = i % 9 == 8 ? "" : kTemplateStatuses[std::size_t(i) % kTemplateStatuses.size()];
        // Set apart from the status, but the cycles of 4 and 8 line up: rows with status
        // "INACTIVE" or "in-review" all come out inactive.
        t.active = i % 4 != 1;
        t.isDefault = i % 11 == 0;
        // Three emails, then two WhatsApp templates, in each group of five: 36 and 24 in all.
        if (i % 5 < 3) {
            const int n = emails++;
            // The round keeps names distinct when the texts repeat: n = 10 is round 2 and becomes
            // "Welcome Aboard 2".
            const int round = n / int(kEmailSeeds.size()) + 1;
            const TemplateSeedText& s = kEmailSeeds[std::size_t(n) % kEmailSeeds.size()];
            t.type = "EMAIL";
            t.name = round == 1 ? std::string(s.name) : std::string(s.name) + " " + std::to_string(round);
            // The newest has a long name, as users write some.
            if (n == 35)
                t.name = "Re-engagement offer for customers who have not ordered in twelve months";
            t.subject = s.subject;
            t.body = s.body;
            t.variables = variablesOf({ &t.subject, &t.body });
        } else {
            const int n = whatsapps++;
            const int round = n / int(kWhatsappSeeds.size()) + 1;
            const WhatsappSeedText& s = kWhatsappSeeds[std::size_t(n) % kWhatsappSeeds.size()];
            t.type = "WHATSAPP";
            t.name = round == 1 ? std::string(s.name) : std::string(s.name) + " " + std::to_string(round);
            // An empty seed string leaves the header null, not "". The footer below works the same
            // way.
            if (*s.header)
                t.header = s.header;
            t.body = s.body;
            if (*s.footer)
                t.footer = s.footer;
            if (s.buttons == 1)
                t.buttons = quickReplies({ "Yes", "No" });
            else if (s.buttons == 2)
                t.buttons = quickReplies({ "Call me", "Send details", "Not now" });
            // Two of the newest: one whose body was never written, one that
            // also carries a subject (older WhatsApp rows did).
            if (n == 22)
                t.body = "";
            if (n == 23)
                t.subject = "Showroom evening";
            // Has to come after the special cases above. Template 59 loses its body there and so
            // gets an empty object; scanned earlier, it would list name and date for a text it no
            // longer has.
            t.variables = variablesOf({ &t.header, &t.body, &t.footer });
        }
        add(std::move(t));
    }
    const char* others[] = { "Solar Site Survey", "Panel Cleaning Offer", "Inverter Check", "Warranty Renewal" };
    // Types alternate from EMAIL, and the emails alone get a subject. These rows let a client
    // check that business 1 cannot see them.
    for (int i = 0; i < 4; ++i) {
        StoredTemplate t;
        t.business = 2;
        t.createdBy = 5;
        t.name = others[i];
        t.type = i % 2 ? "WHATSAPP" : "EMAIL";
        t.status = "ACTIVE";
        if (!(i % 2))
            t.subject = "Meridian Solar: " + std::string(others[i]);
        t.body = "Hello {{name}}, Meridian Solar here.";
        t.variables = variablesOf({ &t.body });
        add(std::move(t));
    }
    // The outreach agent's templates of business 1: merge tags, AI blocks in
    // `template_variables`, one without any.
    const char* outreach[][3] = {
        { "Intro: operations lead", "Quick idea for {{company_name}}",
            "Hi {{first_name}},<br><br>{{ai:opener}}<br><br>Would a 15-minute call next week help?" },
        { "Follow-up: no reply", "Re: {{company_name}}",
            "Hi {{first_name}},<br>Just bumping this up in case it got buried.<br>{{ai:value_line}}" },
        { "Breakup mail", "Should I close your file?",
            "Hi {{first_name}},<br>I have not heard back, so I will assume the timing is off. All the best." },
    };
    for (int i = 0; i < 3; ++i) {
        StoredTemplate t;
        t.business = 1;
        t.createdBy = 1;
        t.type = "OUTREACH";
        t.status = "ACTIVE";
        t.isDefault = i == 0;
        t.name = outreach[i][0];
        t.subject = outreach[i][1];
        t.body = outreach[i][2];
        // Filled by hand instead of through variablesOf, which would list tags such as "ai:opener"
        // as plain placeholders. The third mail has no blocks and ends with an empty object, not
        // null.
        json::object blocks;
        if (i == 0)
            blocks["opener"] = "One sentence on a recent change at the company.";
        if (i == 1)
            blocks["value_line"] = "One line on what we saved a similar company.";
        json::object vars;
        if (i < 2)
            vars["ai_blocks"] = std::move(blocks);
        t.variables = std::move(vars);
        add(std::move(t));
    }
}

// The one test that separates businesses; each route that looks up or lists rows has to apply it.
bool ownTemplate(const Exchange& ex, const StoredTemplate& t)
{
    return t.business == ex.me().business;
}

// A missing parameter and an empty one look the same to the callers: no filter.
std::string queryValue(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Finds the search text anywhere in name, subject or body, ignoring case. The body is searched as
// stored HTML, so "strong" matches "Welcome Aboard" through its tag. Header and footer are not
// searched.
bool templateMatches(const StoredTemplate& t, const std::string& search)
{
    if (search.empty())
        return true;
    const std::string needle = lower(search);
    // A null or object field counts as no match.
    auto has = [&](const json::value& v) {
        return v.is_string() && lower(std::string(v.get_string())).find(needle) != std::string::npos;
    };
    return lower(t.name).find(needle) != std::string::npos || has(t.subject) || has(t.body);
}

void listTemplates(Exchange& ex)
{
    const std::string search = queryValue(ex, "search");
    const std::string type = lower(queryValue(ex, "template_type"));
    const std::string ordering = queryValue(ex, "ordering");
    // The JSON is built inside the read because `found` points into the table's rows and creator
    // names come from the same data. The resulting array owns its content, so paging can follow
    // outside.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const TemplateTable* table = data.findTable<TemplateTable>();
        if (!table)
            return out;
        std::vector<const StoredTemplate*> found;
        for (const StoredTemplate& t : table->rows)
            // Outreach templates belong to the agent: listed only when asked for by type.
            if (ownTemplate(ex, t) && (type.empty() ? t.type != "OUTREACH" : lower(t.type) == type)
                && templateMatches(t, search))
                found.push_back(&t);
        // Just the exact value "created_on" gives oldest first; "-created_on", an unknown value or
        // none gives newest first.
        const bool oldestFirst = ordering == "created_on";
        std::stable_sort(found.begin(), found.end(), [&](const StoredTemplate* a, const StoredTemplate* b) {
            if (a->createdOn != b->createdOn)
                return oldestFirst ? a->createdOn < b->createdOn : a->createdOn > b->createdOn;
            // Rows created in the same microsecond are ordered by id, in the same direction, so
            // that pages do not shift between requests.
            return oldestFirst ? a->id < b->id : a->id > b->id;
        });
        for (const StoredTemplate* t : found)
            out.push_back(templateJson(data, *t));
        return out;
    });
    paged(ex, rows);
}

// Runs f on the bearer's template inside a store write, and f sends the reply. An unknown id and a
// template of another business both end in the same 404.
template <class F> void withOwnTemplate(Exchange& ex, F&& f)
{
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (StoredTemplate& t : data.table<TemplateTable>().rows)
            if (id && t.id == *id && ownTemplate(ex, t)) {
                f(data, t);
                // Means that the row was found, not that f succeeded: an update refused with a 400
                // also gets here, which keeps the 404 below from being sent on top.
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

// The message goes out as a list under the field's name, as in {"template_name": ["This field is
// required."]}.
void sendFieldError(httplib::Response& res, const char* field, const char* message)
{
    json::object err;
    err[field] = json::array { json::value(message) };
    sendJson(res, 400, err);
}

// What a body may set; false (and the 400 sent) when it is unusable.
bool applyTemplateBody(Exchange& ex, const json::object& body, StoredTemplate& t)
{
    // Required on update as well as on create, so a PUT without a name is refused even though the
    // row has one.
    const json::value* name = body.if_contains("template_name");
    if (!name || !name->is_string()
        || std::string(name->get_string()).find_first_not_of(" \t\r\n") == std::string::npos) {
        sendFieldError(ex.res, "template_name", "This field is required.");
        return false;
    }
    // Starts from the row's own type. An update may thus leave it out, while on create it is still
    // empty and leads to "This field is required.". The comparison is case-sensitive: "email" is
    // not a valid choice.
    std::string type = t.type;
    if (const json::value* v = body.if_contains("template_type"); v && v->is_string())
        type = std::string(v->get_string());
    if (type != "EMAIL" && type != "WHATSAPP" && type != "OUTREACH") {
        sendFieldError(ex.res, "template_type", type.empty() ? "This field is required." : "Not a valid choice.");
        return false;
    }
    // Null passes and clears the buttons; the variables below follow the same rule.
    if (const json::value* v = body.if_contains("template_buttons"); v && !v->is_null() && !v->is_object()) {
        sendFieldError(ex.res, "template_buttons", "Expected a dictionary of items.");
        return false;
    }
    if (const json::value* v = body.if_contains("template_variables"); v && !v->is_null() && !v->is_object()) {
        sendFieldError(ex.res, "template_variables", "Expected a dictionary of items.");
        return false;
    }
    // All checks are done by now, so a false return leaves t untouched. The name is stored as
    // sent, with any spaces around it.
    t.name = std::string(name->get_string());
    t.type = type;
    // An absent key keeps the present value and null clears it. Numbers, booleans and arrays are
    // stored as their JSON text: 12 becomes "12".
    auto take = [&](const char* key, json::value& field) {
        if (const json::value* v = body.if_contains(key))
            field = v->is_string() || v->is_null() || v->is_object() ? *v : json::value(json::serialize(*v));
    };
    take("template_subject", t.subject);
    take("template_body", t.body);
    take("template_header", t.header);
    take("template_footer", t.footer);
    take("template_buttons", t.buttons);
    take("template_variables", t.variables);
    // A flag that is not a real boolean is ignored without an error, here and for "is_active".
    if (const json::value* v = body.if_contains("is_default"); v && v->is_bool())
        t.isDefault = v->get_bool();
    if (const json::value* v = body.if_contains("is_active"); v && v->is_bool())
        t.active = v->get_bool();
    return true;
}

void createTemplate(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    StoredTemplate t;
    t.business = ex.me().business;
    t.createdBy = ex.me().id;
    // Checked before the store is touched, so a refused body uses up no id.
    if (!applyTemplateBody(ex, *body, t))
        return;
    // New WhatsApp templates wait for the provider's approval.
    t.status = t.type == "WHATSAPP" ? "PENDING" : "ACTIVE";
    // Taking the id and adding the row happen in one write, so that two creates cannot get the
    // same id. The row is pushed as a copy, since t is still needed for the reply.
    ex.ctx.store.write([&](StoreData& data) {
        TemplateTable& table = data.table<TemplateTable>();
        t.id = table.nextId++;
        t.createdOn = t.updatedOn = nowMicros();
        table.rows.push_back(t);
        sendJson(ex.res, 201, templateJson(data, t));
        return true;
    });
}

void updateTemplate(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnTemplate(ex, [&](StoreData& data, StoredTemplate& t) {
        // The changes go to a copy, and the row is replaced once the whole body is accepted. Id,
        // business, creator, creation time and status carry over from the old row.
        StoredTemplate changed = t;
        if (!applyTemplateBody(ex, *body, changed))
            return;
        changed.updatedOn = nowMicros();
        t = changed;
        sendJson(ex.res, 200, templateJson(data, t));
    });
}

// Looks up the row itself instead of using withOwnTemplate, since it needs the iterator to erase.
// The write returns just the outcome, and the reply is sent afterwards.
void deleteTemplate(Exchange& ex)
{
    const auto id = ex.intParam("id");
    enum class Outcome { NotFound, InUse, Email, Whatsapp };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<TemplateTable>().rows;
        auto it = std::find_if(
            rows.begin(), rows.end(), [&](const StoredTemplate& t) { return id && t.id == *id && ownTemplate(ex, t); });
        if (it == rows.end())
            return Outcome::NotFound;
        // Comes after the ownership test, so a user of another business gets the 404 for template
        // 7 and learns nothing about the campaign.
        if (it->id == kCampaignTemplateId)
            return Outcome::InUse;
        // Read before the erase, which invalidates the iterator.
        const bool whatsapp = it->type == "WHATSAPP";
        rows.erase(it);
        // Outreach templates count as Email here and get the reply without content.
        return whatsapp ? Outcome::Whatsapp : Outcome::Email;
    });
    switch (outcome) {
    case Outcome::NotFound:
        sendDetail(ex.res, 404, "Not found.");
        return;
    case Outcome::InUse:
        sendDetail(ex.res, 400, "This template is used by a running campaign and cannot be deleted.");
        return;
    case Outcome::Email:
        sendNoContent(ex.res);
        return;
    case Outcome::Whatsapp: {
        // Deleting a WhatsApp template answers 200 with a message, unlike the other types, so
        // clients have to accept both forms.
        json::object o;
        o["message"] = "Template deleted successfully";
        sendJson(ex.res, 200, o);
        return;
    }
    }
}

// The name in {id:int} has to stay "id", the key that withOwnTemplate and deleteTemplate ask
// intParam for.
void installTemplateRoutes(Router& router, Context&)
{
    router.get("/templates/", Access::Bearer, listTemplates);
    router.post("/templates/", Access::Bearer, createTemplate);
    router.get("/templates/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnTemplate(ex, [&](StoreData& data, StoredTemplate& t) { sendJson(ex.res, 200, templateJson(data, t)); });
    });
    router.put("/templates/{id:int}/", Access::Bearer, updateTemplate);
    router.del("/templates/{id:int}/", Access::Bearer, deleteTemplate);
}

} // namespace

// Takes the business as an argument, so it needs no request. The summary holds copies and stays
// valid after the caller's read ends. Outreach templates are found too, with "OUTREACH" as the
// type.
std::optional<TemplateSummary> templateSummaryOf(const StoreData& data, int business, int id)
{
    const TemplateTable* table = data.findTable<TemplateTable>();
    if (!table)
        return std::nullopt;
    for (const StoredTemplate& t : table->rows)
        if (t.id == id && t.business == business) {
            TemplateSummary s;
            s.type = t.type;
            s.info["id"] = t.id;
            s.info["template_name"] = t.name;
            s.info["template_type"] = t.type;
            s.info["template_status"] = t.status;
            s.info["template_subject"] = t.subject;
            s.info["template_body"] = t.body;
            s.info["created_on"] = isoTime(t.createdOn);
            return s;
        }
    return std::nullopt;
}

// Bundles the seed, the routes and the table under one name; together with templateSummaryOf it is
// what this code offers outside its unnamed namespace.
Feature templateFeature()
{
    return { "templates", &seedTemplates, &installTemplateRoutes, keptTable<TemplateTable>() };
}

} // namespace devserver
