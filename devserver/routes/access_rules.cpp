// What every route behind the token asks before its handler runs, in one
// place: the permission of the bearer's groups a route needs
// ("<action>_<model>" of the catalogue in routes/team_routes.cpp; 403 with a
// `detail` without it), or, for an area the catalogue has no model for, the
// roles the client shows it to (the built-in role of the first group, as the
// client shows it; a custom role is a partner's); and the texts of its write bodies (short columns of
// 255 characters at most, long texts of kLongTextLength; 400 with the
// field's error). The rule is decided before any body is read.
//
// A route's action follows from its method (GET view, POST add, PUT and
// PATCH change, DELETE delete) unless the table of exceptions names it.
// Every route behind the token has a rule here (the access table test lists
// the routes and fails on one without); the bearer's own settings and
// notices, the integrations and the option lists are every role's.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/crm_data.h"
#include "routes/team_data.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace json = boost::json;

namespace devserver {

namespace {

constexpr std::size_t kShortTextLength = 255;
// The long texts of any write (descriptions, notes, chat messages), as the
// main API's text fields are bounded.
constexpr std::size_t kLongTextLength = 20000;

// The texts of a record kind's writes that are short columns.
struct ShortTexts {
    std::set<std::string, std::less<>> keys;
    // With `allBut`, `keys` are the long texts and every other text is short.
    bool allBut = false;
    // The lead records' serializer lets a long text through to the database,
    // which refuses it: the server answers its plain error page, not JSON.
    bool failsInDatabase = false;

