// Team members on the partners resource (/partners/?user_group_exclude=Partner
// &from_source=teams and the member routes), the roles (/group/) and the
// permission catalogue (/permission/). Every route asks the bearer's groups
// for the permission it needs ("<action>_<model>"); partners are refused
// outright, and the built-in groups cannot be changed or deleted.

#include "core/auth.h"
#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"
#include "routes/team_data.h"
#include "routes/kept_table.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace json = boost::json;

namespace devserver {

// Serves team members, roles and permissions from one TeamArea table, which seedTeams fills and
// the handlers read or change. A handler parses its input first, does its checks and changes
// inside one store.read or store.write callback, and answers after that callback has returned.
// Inside it, the permission check comes before the table is used, because helpers such as
// roleVisible dereference the table without testing it. A member and its login are two records
// joined by userId, so creating, updating, deleting and moving a member change both in the same
// callback.
const TeamMember* TeamArea::member(int id) const
{
    // The pointer handed back points into the members vector, so it holds only until a member is
    // added or erased. An unknown id gives null.
    for (const TeamMember& m : members)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Resolves the codename to a catalogue id, then looks for that id in the permission set of each
// group the user is in; one group holding it is enough. A true result also proves that the
// TeamArea table exists, which later code in the handlers relies on.
bool holdsPermission(const StoreData& data, const User& me, std::string_view codename)
{
    const TeamArea* area = data.findTable<TeamArea>();
    if (!area)
        return false;
    const auto p = std::find_if(area->catalogue.begin(), area->catalogue.end(),
        [&](const CataloguePermission& c) { return c.codename == codename; });
    // A codename that is not in the catalogue is held by nobody, not even by a group seeded with
    // every permission.
    if (p == area->catalogue.end())
        return false;
    for (int g : me.groups) {
        auto it = area->groupPermissions.find(g);
        // A group without an entry grants nothing, so a user with no groups or only unknown ones
        // ends at false.
        if (it != area->groupPermissions.end() && it->second.count(p->id))
            return true;
    }
    return false;
}

// The id must be in builtInRoles before the name is looked at, so the name only tells the built-in
// groups apart. A built-in group with a name other than these four also gives None.
BuiltInRole builtInRole(const StoreData& data, int group)
{
    const TeamArea* area = data.findTable<TeamArea>();
    const Group* g = data.group(group);
    // The built-in groups are the seed's own and can be neither renamed nor
    // deleted; a custom role can never take one of their names.
    if (!area || !g || !area->builtInRoles.count(group))
        return BuiltInRole::None;
    if (g->name == "Master Admin")
        return BuiltInRole::MasterAdmin;
    if (g->name == "Admin")
        return BuiltInRole::Admin;
    if (g->name == "Sub-Admin")
        return BuiltInRole::SubAdmin;
    if (g->name == "Partner")
        return BuiltInRole::Partner;
    return BuiltInRole::None;
}

BuiltInRole userRole(const StoreData& data, const User& user)
{
    // Only the first group counts here, so the order of user.groups matters. A user whose first
    // group is a custom role is None even if a later group is Admin; holdsBuiltInRole finds that
    // one.
    return user.groups.empty() ? BuiltInRole::None : builtInRole(data, user.groups.front());
}

// Asking for None is true for a user in a custom role, but false for a user with no groups at all,
// since there is nothing to match. userRole gives None in both cases.
bool holdsBuiltInRole(const StoreData& data, const User& user, BuiltInRole role)
{
    return std::any_of(user.groups.begin(), user.groups.end(), [&](int g) { return builtInRole(data, g) == role; });
}

namespace {

// Every permission the user's groups hold.
std::set<int> heldPermissions(const TeamArea& area, const User& me)
{
    // The union over the groups. A std::set keeps it sorted and free of duplicates, which holdsAll
    // depends on.
    std::set<int> held;
    for (int g : me.groups)
        if (auto it = area.groupPermissions.find(g); it != area.groupPermissions.end())
            held.insert(it->second.begin(), it->second.end());
    return held;
}

bool holdsAll(const TeamArea& area, const User& me, const std::set<int>& permissions)
{
    const std::set<int> held = heldPermissions(area, me);
    // std::includes needs both ranges sorted, which the two sets guarantee. An empty set of
    // permissions is included in any other, so a role without permissions passes for everyone.
    return std::includes(held.begin(), held.end(), permissions.begin(), permissions.end());
}

} // namespace

// Two tests must pass: the built-in rank, which uses the user's first group, and the permission
// sets, which use all of their groups. The rank test stops a Sub-Admin from giving Admin even
// though the seed gives both groups the same full permission set.
bool roleGrantable(const StoreData& data, const User& me, int group)
{
    // A partner and a custom role rank lowest, together.
    const auto rank = [](BuiltInRole r) { return r == BuiltInRole::Partner ? int(BuiltInRole::None) : int(r); };
    // Ranks follow the order of the BuiltInRole enumerators, with Partner lowered to 0: None 0,
    // Sub-Admin 2, Admin 3, Master Admin 4. An Admin giving Master Admin compares 4 > 3 and is
    // turned down; giving a custom role compares 0 > 3 and goes on to the permission test.
    // Reordering the enum would change who may give what.
    if (rank(builtInRole(data, group)) > rank(userRole(data, me)))
        return false;
    const TeamArea* area = data.findTable<TeamArea>();
    if (!area)
        return false;
    const auto given = area->groupPermissions.find(group);
    // A group with no permission entry has nothing the giver could lack, so passing the rank test
    // is enough.
    return given == area->groupPermissions.end() || holdsAll(*area, me, given->second);
}

const TeamMember* findTeamMember(const StoreData& data, int business, int id)
{
    const TeamArea* area = data.findTable<TeamArea>();
    const TeamMember* m = area ? area->member(id) : nullptr;
    // A member of another business gives the same null as an id that does not exist, so callers
    // answer both alike.
    return m && m->business == business ? m : nullptr;
}

namespace {

// Shared by every refusal that goes through teamRefuse, so the routes answer a missing permission
// with the same text.
const char* const kTeamForbidden = "You do not have permission to perform this action.";
const char* const kAboveOwnRole = "You cannot give a role above your own.";

// The 29 record kinds the role editors offer, then models they do not.
const char* const kTeamModels[] = { "academyvideo", "businessleadassignment", "businessrecord", "campaign",
    "campaignexecution", "campaignrecipient", "campaignschedulerlog", "company", "companydatarecord",
    "companypartnerassignment", "contact", "contactpartnerassignment", "contactusforms", "dealsandopportunity",
    "dynamicdatarecord", "gmailintegration", "leadlog", "list", "listrecord", "messagetemplate", "partnerassignment",
    "partners", "salescampaign", "tag", "task", "taskassociation", "universallog", "whatsappintegration",
    "whatsappmessage", "group", "permission", "logentry", "session" };
// The order matters together with kTeamModels: seedTeams numbers the permissions by walking the
// models and, within each, these actions. Inserting an entry shifts the ids of all that follow.
const char* const kTeamActions[] = { "add", "view", "change", "delete" };

std::string teamModelTitle(const std::string& model)
{
    // The one model whose title differs from its name; it reads "Can add deals and opportunity"
    // while the codename stays add_dealsandopportunity.
    return model == "dealsandopportunity" ? std::string("deals and opportunity") : model;
}

// Builds the table in steps that depend on each other: the catalogue, then the group permissions
// that refer to its ids, then the custom roles, then the members. It reads data.groups and
// data.users, so both must be filled before it runs.
void seedTeams(StoreData& data, const SeedFiles&)
{
    TeamArea& area = data.table<TeamArea>();
    int id = 1;
    int contentType = 1;
    for (const char* model : kTeamModels) {
        for (const char* action : kTeamActions) {
            CataloguePermission p;
            // Ids run from 1, four to a model. "partners" is the 22nd model, so its content type
            // is 22 and its permissions are 85 add, 86 view, 87 change and 88 delete.
            p.id = id++;
            p.codename = std::string(action) + "_" + model;
            p.name = "Can " + std::string(action) + " " + teamModelTitle(model);
            p.contentTypeId = contentType;
            p.model = model;
            area.catalogue.push_back(p);
        }
        ++contentType;
    }
    // A permission of no model.
    area.catalogue.push_back({ id++, "access_admin_site", "Can access the admin site", std::nullopt, "" });

    // Must come after the last push into the catalogue, or the groups that are given everything
    // would miss the later permissions.
    std::set<int> all;
    for (const CataloguePermission& p : area.catalogue)
        all.insert(p.id);
    // Turns codenames into catalogue ids. A codename that matches nothing adds nothing and raises
    // no error, so a misspelt one would just leave the role without that permission.
    auto idsOf = [&area](const std::vector<const char*>& codenames) {
        std::set<int> out;
        for (const char* c : codenames)
            for (const CataloguePermission& p : area.catalogue)
                if (p.codename == c)
                    out.insert(p.id);
        return out;
    };
    // A partner works the records assigned to it (the routes keep it to
    // those) and reads the business's templates and lists; it never deletes
    // a contact, a lead or a template, nor creates a lead.
    const std::set<int> partnerHolds
        = idsOf({ "view_contact", "add_contact", "change_contact", "view_dealsandopportunity",
            "add_dealsandopportunity", "change_dealsandopportunity", "delete_dealsandopportunity",
            "view_dynamicdatarecord", "change_dynamicdatarecord", "view_task", "add_task", "change_task", "delete_task",
            "view_company", "add_company", "change_company", "delete_company", "view_messagetemplate", "view_list",
            "add_list", "change_list", "view_tag", "add_tag", "view_whatsappmessage", "add_whatsappmessage" });
    // Every group present at this point is first taken as built-in and, unless it is the Partner
    // group, given all permissions. The loop over the custom roles below corrects the ones that
    // are not built-in, so it has to run after this one.
    for (const Group& g : data.groups) {
        area.builtInRoles.insert(g.id);
        area.groupPermissions[g.id] = g.name == "Partner" ? partnerHolds : all;
    }
    const Micros now = nowMicros();
    // Micros counts microseconds, so a day is 86400 seconds times 1000000. The cast comes first so
    // that the product is computed in the wide type.
    const Micros day = Micros(86400) * 1000000;
    struct CustomRole {
        int id;
        const char* name;
        std::vector<const char*> codenames;
    };
    const CustomRole custom[] = {
        { 11, "Sales Manager",
            { "view_partners", "add_partners", "change_partners", "view_contact", "add_contact", "change_contact",
                "view_dealsandopportunity", "change_dealsandopportunity", "view_dynamicdatarecord", "view_company",
                "view_task", "add_task" } },
        { 12, "Support Agent", { "view_partners", "view_contact", "view_task", "change_task" } },
        // A name typed at length, as some are.
        { 13, "Data Steward for imported contact lists, tags and company records",
            { "view_partners", "view_contact", "change_contact", "delete_contact", "view_company", "change_company",
                "view_list", "add_list", "view_tag", "add_tag", "delete_tag" } },
        // The sales staff, whom tasks and imported contacts are given to.
        { 14, "Sales",
            { "view_contact", "add_contact", "change_contact", "view_dealsandopportunity", "add_dealsandopportunity",
                "change_dealsandopportunity", "view_dynamicdatarecord", "view_company", "view_task", "add_task",
                "change_task" } },
    };
    int n = 0;
    for (const CustomRole& r : custom) {
        // A custom role its users are seeded with is already a group.
        if (!data.group(r.id))
            data.groups.push_back({ r.id, r.name });
        // Undoes the marking made above for a custom role that was already among the groups. Left
        // in builtInRoles, it could be neither edited nor deleted, and every business would see
        // it. For a role just added the erase finds nothing.
        area.builtInRoles.erase(r.id);
        // Replaces the full permission set the group may have received in the loop above.
        area.groupPermissions[r.id] = idsOf(r.codenames);
        area.roleBusiness[r.id] = 1;
        // Each role is a day older than the one before it: role 11 gets one day ago, role 14 four
        // days ago. Sorted newest first, the role list therefore shows them in the order written
        // here.
        area.roleCreated[r.id] = now - Micros(++n) * day;
    }

    // The staff users are members under their user ids; forty more of
    // business 1 have no sign-in of their own.
    int shape = 0;
    for (const User& u : data.users) {
        // Looks through all groups, not just the first, so a user with the Partner group anywhere
        // in the list gets no member row.
        bool partner = false;
        for (int g : u.groups)
            if (const Group* group = data.group(g); group && group->name == "Partner")
                partner = true;
        if (partner)
            continue;
        TeamMember m;
        // Here the member id equals the user id, but that holds for these seeded rows only.
        // createMember draws the two from separate counters, so code must go through userId to
        // find the login.
        m.id = u.id;
        m.business = u.business;
        m.userId = u.id;
        m.name = u.fullName();
        m.email = u.email;
        // The user's contact is a JSON value that may be something other than a string; such a
        // value becomes an empty phone.
        m.phone = u.contact.is_string() ? std::string(u.contact.get_string()) : std::string();
        m.country = u.business == 2 ? "Sweden" : "United States";
        m.state = u.business == 2 ? "Stockholm" : "California";
        m.city = u.business == 2 ? "Stockholm" : "San Francisco";
        // Takes the first group, the same one userRole goes by, so the role shown for the member
        // and the rank of its login agree.
        m.group = u.groups.empty() ? std::nullopt : std::optional<int>(u.groups.front());
        m.businessRecordId = u.business;
        // At least 400 days back for a positive user id, which puts the staff behind the forty
        // generated members, whose dates reach back 40 days at most.
        m.createdOn = now - Micros(400 + u.id) * day;
        m.updatedAt = m.createdOn;
        // The counter moves only for users that become members, so the three row spellings
        // alternate without gaps.
        m.keyShape = shape++ % 3;
        area.members.push_back(m);
    }
    const char* first[] = { "Avery", "Jordan", "Quinn", "Rowan", "Sasha", "Elliot", "Noor", "Tariq", "Mei", "Ines" };
    const char* last[] = { "Castillo", "Nakamura", "Brennan", "Adeyemi", "Holm", "Varga", "Lindgren", "Osei" };
    const char* countries[] = { "United States", "Canada", "United Kingdom", "Germany", "India" };
    // Numbers of each country's own shape (fictional ranges where a country has them).
    const char* numberStart[] = { "+1415555", "+1416555", "+44207946", "+49309012", "+91987654" };
    for (int i = 0; i < 40; ++i) {
        TeamMember m;
        // Ids 101 to 140, below the 200 at which nextMemberId starts, so members created later do
        // not collide with these.
        m.id = 101 + i;
        m.business = 1;
        const std::string f = first[i % 10];
        // Stepping by 3 through eight surnames visits each of them before repeating. Together with
        // the ten first names a pair recurs only after 40 rows, so all forty names differ. Row 1
        // is "Jordan Adeyemi".
        const std::string l = last[(i * 3) % 8];
        m.name = f + " " + l;
        std::string mail = f + "." + l + std::to_string(i) + "@harborpine.example";
        std::transform(mail.begin(), mail.end(), mail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        m.email = mail;
        // Adding 10100 and dropping the leading 1 gives four digits with their leading zero: i = 1
        // makes 10107, then "0107", and the number +14165550107. Rows 4, 13, 22 and 31 have no
        // phone, so the list also shows members without one.
        m.phone
            = i % 9 == 4 ? std::string() : std::string(numberStart[i % 5]) + std::to_string(10100 + i * 7).substr(1);
        // Empty for rows 6, 17, 28 and 39, which gives the list members without a country.
        m.country = i % 11 == 6 ? std::string() : std::string(countries[i % 5]);
        m.state = "";
        m.city = i % 2 ? "Oakland" : "Toronto";
        // Every fourth row gets group 3; the others spread over the custom roles 11 to 13, for
        // example row 1 gets 12, row 2 gets 13 and row 3 gets 11. Role 14 is not given to any of
        // these rows.
        m.group = i % 4 == 0 ? 3 : 11 + i % 3;
        // Rows 5, 11, 17 and so on have no business record. They still belong to business 1, but
        // show an empty business name and drop out when the list is filtered by publisher.
        m.businessRecordId = i % 6 == 5 ? std::nullopt : std::optional<int>(1);
        m.createdOn = now - Micros(i + 1) * day;
        m.updatedAt = m.createdOn;
        m.keyShape = i % 3;
        area.members.push_back(m);
    }
}

TeamArea& teamArea(StoreData& data)
{
    return data.table<TeamArea>();
}

// Partners never reach these routes; staff need the permission.
bool teamAllowed(const StoreData& data, const User& me, const std::string& codename)
{
    // The partner test comes first and overrides the permissions, so a partner is turned down even
    // if one of their groups holds the codename. When this returns true the TeamArea table is
    // known to exist.
    return !isPartnerUser(data, me) && holdsPermission(data, me, codename);
}

std::string teamParam(const Exchange& ex, const char* key)
{
    // A parameter that is absent and one that is sent empty look the same to the callers; both
    // leave a filter off.
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

std::string trimmedTeamText(std::string s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    // Text made of blanks only has no first character to keep. Returning here also keeps npos out
    // of the length computed below.
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    // Both ends are kept, hence the + 1: for " ab " b is 1 and e is 2, so two characters are taken
    // from position 1.
    return s.substr(b, e - b + 1);
}

// Blank parts are dropped and the others trimmed, so " 1, ,2 " gives "1" and "2". An empty text
// gives an empty list, which the callers read as no filter.
std::vector<std::string> splitTeamList(const std::string& s)
{
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!trimmedTeamText(part).empty())
            out.push_back(trimmedTeamText(part));
    return out;
}

// An unset id and an id that no longer matches a business both give an empty name, so rows never
// fail on a dangling reference.
std::string businessNameOf(const StoreData& data, const std::optional<int>& id)
{
    const Business* b = id ? data.business(*id) : nullptr;
    return b ? b->name : std::string();
}

std::string groupNameOf(const StoreData& data, const std::optional<int>& id)
{
    const Group* g = id ? data.group(*id) : nullptr;
    return g ? g->name : std::string();
}

json::value teamUserIdValue(const TeamMember& m)
{
    return m.userId ? json::value(*m.userId) : json::value(nullptr);
}

// A members-list row. The same record comes in three spellings, as the
// server's serialisers of the resource differ.
// The leads assigned to the member, counted in all and per stage as stored.
struct AssignedLeads {
    std::int64_t total = 0;
    json::object byStage;
};

// Goes through all leads for every call, so a list of members repeats the scan for each row. An
// assignment refers to the member by its member id, held in partnerId, and not by the login's user
// id.
AssignedLeads assignedLeadsOf(const StoreData& data, const TeamMember& m)
{
    AssignedLeads out;
    if (const LeadData* leads = data.findTable<LeadData>())
        for (const auto& [id, l] : leads->leads) {
            // Counts a lead once however many of its assignments name the member, because none_of
            // only asks whether there is one. Leads of other businesses and those with master set
            // are left out.
            if (l.business != m.business || l.master
                || std::none_of(l.partners.begin(), l.partners.end(),
                    [&](const PartnerAssignment& a) { return a.partnerId == m.id; }))
                continue;
            ++out.total;
            // Leads without a stage are counted under NOT_STARTED together with those that store
            // that text. Stages "", "NOT_STARTED" and one other give a total of 3, with 2 under
            // NOT_STARTED and 1 under the other.
            const std::string key = l.stage.empty() ? std::string("NOT_STARTED") : l.stage;
            if (json::value* c = out.byStage.if_contains(key))
                *c = c->as_int64() + 1;
            else
                out.byStage[key] = std::int64_t(1);
        }
    return out;
}

// The deals the member's user created: a member without a sign-in has none.
std::int64_t dealsCreatedBy(const StoreData& data, const TeamMember& m)
{
    const CrmData* crm = data.findTable<CrmData>();
    if (!crm || !m.userId)
        return 0;
    return std::count_if(crm->deals.begin(), crm->deals.end(),
        [&](const Deal& d) { return d.business == m.business && d.createdBy == *m.userId; });
}

// keyShape picks the spelling, and the choice is stored with the member so that its row looks the
// same on each request. Shapes differ in nesting, key names and value types, not in the member
// they describe. A new field usually has to be added to all three branches.
json::object teamRowJson(const StoreData& data, const TeamMember& m)
{
    json::object o;
    o["id"] = m.id;
    const std::string business = businessNameOf(data, m.businessRecordId);
    const std::string role = groupNameOf(data, m.group);
    const std::string created = isoTime(m.createdOn);
    // The leads the member's profile lists, in the shapes the server's
    // serialisers give them (a count as text in one).
    const AssignedLeads assigned = assignedLeadsOf(data, m);
    const json::object& counts = assigned.byStage;
    switch (m.keyShape) {
    case 0:
        o["user_id"] = teamUserIdValue(m);
        o["user_name"] = m.name;
        o["user_email"] = m.email;
        o["business_name"] = business;
        o["country"] = m.country;
        o["contact"] = m.phone;
        o["user_type"] = role;
        o["createdOn"] = created;
        o["leads_count"] = assigned.total;
        o["deals_count"] = dealsCreatedBy(data, m);
        o["status_counts"] = counts;
        break;
    case 1: {
        json::object user;
        user["id"] = teamUserIdValue(m);
        // The blank name is deliberate output: in this shape the real name is in full_name, and
        // the email comes with a space on each side. A reader of the row must trim and fall back
        // to the other key.
        user["name"] = "  ";
        user["full_name"] = m.name;
        user["email"] = " " + m.email + " ";
        user["country"] = m.country;
        user["mobile"] = m.phone;
        user["role"] = role;
        o["user"] = std::move(user);
        json::object b;
        b["business_name"] = business;
        // An empty name covers both no record and an unknown one, and the whole business object is
        // then null instead of an object with an empty name.
        o["business"] = business.empty() ? json::value(nullptr) : json::value(std::move(b));
        o["created_at"] = created;
        // In this shape the lead count is text, the deal count is not a number at all and the
        // stages are null, while the other shapes send the stage counts as an object.
        o["leads_count"] = std::to_string(assigned.total);
        o["deals_count"] = "n/a";
        o["status_counts"] = nullptr;
        break;
    }
    // Shape 2, and also any value outside 0 to 2, so a row is produced whatever number is stored.
    // The user id and the deal count are text here, and the real name is under "name".
    default:
        o["user_id"] = m.userId ? json::value(std::to_string(*m.userId)) : json::value(nullptr);
        o["user_name"] = " ";
        o["name"] = m.name;
        o["email"] = m.email;
        o["company_name"] = business;
        o["country"] = m.country;
        o["phone"] = m.phone;
        o["role"] = role;
        o["created_on"] = created;
        o["leads_count"] = assigned.total;
        o["deals_count"] = std::to_string(dealsCreatedBy(data, m));
        o["status_counts"] = counts;
        break;
    }
    return o;
}

// Always returns exactly two entries, so callers may index 0 and 1 unchecked. The split is at the
// first space: "Ana Maria Silva" gives "Ana" and "Maria Silva", a single word gives an empty last
// name, and an empty text gives two empty ones.
std::vector<std::string> nameParts(const std::string& full)
{
    const std::string t = trimmedTeamText(full);
    const auto space = t.find(' ');
    if (space == std::string::npos)
        return { t, std::string() };
    return { t.substr(0, space), trimmedTeamText(t.substr(space + 1)) };
}

void teamRefuse(Exchange& ex)
{
    sendDetail(ex.res, 403, kTeamForbidden);
}

// GET /partners/ for the teams area.
void teamList(Exchange& ex)
{
    const std::string search = trimmedTeamText(teamParam(ex, "search"));
    const std::string person = trimmedTeamText(teamParam(ex, "contact_person"));
    const std::string businessName = trimmedTeamText(teamParam(ex, "business_name"));
    const std::string email = trimmedTeamText(teamParam(ex, "email"));
    // The text compared with the phone arrives under the key status_count.
    const std::string phone = trimmedTeamText(teamParam(ex, "status_count"));
    const std::vector<std::string> countries = splitTeamList(teamParam(ex, "country"));
    // Read before the store is opened, so an entry that is not an id ends the request with 400 and
    // no members are scanned.
    std::vector<int> publishers;
    for (const std::string& p : splitTeamList(teamParam(ex, "publisher__id__in"))) {
        const auto id = textId(p);
        if (!id)
            return sendDetail(ex.res, 400, "publisher__id__in must be a list of integers.");
        publishers.push_back(*id);
    }
    // The read callback must return an array, so a refusal travels out through this flag. Without
    // it a refused caller would look like one with an empty list.
    bool refused = false;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (!teamAllowed(data, ex.me(), "view_partners")) {
            refused = true;
            return out;
        }
        std::vector<const TeamMember*> found;
        // The table can be dereferenced here because teamAllowed has just found the permission in
        // it.
        for (const TeamMember& m : data.findTable<TeamArea>()->members) {
            // Keeps the list to the caller's own business. The filters below are joined by "and",
            // and an empty one lets every row through; search alone looks at several fields and
            // needs just one of them to match.
            if (m.business != ex.me().business)
                continue;
            const std::string business = businessNameOf(data, m.businessRecordId);
            if (!search.empty() && !containsFolded(m.name, search) && !containsFolded(m.email, search)
                && !containsFolded(business, search))
                continue;
            if (!person.empty() && !containsFolded(m.name, person))
                continue;
            if (!businessName.empty() && !containsFolded(business, businessName))
                continue;
            if (!email.empty() && !containsFolded(m.email, email))
                continue;
            // A plain substring test, so the text must match the stored digits and signs exactly:
            // "555" finds +14155550100, "415 555" does not.
            if (!phone.empty() && m.phone.find(phone) == std::string::npos)
                continue;
            // The whole country name has to be equal, apart from case; "united" does not find
            // "United States". Several countries widen the result, since one match is enough.
            if (!countries.empty() && std::none_of(countries.begin(), countries.end(), [&](const std::string& c) {
                    return lower(c) == lower(m.country);
                }))
                continue;
            // With this filter on, a member without a business record can match nothing and is
            // left out.
            if (!publishers.empty()
                && (!m.businessRecordId
                    || std::find(publishers.begin(), publishers.end(), *m.businessRecordId) == publishers.end()))
                continue;
            found.push_back(&m);
        }
        // Newest first. The stable sort keeps members with equal times in stored order, so pages
        // do not shuffle between two requests.
        std::stable_sort(found.begin(), found.end(),
            [](const TeamMember* a, const TeamMember* b) { return a->createdOn > b->createdOn; });
        // The pointers in found are valid only inside this callback, so the rows are turned into
        // JSON before it returns.
        for (const TeamMember* m : found)
            out.push_back(teamRowJson(data, *m));
        return out;
    });
    if (refused)
        return teamRefuse(ex);
    const auto window = pageWindow(ex, rows.size());
    if (!window)
        return;
    json::array slice;
    for (std::size_t i = window->offset; i < window->offset + window->size; ++i)
        slice.push_back(rows[i]);
    json::object envelope = pageEnvelope(ex, *window, rows.size(), std::move(slice));
    // Counts all rows that passed the filters, not just those on this page.
    envelope["totalData"] = rows.size();
    sendJson(ex.res, 200, envelope);
}

// What a request body said about a member, with an empty optional for a key that was not sent.
// updateMember needs that difference, as it leaves such fields untouched.
struct MemberFields {
    std::optional<std::string> name, email, password, phone, country, state, city;
    // Three states: outer empty means the key was absent and the record stays, inner empty means
    // null was sent and the record is removed, and a number sets it.
    std::optional<std::optional<int>> businessRecord;
    // Has no state for null: a null role is read as absent, so a role can be replaced through
    // these fields but not taken away.
    std::optional<int> role;
    std::optional<bool> nda, agreement;
};

// Empty after answering 400.
std::optional<MemberFields> readMemberFields(Exchange& ex, const json::object& body)
{
    MemberFields f;
    auto text = [&](const char* key, std::optional<std::string>& into) {
        const json::value* v = body.if_contains(key);
        // A null text counts as not sent, so it neither clears the field on update nor fails the
        // request.
        if (!v || v->is_null())
            return true;
        if (!v->is_string()) {
            json::object e;
            e[key] = json::array { "Not a valid string." };
            sendJson(ex.res, 400, e);
            return false;
        }
        into = std::string(v->get_string());
        return true;
    };
    // The || chain stops at the first key that fails, which keeps the request to a single 400
    // answer. The order of the calls is the order in which errors are reported.
    if (!text("contactPerson", f.name) || !text("email", f.email) || !text("password", f.password)
        || !text("phone", f.phone) || !text("country", f.country) || !text("state", f.state) || !text("city", f.city))
        return std::nullopt;
    if (const json::value* v = body.if_contains("business_record_id")) {
        if (v->is_null())
            f.businessRecord = std::optional<int>();
        else if (const auto id = jsonId(*v))
            f.businessRecord = std::optional<int>(*id);
        else {
            sendJson(ex.res, 400, json::object { { "business_record_id", json::array { "Invalid pk." } } });
            return std::nullopt;
        }
    }
    if (const json::value* v = body.if_contains("role"); v && !v->is_null()) {
        const auto id = jsonId(*v);
        if (!id) {
            sendJson(ex.res, 400, json::object { { "role", json::array { "Invalid pk." } } });
            return std::nullopt;
        }
        f.role = *id;
    }
    // Any value other than true or false is ignored without an error, here and for the agreement
    // below, unlike the text fields.
    if (const json::value* v = body.if_contains("nda_signed"); v && v->is_bool())
        f.nda = v->get_bool();
    if (const json::value* v = body.if_contains("partnership_agreement"); v && v->is_bool())
        f.agreement = v->get_bool();
    return f;
}

// A role the bearer's business may give: a built-in staff group or its own.
bool roleUsable(const StoreData& data, int business, int role)
{
    const TeamArea* area = data.findTable<TeamArea>();
    const Group* g = data.group(role);
    // Tested before the built-in set, because the Partner group is a built-in one as well and
    // would otherwise pass. Logins enter that group through moveToPartners instead.
    if (!g || g->name == "Partner")
        return false;
    if (area->builtInRoles.count(role))
        return true;
    auto it = area->roleBusiness.find(role);
    // A custom role of another business is treated like a role that does not exist.
    return it != area->roleBusiness.end() && it->second == business;
}

bool businessUsable(const StoreData& data, const User& me, int id)
{
    if (!data.business(id))
        return false;
    // A Master Admin may name any existing business, everyone else just their own. The role may be
    // in any of the user's groups, not only the first.
    return holdsBuiltInRole(data, me, BuiltInRole::MasterAdmin) || id == me.business;
}

void createMember(Exchange& ex)
{
    // Must come before the body is read as a member: partners share this path, and a true result
    // means the request has been answered already.
    if (answeredAsPartnerCreate(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto fields = readMemberFields(ex, *body);
    if (!fields)
        return;
    const std::string email = lower(trimmedTeamText(fields->email.value_or("")));
    if (email.empty() || email.find('@') == std::string::npos)
        return sendJson(ex.res, 400, json::object { { "email", json::array { "Enter a valid email address." } } });
    // The password is kept as typed, blanks included.
    const std::string password = fields->password.value_or("");
    if (password.size() < 8)
        return sendJson(ex.res, 400,
            json::object { { "password", json::array { "Ensure this field has at least 8 characters." } } });
    enum class Outcome { Done, Refused, Taken, BadRole, AboveOwn, BadBusiness };
    json::object row;
    // All checks come before the first change, so a request that fails leaves the data as it was.
    // The outcome is carried out of the callback and answered below.
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "add_partners"))
            return Outcome::Refused;
        // Looks at all users and not just the caller's business, as the address is also stored as
        // the username.
        for (const User& u : data.users)
            if (lower(u.email) == email)
                return Outcome::Taken;
        if (fields->role && !roleUsable(data, ex.me().business, *fields->role))
            return Outcome::BadRole;
        // Asked after roleUsable, so an unknown role or one of another business gives 400, and a
        // usable role that ranks or permits more than the caller's gives 403.
        if (fields->role && !roleGrantable(data, ex.me(), *fields->role))
            return Outcome::AboveOwn;
        // The second test skips an explicit null, which names no business and so needs no check.
        if (fields->businessRecord && *fields->businessRecord
            && !businessUsable(data, ex.me(), **fields->businessRecord))
            return Outcome::BadBusiness;
        TeamArea& area = teamArea(data);
        User u;
        int nextUser = 1;
        for (const User& other : data.users)
            nextUser = std::max(nextUser, other.id + 1);
        // One above the highest user id, but never under 1000. With 7 as the highest the new user
        // gets 1000; with 1003 it gets 1004.
        u.id = std::max(nextUser, 1000);
        u.email = email;
        const auto parts = nameParts(fields->name.value_or(""));
        u.firstName = parts[0];
        u.lastName = parts[1];
        u.username = email;
        u.business = ex.me().business;
        if (fields->role)
            u.groups.push_back(*fields->role);
        u.passwordHash = Auth::hashPassword(password);
        u.contact = fields->phone ? json::value(*fields->phone) : json::value(nullptr);
        TeamMember m;
        // The counter only goes up, so the id of a deleted member is not handed out again and old
        // lead assignments cannot fall to a new member.
        m.id = area.nextMemberId++;
        m.business = ex.me().business;
        m.userId = u.id;
        m.name = trimmedTeamText(fields->name.value_or(""));
        m.email = email;
        m.phone = fields->phone.value_or("");
        m.country = fields->country.value_or("");
        m.state = fields->state.value_or("");
        m.city = fields->city.value_or("");
        m.group = fields->role;
        // Not sent and sent as null end the same way for a new member: no record.
        m.businessRecordId = fields->businessRecord.value_or(std::nullopt);
        // A new member counts as not having signed unless the request says so. This has to be set
        // explicitly, because both flags default to true in TeamMember.
        m.ndaSigned = fields->nda.value_or(false);
        m.partnershipAgreement = fields->agreement.value_or(false);
        m.createdOn = nowMicros();
        m.updatedAt = m.createdOn;
        data.users.push_back(std::move(u));
        area.members.push_back(m);
        row = teamRowJson(data, m);
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Taken:
        return sendJson(
            ex.res, 400, json::object { { "email", json::array { "A user with this email already exists." } } });
    case Outcome::BadRole:
        return sendJson(ex.res, 400, json::object { { "role", json::array { "Invalid role." } } });
    case Outcome::AboveOwn:
        return sendDetail(ex.res, 403, kAboveOwnRole);
    case Outcome::BadBusiness:
        return sendJson(ex.res, 400, json::object { { "business_record_id", json::array { "Invalid pk." } } });
    case Outcome::Done:
        return sendJson(ex.res, 201, row);
    }
}

void updateMember(Exchange& ex)
{
    if (answeredAsPartnerUpdate(ex))
        return;
    const auto id = ex.intParam("id");
    const auto body = jsonObjectBody(ex);
    if (!body || !id)
        return;
    const auto fields = readMemberFields(ex, *body);
    if (!fields)
        return;
    enum class Outcome { Done, Refused, Missing, BadRole, AboveOwn, BadBusiness };
    json::object row;
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        TeamArea& area = teamArea(data);
        auto it = std::find_if(area.members.begin(), area.members.end(),
            [&](const TeamMember& m) { return m.id == *id && m.business == ex.me().business; });
        // The search above also compares the business, so a member of another business is answered
        // as not found.
        if (it == area.members.end())
            return Outcome::Missing;
        if (fields->role && !roleUsable(data, ex.me().business, *fields->role))
            return Outcome::BadRole;
        // Neither a role above one's own is given, nor one taken from a member who holds it.
        if (fields->role
            && (!roleGrantable(data, ex.me(), *fields->role)
                || (it->group && !roleGrantable(data, ex.me(), *it->group))))
            return Outcome::AboveOwn;
        if (fields->businessRecord && *fields->businessRecord
            && !businessUsable(data, ex.me(), **fields->businessRecord))
            return Outcome::BadBusiness;
        // A reference into the vector, valid because nothing below adds or removes a member. From
        // here on the request can no longer fail, and a field that was not sent keeps its value.
        TeamMember& m = *it;
        if (fields->name)
            m.name = trimmedTeamText(*fields->name);
        if (fields->email)
            m.email = lower(trimmedTeamText(*fields->email));
        if (fields->phone)
            m.phone = *fields->phone;
        if (fields->country)
            m.country = *fields->country;
        if (fields->state)
            m.state = *fields->state;
        if (fields->city)
            m.city = *fields->city;
        if (fields->role)
            m.group = fields->role;
        // The inner optional is assigned as a whole, so a null in the request clears the record.
        if (fields->businessRecord)
            m.businessRecordId = *fields->businessRecord;
        if (fields->nda)
            m.ndaSigned = *fields->nda;
        if (fields->agreement)
            m.partnershipAgreement = *fields->agreement;
        m.updatedAt = nowMicros();
        // Copies the changes to the login, if there is one, so that both records show the same
        // person. Country, state, city and the business record are kept on the member alone.
        for (User& u : data.users)
            if (m.userId && u.id == *m.userId) {
                if (fields->name) {
                    const auto parts = nameParts(*fields->name);
                    u.firstName = parts[0];
                    u.lastName = parts[1];
                }
                if (fields->email)
                    u.email = m.email;
                if (fields->phone)
                    u.contact = json::value(*fields->phone);
                // Replaces the whole list instead of adding to it, so the first group of the login
                // and the member's own group stay the same role. Rights from earlier groups end
                // here.
                if (fields->role)
                    u.groups = { *fields->role };
            }
        // Built after all changes, so the answer shows the member as stored.
        row = teamRowJson(data, m);
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Missing:
        return sendDetail(ex.res, 404, "Not found.");
    case Outcome::BadRole:
        return sendJson(ex.res, 400, json::object { { "role", json::array { "Invalid role." } } });
    case Outcome::AboveOwn:
        return sendDetail(ex.res, 403, kAboveOwnRole);
    case Outcome::BadBusiness:
        return sendJson(ex.res, 400, json::object { { "business_record_id", json::array { "Invalid pk." } } });
    case Outcome::Done:
        return sendJson(ex.res, 200, row);
    }
}

void deleteMember(Exchange& ex)
{
    if (answeredAsPartnerDelete(ex))
        return;
    const auto id = ex.intParam("id");
    enum class Outcome { Done, Refused, Missing, Self };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!id)
            return Outcome::Missing;
        if (!teamAllowed(data, ex.me(), "delete_partners"))
            return Outcome::Refused;
        TeamArea& area = teamArea(data);
        auto it = std::find_if(area.members.begin(), area.members.end(),
            [&](const TeamMember& m) { return m.id == *id && m.business == ex.me().business; });
        if (it == area.members.end())
            return Outcome::Missing;
        // Checked before anything is changed; otherwise callers could deactivate the very login
        // they are using.
        if (it->userId && *it->userId == ex.me().id)
            return Outcome::Self;
        // The login is switched off, not removed, since other records refer to users by id, as a
        // deal does through createdBy. This must come before the erase below, which invalidates
        // the iterator.
        for (User& u : data.users)
            if (it->userId && u.id == *it->userId)
                u.active = false;
        area.members.erase(it);
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Missing:
        return sendDetail(ex.res, 404, "Not found.");
    case Outcome::Self:
        return sendDetail(ex.res, 400, "You cannot delete yourself.");
    case Outcome::Done:
        return sendNoContent(ex.res);
    }
}