    bool isShort(std::string_view key) const { return keys.contains(key) != allBut; }
};

// The roles of the client's sidebar, as a set.
enum Role : unsigned { MasterAdmin = 1, Admin = 2, SubAdmin = 4, PartnerRole = 8 };
constexpr unsigned kEveryRole = MasterAdmin | Admin | SubAdmin | PartnerRole;
// The roles the client shows the dashboard, the campaigns and the e-mail agent to.
constexpr unsigned kStaff = MasterAdmin | Admin | SubAdmin;

struct Area {
    std::string_view prefix; // of the route patterns
    std::string_view model; // the permissions' model; empty: the routes decide
    const ShortTexts* texts; // of the bodies of `prefix` (POST) and `prefix{id:int}/` (PUT, PATCH)
    unsigned roles = kEveryRole; // without a model: the roles that may use the area
};

// The sidebar's role of the bearer's first group, by the group's identity:
// a custom role, whatever its name, is as restricted as a partner, and has
// only the areas its permissions open.
Role roleOf(const StoreData& data, const User& me)
{
    switch (userRole(data, me)) {
    case BuiltInRole::MasterAdmin:
        return MasterAdmin;
    case BuiltInRole::Admin:
        return Admin;
    case BuiltInRole::SubAdmin:
        return SubAdmin;
    case BuiltInRole::Partner:
    case BuiltInRole::None:
        break;
    }
    return PartnerRole;
}

const ShortTexts& contactTexts()
{
    static const ShortTexts texts = [] {
        ShortTexts t;
        for (const std::string& key : kContactTextKeys)
            if (key != "remarks" && key != "message" && key != "keywords" && key != "technologies")
                t.keys.insert(key);
        return t;
    }();
    return texts;
}

const ShortTexts kCompanyTexts { { "company_name", "business_name", "company_phone", "phone", "company_linkedin_url",
    "linkedin", "company_email", "email", "corporate_phone", "industry", "company_city", "company_state",
    "company_country", "company_zip", "website", "employees", "annual_revenue", "contact_person", "source",
    "headquarters", "founded", "company_type", "total_funding", "latest_funding", "latest_funding_amount",
    "last_raised_at", "number_of_retail_locations" } };
const ShortTexts kLeadTexts { { "technologies", "seo_description", "company_address", "keywords" }, true, true };
const ShortTexts kDealTexts { { "deal_name", "pipeline", "priority", "referral_source", "type", "deal_stage",
    "partners", "deal_owner", "company", "phone" } };
const ShortTexts kTaskTexts { { "title", "reminder", "time_estimate", "status", "priority", "task_type" } };
const ShortTexts kTemplateTexts { { "template_name", "template_type", "template_subject" } };
const ShortTexts kListTexts { { "list_name", "source_model_name" } };
const ShortTexts kCampaignTexts { { "campaign_name", "campaign_type", "time_span_type" } };
const ShortTexts kMeetingTexts { { "internal_name", "event_title", "summary", "time_zone", "time_zone_gmt",
    "meeting_date", "meeting_slot", "location", "scheduling_title", "model_name", "model_id" } };
const ShortTexts kEventTypeTexts { { "name", "location_type" } };
const ShortTexts kTeamMemberTexts { { "contactPerson", "email", "phone", "country", "state", "city" } };
const ShortTexts kAcademyTexts { { "title", "video_id", "videoId", "duration" } };
const ShortTexts kBusinessRecordTexts { { "business_name", "contact_person", "email", "password", "status",
    "phone_number", "country", "state", "city", "zip_code", "website_url", "linkedin_url", "facebook_url",
    "twitter_url" } };
const ShortTexts kInvoiceTexts { { "invoice_id", "client_type", "status" } };
const ShortTexts kWorkflowTexts { { "name", "status" } };
const ShortTexts kWorkflowChatTexts { { "title" } };
const ShortTexts kIcpTexts { { "name" } };
const ShortTexts kScheduleTexts { { "name", "frequency", "day", "run_time", "destination" } };

const std::vector<Area>& areas()
{
    static const std::vector<Area> all = {
        { "/contacts/", "contact", &contactTexts() },
        { "/companies/", "company", &kCompanyTexts },
        { "/records/", "dynamicdatarecord", &kLeadTexts },
        { "/deals/", "dealsandopportunity", &kDealTexts },
        { "/tags/bulk-create/", "tag", nullptr },
        { "/tasks/", "task", &kTaskTexts },
        { "/templates/", "messagetemplate", &kTemplateTexts },
        { "/lists/", "list", &kListTexts },
        { "/campaigns/", "campaign", &kCampaignTexts },
        { "/whatsapp/", "whatsappmessage", nullptr },
        // Meetings have no model of the catalogue: every user books them.
        { "/meetings/", "", &kMeetingTexts },
        { "/event-types/", "", &kEventTypeTexts },
        // Team members; the partner directory's reads are the partner routes' own.
        { "/partners/", "partners", &kTeamMemberTexts },
        // Lead finding works on leads; what it adds to the contacts needs their right.
        { "/find-leads/", "dynamicdatarecord", nullptr },
        { "/leads/add-to-contacts/", "contact", nullptr },
        { "/academy_videos/", "academyvideo", &kAcademyTexts },
        { "/find-leads/schedules/", "dynamicdatarecord", &kScheduleTexts },
        { "/business/", "businessrecord", &kBusinessRecordTexts },
        // The saved sheet imports bring in contacts (a partner keeps to its own).
        { "/google-sheet-configs/", "contact", nullptr },
        // No model of the catalogue: the roles the client shows each area to.
        // Invoices and their products are the administrators' (no sidebar
        // entry; the dashboard's and the customization's roles).
        { "/invoices/", "", &kInvoiceTexts, MasterAdmin | Admin },
        { "/products/", "", nullptr, MasterAdmin | Admin },
        { "/invitation/", "", nullptr, MasterAdmin | Admin | PartnerRole },
        { "/workflows/", "", &kWorkflowTexts, MasterAdmin },
        { "/workflow-chats/", "", &kWorkflowChatTexts, MasterAdmin },
        { "/workflow/", "", nullptr, MasterAdmin },
        // The dashboard tab: every role but a partner's.
        { "/dashboard/", "", nullptr, MasterAdmin | Admin | SubAdmin },
        { "/dashboard-analytics/", "", nullptr, MasterAdmin | Admin | SubAdmin },
        { "/dashboard-deal-pipeline/", "", nullptr, MasterAdmin | Admin | SubAdmin },
        // Brain and LinkedIn show to every role; each user's own ICPs,
        // agents, documents and leads (the routes keep them to the bearer).
        { "/leads/user-icps/", "", &kIcpTexts },
        { "/ai-sdr/", "", nullptr },
        { "/api/sdr/", "", nullptr },
        { "/api/rag/", "", nullptr },
        { "/api/linkedin/", "", nullptr },
        { "/api/mobile/linkedin/", "", nullptr },
        // Enriching a contact from its profile changes the contact.
        { "/api/profile/", "contact", nullptr },
        // The e-mail agent (its settings, results and outreach) is the staff's.
        { "/hiring-outreach-results/", "", nullptr, kStaff },
        { "/hiring-outreach-settings/", "", nullptr, kStaff },
        { "/outreach/", "", nullptr, kStaff },
        { "/email-ai-templates/", "", nullptr, kStaff },
        // The roles and their permission catalogue.
        { "/group/", "group", nullptr },
        { "/permission/", "group", nullptr },
        // The master pools and the unsubscribe list are the master administrator's.
        { "/mastercontacts/", "", nullptr, MasterAdmin },
        { "/mastercompanies/", "", nullptr, MasterAdmin },
        { "/unsubscribe-list/", "", nullptr, MasterAdmin },
        // The tags every record form suggests.
        { "/tags/", "tag", nullptr },
        // Every user's own: the profile, preferences, working hours, password,
        // notices, first-run chat and connected accounts, and the option
        // lists every form reads.
        { "/user/", "", nullptr },
        { "/user_preference/", "", nullptr },
        { "/working-hours/", "", nullptr },
        { "/reset_old_password/", "", nullptr },
        { "/notification/", "", nullptr },
        { "/onboarding/", "", nullptr },
        { "/gmail/", "", nullptr },
        { "/google/", "", nullptr },
        { "/meta-ads/", "", nullptr },
        { "/currency/", "", nullptr },
        { "/leads/call_remark/", "", nullptr },
        { "/leads/lead_stage/", "", nullptr },
        { "/leads/lead_import_mapping/", "", nullptr },
    };
    return all;
}

// Routes whose action is not their method's; an empty permission asks none
// of the catalogue and keeps to `roles` (the option lists every form reads,
// the support form; the option lists' bulk sync, the administrators').
struct Exception {
    std::string_view method;
    std::string_view pattern;
    std::string_view permission;
    unsigned roles = kEveryRole;
};

constexpr unsigned kListEditors = MasterAdmin | Admin;

const Exception kExceptions[] = {
    { "GET", "/contacts/call_status/", "" },
    { "GET", "/contacts/call_remark/", "" },
    { "GET", "/contacts/sources/", "" },
    { "GET", "/contacts/filter-dropdowns/", "" },
    { "POST", "/contacts/contact_us_data/", "" },
    { "POST", "/contacts/custom_log/", "change_contact" },
    { "POST", "/contacts/notes/", "change_contact" },
    { "POST", "/contacts/move_to_leads/", "change_contact" },
    { "POST", "/companies/custom_log/", "change_company" },
    { "POST", "/records/custom_log/", "change_dynamicdatarecord" },
    { "POST", "/records/{id:int}/update_business_stage/", "change_dynamicdatarecord" },
    { "DELETE", "/records/unassign_partners_from_lead/", "change_dynamicdatarecord" },
    { "PUT", "/records/unassign_partners_from_contact/", "change_contact" },
    { "GET", "/deals/deal_stage/", "" },
    { "GET", "/deals/pipeline/", "" },
    { "GET", "/deals/priority/", "" },
    { "GET", "/deals/type/", "" },
    { "GET", "/deals/referral_source/", "" },
    { "POST", "/deals/custom_log/", "change_dealsandopportunity" },
    { "GET", "/tasks/status/", "" },
    { "GET", "/tasks/priority/", "" },
    { "GET", "/tasks/task_type/", "" },
    // The option lists are written by the administrators alone.
    { "GET", "/contacts/contact_import_mapping/", "" },
    { "PUT", "/leads/lead_stage/bulk-sync/", "", kListEditors },
    { "PUT", "/leads/call_remark/bulk-sync/", "", kListEditors },
    { "PUT", "/leads/lead_import_mapping/bulk-sync/", "", kListEditors },
    { "PUT", "/contacts/call_remark/bulk-sync/", "", kListEditors },
    { "PUT", "/contacts/call_status/bulk-sync/", "", kListEditors },
    { "PUT", "/contacts/contact_import_mapping/bulk-sync/", "", kListEditors },
    { "PUT", "/deals/deal_stage/bulk-sync/", "", kListEditors },
    { "PUT", "/deals/referral_source/bulk-sync/", "", kListEditors },
    { "PUT", "/deals/type/bulk-sync/", "", kListEditors },
    { "PUT", "/deals/pipeline/bulk-sync/", "", kListEditors },
    { "PUT", "/deals/priority/bulk-sync/", "", kListEditors },
    { "PUT", "/tasks/task_type/bulk-sync/", "", kListEditors },
    { "PUT", "/tasks/priority/bulk-sync/", "", kListEditors },
    { "PUT", "/tasks/status/bulk-sync/", "", kListEditors },
    { "POST", "/lists/{id:int}/add_records/", "change_list" },
    // The team list asks for the team members' right; a partner's own
    // profile and the colleagues a contact may be given to are every role's
    // (a partner gets an empty list).
    { "GET", "/partners/", "view_partners" },
    { "GET", "/partners/{id:int}/", "" },
    { "GET", "/partners/get-all-partners/", "" },
    // The Academy shows to every role; its videos are added by those who may.
    { "GET", "/academy_videos/", "" },
    // Business records are written, and exported, by master administrators.
    { "POST", "/business/", "", MasterAdmin },
    { "PUT", "/business/{id:int}/", "", MasterAdmin },
    { "DELETE", "/business/{id:int}/", "", MasterAdmin },
    { "GET", "/business/export/", "", MasterAdmin },
    { "POST", "/partners/move_to_partners/", "change_partners" },
    { "POST", "/partners/move_to_teams/", "change_partners" },
    // Removing a saved import changes its configuration, not a contact; a
    // sync imports.
    { "DELETE", "/google-sheet-configs/{id:int}/", "change_contact" },
    { "POST", "/google-sheet-configs/{id:int}/sync/", "add_contact" },
    { "POST", "/api/profile/enrich-contact-sync", "change_contact" },
};

std::string_view actionOf(std::string_view method)
{
    if (method == "GET" || method == "HEAD")
        return "view";
    if (method == "POST")
        return "add";
    if (method == "PUT" || method == "PATCH")
        return "change";
    if (method == "DELETE")
        return "delete";
    return {};
}

const Area* areaOf(std::string_view route)
{
    const Area* found = nullptr;
    for (const Area& a : areas())
        if (route.starts_with(a.prefix) && (!found || a.prefix.size() > found->prefix.size()))
            found = &a;
    return found;
}

const Exception* exceptionOf(std::string_view method, std::string_view route)
{
    const std::string_view asked = method == "HEAD" ? "GET" : method;
    for (const Exception& e : kExceptions)
        if (e.method == asked && e.pattern == route)
            return &e;
    return nullptr;
}

// What a route asks: a permission of the catalogue, or (when empty) one of `roles`.
struct Rule {
    std::string permission;
    unsigned roles = kEveryRole;
};

std::optional<Rule> ruleFor(std::string_view method, std::string_view route)
{
    if (const Exception* e = exceptionOf(method, route))
        return Rule { std::string(e->permission), e->roles };
    const Area* area = areaOf(route);
    if (!area)
        return std::nullopt;
    const std::string_view action = actionOf(method);
    // An area of the catalogue asks nothing of a method without an action (OPTIONS).
    if (!area->model.empty())
        return Rule { action.empty() ? std::string() : std::string(action) + "_" + std::string(area->model),
            kEveryRole };
    return Rule { std::string(), area->roles };
}

// Characters, as the columns count them: UTF-8 lead bytes.
std::size_t characters(std::string_view text)
{
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Python's str.strip() of the main API's text fields, for ASCII white space.
std::string_view strippedText(std::string_view text)
{
    const auto b = text.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string_view::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n\f\v") - b + 1);
}

bool writesRecord(std::string_view method, std::string_view route, const Area& area)
{
    if (method == "POST")
        return route == area.prefix;
    if (method == "PUT" || method == "PATCH")
        return route.size() == area.prefix.size() + 9 && route.starts_with(area.prefix) && route.ends_with("{id:int}/");
    return false;
}

void sendDatabaseError(httplib::Response& res)
{
    res.status = 500;
    res.set_content("<!doctype html>\n<html lang=\"en\">\n<head>\n  <title>Server Error (500)</title>\n"
                    "</head>\n<body>\n  <h1>Server Error (500)</h1><p></p>\n</body>\n</html>\n",
        "text/html; charset=utf-8");
}

std::string tooLong(std::size_t bound)
{
    return "Ensure this field has no more than " + std::to_string(bound) + " characters.";
}

// The errors of the long texts anywhere in a value, nested as the value is
// (a list's items by their place), as the main API's serializers nest them.
std::optional<json::value> longTextErrors(const json::value& v)
{
    if (v.is_string())
        return characters(v.get_string()) > kLongTextLength
            ? std::optional<json::value>(json::array { json::value(tooLong(kLongTextLength)) })
            : std::nullopt;
    if (v.is_object()) {
        json::object errors;
        for (const auto& item : v.get_object())
            if (auto e = longTextErrors(item.value()))
                errors[item.key()] = std::move(*e);
        return errors.empty() ? std::nullopt : std::optional<json::value>(std::move(errors));
    }
    if (v.is_array()) {
        json::object errors;
        const json::array& items = v.get_array();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (auto e = longTextErrors(items[i]))
                errors[std::to_string(i)] = std::move(*e);
        return errors.empty() ? std::nullopt : std::optional<json::value>(std::move(errors));
    }
    return std::nullopt;
}

// False after refusing a body with a text over its bound: a short column's
// (`texts`, when the route writes the area's record) or any long text's. A
// body that is not JSON is left to the handler to refuse.
bool textsFit(Exchange& ex, const ShortTexts* texts)
{
    const std::string type = lower(ex.req.get_header_value("Content-Type"));
    if (ex.req.body.empty() || type.rfind("application/json", 0) != 0)
        return true;
    boost::system::error_code ec;
    const json::value body = json::parse(ex.req.body, ec);
    if (ec)
        return true;
    json::object errors;
    if (auto e = longTextErrors(body); e && e->is_object())
        errors = std::move(e->get_object());
    if (texts && body.is_object()) {
        for (const auto& item : body.get_object()) {
            if (!item.value().is_string() || !texts->isShort(item.key()))
                continue;
            const std::string_view text(item.value().get_string());
            if (characters(strippedText(text)) <= kShortTextLength)
                continue;
            if (texts->failsInDatabase) {
                sendDatabaseError(ex.res);
                return false;
            }
            errors[item.key()] = json::array { json::value(tooLong(kShortTextLength)) };
        }
    }
    if (errors.empty())
        return true;
    sendJson(ex.res, 400, errors);
    return false;
}

bool admit(Exchange& ex)
{
    const std::string& method = ex.req.method;
    const std::optional<Rule> rule = ruleFor(method, ex.route);
    if (!rule)
        return true;
    // The role is decided before anything of the body is looked at.
    const bool allowed = ex.ctx.store.read([&](const StoreData& data) {
        if (!rule->permission.empty())
            return holdsPermission(data, ex.me(), rule->permission);
        return (rule->roles & roleOf(data, ex.me())) != 0;
    });
    if (!allowed) {
        sendDetail(ex.res, 403, "You do not have permission to perform this action.");
        return false;
    }
    if (method != "POST" && method != "PUT" && method != "PATCH")
        return true;
    const Area* area = areaOf(ex.route);
    return textsFit(ex, area && area->texts && writesRecord(method, ex.route, *area) ? area->texts : nullptr);
}

void installAccessRules(Router& router, Context&)
{
    router.gate(admit);
}

} // namespace

bool hasAccessRule(std::string_view method, std::string_view route)
{
    return ruleFor(method, route).has_value();
}

Feature accessFeature()
{
    return { "access", nullptr, &installAccessRules };
}

} // namespace devserver