// Empty after answering 400.
std::optional<std::vector<int>> teamIdList(Exchange& ex, const json::object& body, const char* key)
{
    const json::value* v = body.if_contains(key);
    if (!v || !v->is_array() || v->get_array().empty()) {
        sendJson(ex.res, 400, json::object { { key, json::array { "A non-empty list of ids is required." } } });
        return std::nullopt;
    }
    std::vector<int> ids;
    for (const json::value& e : v->get_array()) {
        const auto id = jsonId(e);
        if (!id) {
            sendJson(ex.res, 400, json::object { { key, json::array { "Invalid pk." } } });
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

void moveToPartners(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto ids = teamIdList(ex, *body, "partner_ids");
    if (!ids)
        return;
    enum class Outcome { Done, Refused, Missing };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        // Goes through the whole list before the first move, so one unknown id leaves all the
        // members where they are.
        for (int id : *ids)
            if (!findTeamMember(data, ex.me().business, id))
                return Outcome::Missing;
        TeamArea& area = teamArea(data);
        CrmData& crm = data.table<CrmData>();
        int partnerId = 1;
        for (const Partner& p : crm.partners)
            partnerId = std::max(partnerId, p.id + 1);
        // New partner ids start at 500 or one above the highest. With 12 as the highest, two
        // members become 500 and 501; the loop counts on from there without searching again.
        partnerId = std::max(partnerId, 500);
        // Found by name, as the id is not fixed in this code. It is looked up once, ahead of the
        // moves, since it is the same for all of them.
        int partnerGroup = 0;
        for (const Group& g : data.groups)
            if (g.name == "Partner")
                partnerGroup = g.id;
        for (int id : *ids) {
            auto it = std::find_if(
                area.members.begin(), area.members.end(), [id](const TeamMember& m) { return m.id == id; });
            Partner p;
            p.id = partnerId++;
            p.business = it->business;
            p.userId = it->userId;
            p.name = it->name;
            p.email = it->email;
            p.phone = it->phone;
            // The partner holds the business name as text where the member holds an id, so a later
            // renaming of the business does not reach it.
            p.businessName = businessNameOf(data, it->businessRecordId);
            p.status = "Active";
            p.createdOn = nowMicros();
            crm.partners.push_back(p);
            // Replacing the groups takes away the staff permissions, and partnerId ties the login
            // to the new partner record. A member without a login skips this.
            for (User& u : data.users)
                if (it->userId && u.id == *it->userId) {
                    u.groups = { partnerGroup };
                    u.partnerId = p.id;
                }
            // Last in the loop, because erasing invalidates the iterator that the copying above
            // reads from. The next round searches afresh.
            area.members.erase(it);
        }
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Missing:
        return sendDetail(ex.res, 404, "One or more team members were not found.");
    case Outcome::Done:
        return sendJson(ex.res, 200, json::object { { "message", "Moved to partners successfully" } });
    }
}

// The reverse of the move above: each partner of the caller's business
// becomes a team member (its login leaves the partner group).
void moveToTeams(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto ids = teamIdList(ex, *body, "partner_ids");
    if (!ids)
        return;
    enum class Outcome { Done, Refused, Missing };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        CrmData& crm = data.table<CrmData>();
        // Searches anew on each call, because every erase below shifts the partners and makes
        // earlier iterators useless. A partner of another business is not found.
        const auto partnerOf = [&](int id) {
            return std::find_if(crm.partners.begin(), crm.partners.end(),
                [&](const Partner& p) { return p.id == id && p.business == ex.me().business; });
        };
        // As in moveToPartners, all ids are checked first, so the move is done for the whole list
        // or not at all.
        for (int id : *ids)
            if (partnerOf(id) == crm.partners.end())
                return Outcome::Missing;
        TeamArea& area = teamArea(data);
        for (int id : *ids) {
            const auto it = partnerOf(id);
            TeamMember m;
            // The member gets a new id from the team counter; the partner id is not carried over.
            // No role is set either, so the member has none until an update gives one.
            m.id = area.nextMemberId++;
            m.business = it->business;
            m.userId = it->userId;
            m.name = it->name;
            m.email = it->email;
            m.phone = it->phone;
            m.country = it->country;
            m.state = it->state;
            m.city = it->city;
            m.ndaSigned = it->ndaSigned;
            m.partnershipAgreement = it->partnershipAgreement;
            // Both times are the moment of the move, so the member appears at the top of the list,
            // which is sorted by creation.
            m.createdOn = m.updatedAt = nowMicros();
            area.members.push_back(m);
            for (User& u : data.users)
                if (it->userId && u.id == *it->userId) {
                    // Without groups the login holds no permission, and teamAllowed turns it down
                    // until a role is given through updateMember.
                    u.groups.clear();
                    u.partnerId = nullptr;
                }
            crm.partners.erase(it);
        }
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Missing:
        return sendDetail(ex.res, 404, "One or more partners were not found.");
    case Outcome::Done:
        return sendJson(ex.res, 200, json::object { { "message", "Moved to teams successfully" } });
    }
}

void bulkAssignBusiness(Exchange& ex)
{
    if (answeredAsPartnerBusinessAssign(ex))
        return;
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto members = teamIdList(ex, *body, "partner_ids");
    if (!members)
        return;
    const auto businesses = teamIdList(ex, *body, "business_ids");
    if (!businesses)
        return;
    enum class Outcome { Done, Refused, Missing, BadBusiness };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "change_partners"))
            return Outcome::Refused;
        for (int id : *members)
            if (!findTeamMember(data, ex.me().business, id))
                return Outcome::Missing;
        // Every business in the list must be usable, including those that are not stored below;
        // one that is not fails the request before any member is changed.
        for (int b : *businesses)
            if (!businessUsable(data, ex.me(), b))
                return Outcome::BadBusiness;
        for (TeamMember& m : teamArea(data).members)
            if (std::find(members->begin(), members->end(), m.id) != members->end())
                m.businessRecordId = businesses->front();
        return Outcome::Done;
    });
    switch (outcome) {
    case Outcome::Refused:
        return teamRefuse(ex);
    case Outcome::Missing:
        return sendDetail(ex.res, 404, "One or more team members were not found.");
    case Outcome::BadBusiness:
        return sendDetail(ex.res, 400, "One or more business records were not found.");
    case Outcome::Done:
        return sendJson(ex.res, 200, json::object { { "message", "Business assigned successfully" } });
    }
}

// Roles --------------------------------------------------------------------

json::object permissionRef(const CataloguePermission& p)
{
    json::object o;
    o["id"] = p.id;
    o["codename"] = p.codename;
    o["name"] = p.name;
    return o;
}

json::object roleJson(const StoreData& data, const Group& g)
{
    const TeamArea& area = *data.findTable<TeamArea>();
    json::object o;
    o["id"] = g.id;
    o["name"] = g.name;
    json::array perms;
    auto it = area.groupPermissions.find(g.id);
    // Walks the catalogue and not the role's set, so the permissions come in catalogue order with
    // their names. A role without an entry gets an empty list.
    for (const CataloguePermission& p : area.catalogue)
        if (it != area.groupPermissions.end() && it->second.count(p.id))
            perms.push_back(permissionRef(p));
    o["permissions"] = std::move(perms);
    o["widgets"] = json::array();
    return o;
}

// The built-in groups and the business's own roles.
bool roleVisible(const StoreData& data, int business, int id)
{
    const TeamArea& area = *data.findTable<TeamArea>();
    if (area.builtInRoles.count(id))
        return true;
    // A custom role without a business entry is visible to nobody, since nothing ties it to the
    // asking business.
    auto it = area.roleBusiness.find(id);
    return it != area.roleBusiness.end() && it->second == business;
}

void roleList(Exchange& ex)
{
    const std::string search = trimmedTeamText(teamParam(ex, "search"));
    bool refused = false;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        // None of the custom roles in the seed holds view_group, so of the seeded groups just
        // those with all permissions can open the roles.
        if (!teamAllowed(data, ex.me(), "view_group")) {
            refused = true;
            return out;
        }
        const TeamArea& area = *data.findTable<TeamArea>();
        std::vector<const Group*> found;
        for (const Group& g : data.groups)
            if (roleVisible(data, ex.me().business, g.id) && (search.empty() || containsFolded(g.name, search)))
                found.push_back(&g);
        // Newest first; the built-in groups are the oldest.
        auto created = [&area](int id) {
            auto it = area.roleCreated.find(id);
            // Built-in groups have no creation time, so their id stands in as microseconds: a tiny
            // number that sorts after any real time. Among themselves the higher id comes first.
            return it == area.roleCreated.end() ? Micros(id) : it->second;
        };
        std::stable_sort(found.begin(), found.end(),
            [&](const Group* a, const Group* b) { return created(a->id) > created(b->id); });
        for (const Group* g : found)
            out.push_back(roleJson(data, *g));
        return out;
    });
    if (refused)
        return teamRefuse(ex);
    paged(ex, rows);
}

void roleOne(Exchange& ex)
{
    const auto id = ex.intParam("id");
    bool refused = false;
    const std::optional<json::object> found
        = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::object> {
              if (!teamAllowed(data, ex.me(), "view_group")) {
                  refused = true;
                  return std::nullopt;
              }
              const Group* g = id ? data.group(*id) : nullptr;
              // A role of another business ends in the same 404 as an unknown id.
              if (!g || !roleVisible(data, ex.me().business, g->id))
                  return std::nullopt;
              return roleJson(data, *g);
          });
    if (refused)
        return teamRefuse(ex);
    if (!found)
        return sendDetail(ex.res, 404, "Not found.");
    sendJson(ex.res, 200, *found);
}

struct RoleFields {
    std::optional<std::string> name;
    // An empty list and no list differ: the first leaves the role without permissions, the second
    // keeps what it has on update.
    std::optional<std::vector<int>> permissions;
};

std::optional<RoleFields> readRoleFields(Exchange& ex, const json::object& body)
{
    RoleFields f;
    if (const json::value* v = body.if_contains("name"); v && !v->is_null()) {
        if (!v->is_string())
            return sendJson(ex.res, 400, json::object { { "name", json::array { "Not a valid string." } } }),
                   std::nullopt;
        // May become empty when only blanks were sent. The two callers check for that themselves,
        // as they word the error differently.
        f.name = trimmedTeamText(std::string(v->get_string()));
    }
    if (const json::value* v = body.if_contains("permissions"); v && !v->is_null()) {
        if (!v->is_array())
            return sendJson(ex.res, 400, json::object { { "permissions", json::array { "Expected a list." } } }),
                   std::nullopt;
        std::vector<int> ids;
        for (const json::value& e : v->get_array()) {
            const auto id = jsonId(e);
            if (!id)
                return sendJson(ex.res, 400, json::object { { "permissions", json::array { "Invalid pk." } } }),
                       std::nullopt;
            ids.push_back(*id);
        }
        f.permissions = std::move(ids);
    }
    return f;
}

// An empty list is accepted, because all_of is true when there is nothing to test.
bool permissionsKnown(const StoreData& data, const std::vector<int>& ids)
{
    const TeamArea& area = *data.findTable<TeamArea>();
    return std::all_of(ids.begin(), ids.end(), [&](int id) {
        return std::any_of(
            area.catalogue.begin(), area.catalogue.end(), [id](const CataloguePermission& p) { return p.id == id; });
    });
}

// Compares without regard to case and only among the roles the business can see. "sales" is taken
// in business 1, which has "Sales", but free in business 2, while the built-in names are taken
// everywhere. The group given as except is skipped, so a role may keep its own name on update.
bool roleNameTaken(const StoreData& data, int business, const std::string& name, int except)
{
    for (const Group& g : data.groups)
        if (g.id != except && roleVisible(data, business, g.id) && lower(g.name) == lower(name))
            return true;
    return false;
}

enum class RoleOutcome { Done, Refused, Missing, BuiltIn, NameTaken, BadPermission, AboveOwn };

// Turns an outcome into the answer for create, update and delete alike, so the same failure reads
// the same on each route. The status and the row matter for Done only.
void answerRole(Exchange& ex, RoleOutcome outcome, int status, const json::object& row)
{
    switch (outcome) {
    case RoleOutcome::Refused:
        return teamRefuse(ex);
    case RoleOutcome::Missing:
        return sendDetail(ex.res, 404, "Not found.");
    case RoleOutcome::BuiltIn:
        return sendDetail(ex.res, 403, "The built-in roles cannot be changed or deleted.");
    case RoleOutcome::NameTaken:
        return sendJson(
            ex.res, 400, json::object { { "name", json::array { "A role with this name already exists." } } });
    case RoleOutcome::BadPermission:
        return sendJson(ex.res, 400, json::object { { "permissions", json::array { "Invalid pk." } } });
    case RoleOutcome::AboveOwn:
        return sendDetail(ex.res, 403, "You cannot give a role a permission you do not hold.");
    case RoleOutcome::Done:
        // A 204 carries no body, so the row is ignored then; deleteRole passes an empty one.
        return status == 204 ? sendNoContent(ex.res) : sendJson(ex.res, status, row);
    }
}

void createRole(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto fields = readRoleFields(ex, *body);
    if (!fields)
        return;
    if (!fields->name || fields->name->empty())
        return sendJson(ex.res, 400, json::object { { "name", json::array { "This field is required." } } });
    json::object row;
    const RoleOutcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "add_group"))
            return RoleOutcome::Refused;
        if (roleNameTaken(data, ex.me().business, *fields->name, 0))
            return RoleOutcome::NameTaken;
        const std::vector<int> perms = fields->permissions.value_or(std::vector<int>());
        if (!permissionsKnown(data, perms))
            return RoleOutcome::BadPermission;
        TeamArea& area = teamArea(data);
        // The set sorts the ids and drops repeated ones, as holdsAll needs. The check keeps
        // callers from making a role that can do more than they can.
        if (!holdsAll(area, ex.me(), std::set<int>(perms.begin(), perms.end())))
            return RoleOutcome::AboveOwn;
        // The larger of the counter and one above the highest group. Starting from 50 the first
        // role gets 50 and the counter moves to 51. If role 50 is then deleted the next one still
        // gets 51, so an id is not used twice.
        int id = area.nextGroupId;
        for (const Group& g : data.groups)
            id = std::max(id, g.id + 1);
        area.nextGroupId = id + 1;
        data.groups.push_back({ id, *fields->name });
        area.groupPermissions[id] = std::set<int>(perms.begin(), perms.end());
        area.roleBusiness[id] = ex.me().business;
        area.roleCreated[id] = nowMicros();
        // Reads the permissions back from the table, so it has to follow the entry made above.
        row = roleJson(data, data.groups.back());
        return RoleOutcome::Done;
    });
    answerRole(ex, outcome, 201, row);
}

void updateRole(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const auto body = jsonObjectBody(ex);
    if (!body || !id)
        return;
    const auto fields = readRoleFields(ex, *body);
    if (!fields)
        return;
    if (fields->name && fields->name->empty())
        return sendJson(ex.res, 400, json::object { { "name", json::array { "This field may not be blank." } } });
    json::object row;
    const RoleOutcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!teamAllowed(data, ex.me(), "change_group"))
            return RoleOutcome::Refused;
        // Visibility comes before the built-in test: a role of another business is reported as
        // missing, while a built-in one, which everyone sees, gets the 403 text.
        if (!roleVisible(data, ex.me().business, *id))
            return RoleOutcome::Missing;
        TeamArea& area = teamArea(data);
        if (area.builtInRoles.count(*id))
            return RoleOutcome::BuiltIn;
        if (fields->name && roleNameTaken(data, ex.me().business, *fields->name, *id))
            return RoleOutcome::NameTaken;
        if (fields->permissions && !permissionsKnown(data, *fields->permissions))
            return RoleOutcome::BadPermission;
        // Applies to the full list sent, including permissions the role already had, so callers
        // cannot keep one in the list that they do not hold themselves.
        if (fields->permissions
            && !holdsAll(area, ex.me(), std::set<int>(fields->permissions->begin(), fields->permissions->end())))
            return RoleOutcome::AboveOwn;
        for (Group& g : data.groups)
            if (g.id == *id) {
                if (fields->name)
                    g.name = *fields->name;
                if (fields->permissions)
                    area.groupPermissions[*id]
                        = std::set<int>(fields->permissions->begin(), fields->permissions->end());
                row = roleJson(data, g);
            }
        return RoleOutcome::Done;
    });
    answerRole(ex, outcome, 200, row);
}

void deleteRole(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const RoleOutcome outcome = ex.ctx.store.write([&](StoreData& data) {
        if (!id)
            return RoleOutcome::Missing;
        if (!teamAllowed(data, ex.me(), "delete_group"))
            return RoleOutcome::Refused;
        if (!roleVisible(data, ex.me().business, *id))
            return RoleOutcome::Missing;
        TeamArea& area = teamArea(data);
        if (area.builtInRoles.count(*id))
            return RoleOutcome::BuiltIn;
        // The role is removed from every place that refers to it: the groups, the three maps, the
        // members and the logins. An id left behind would show as a role with an empty name.
        data.groups.erase(
            std::remove_if(data.groups.begin(), data.groups.end(), [&](const Group& g) { return g.id == *id; }),
            data.groups.end());
        area.groupPermissions.erase(*id);
        area.roleBusiness.erase(*id);
        area.roleCreated.erase(*id);
        for (TeamMember& m : area.members)
            if (m.group == *id)
                m.group.reset();
        for (User& u : data.users)
            u.groups.erase(std::remove(u.groups.begin(), u.groups.end(), *id), u.groups.end());
        return RoleOutcome::Done;
    });
    answerRole(ex, outcome, 204, {});
}

void permissionCatalogue(Exchange& ex)
{
    bool refused = false;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (!teamAllowed(data, ex.me(), "view_group")) {
            refused = true;
            return out;
        }
        for (const CataloguePermission& p : data.findTable<TeamArea>()->catalogue) {
            json::object o;
            o["id"] = p.id;
            // The one permission without a model is access_admin_site; it gets a null content type
            // instead of an object.
            if (p.contentTypeId) {
                json::object ct;
                ct["id"] = *p.contentTypeId;
                ct["app_label"] = p.model == "group" || p.model == "permission" ? "auth" : "lead";
                ct["model"] = p.model;
                o["content_type"] = std::move(ct);
            } else {
                o["content_type"] = nullptr;
            }
            o["name"] = p.name;
            o["codename"] = p.codename;
            out.push_back(std::move(o));
        }
        return out;
    });
    if (refused)
        return teamRefuse(ex);
    // Needs the exact text "true"; anything else gives pages. The whole catalogue is then sent as
    // a bare array, without the page envelope.
    if (teamParam(ex, "all") == "true")
        return sendJson(ex.res, 200, rows);
    paged(ex, rows);
}

// Access::Bearer stands on every route, and the finer check for the permission is made in the
// handlers. Reading the member list is not registered here: GET on /partners/ is shared with the
// partners, and isTeamListRequest and answerTeamList are there for whoever serves it.
void installTeamRoutes(Router& router, Context&)
{
    router.post("/partners/", Access::Bearer, createMember);
    router.post("/partners/move_to_partners/", Access::Bearer, moveToPartners);
    router.post("/partners/move_to_teams/", Access::Bearer, moveToTeams);
    router.put("/partners/bulk_assign_business/", Access::Bearer, bulkAssignBusiness);
    router.put("/partners/{id:int}/", Access::Bearer, updateMember);
    router.del("/partners/{id:int}/", Access::Bearer, deleteMember);
    router.get("/group/", Access::Bearer, roleList);
    router.post("/group/", Access::Bearer, createRole);
    router.get("/group/{id:int}/", Access::Bearer, roleOne);
    router.put("/group/{id:int}/", Access::Bearer, updateRole);
    router.del("/group/{id:int}/", Access::Bearer, deleteRole);
    router.get("/permission/", Access::Bearer, permissionCatalogue);
}

} // namespace

bool isTeamListRequest(const Exchange& ex)
{
    // Either parameter is enough, and both values are compared with their case: "partner" does not
    // match.
    return teamParam(ex, "from_source") == "teams" || teamParam(ex, "user_group_exclude") == "Partner";
}

void answerTeamList(Exchange& ex)
{
    teamList(ex);
}

// Unlike teamRowJson this has one fixed shape, whatever the member's keyShape. Keys the record has
// no data for, such as address and zip_code, are sent as empty texts so that they are always
// present.
json::object teamMemberProfileJson(const StoreData& data, const TeamMember& m)
{
    json::object o;
    o["id"] = m.id;
    o["type"] = "team";
    json::object u;
    const auto parts = nameParts(m.name);
    u["id"] = teamUserIdValue(m);
    u["email"] = m.email;
    u["first_name"] = parts[0];
    u["last_name"] = parts[1];
    u["name"] = m.name;
    u["user_type"] = groupNameOf(data, m.group);
    u["contact"] = m.phone;
    u["custom_last_login"] = "";
    u["partnership_agreement"] = m.partnershipAgreement;
    u["nda_signed"] = m.ndaSigned;
    o["user"] = std::move(u);
    o["address"] = "";
    o["city"] = m.city;
    o["country"] = m.country;
    o["state"] = m.state;
    o["business_name"] = businessNameOf(data, m.businessRecordId);
    o["zip_code"] = "";
    o["created_on"] = isoTime(m.createdOn);
    o["updated_at"] = isoTime(m.updatedAt);
    // The leads assigned to the member, counted per stage as stored.
    AssignedLeads assigned = assignedLeadsOf(data, m);
    // No leads gives null here, while the list rows send 0 or "0".
    o["leads_count"] = assigned.total ? json::value(assigned.total) : json::value(nullptr);
    // Moves the counts out, so assigned.byStage must not be read after this line.
    o["status_counts"] = std::move(assigned.byStage);
    o["nda_confirmed"] = m.ndaSigned;
    o["group"] = m.group ? json::value(*m.group) : json::value(nullptr);
    return o;
}

Feature teamFeature()
{
    // Ties the seeding, the routes and the TeamArea table together under one name. The seeding and
    // the routes are local to this file, so this function is how they are reached from outside.
    return { "teams", &seedTeams, &installTeamRoutes, keptTable<TeamArea>() };
}

} // namespace devserver
