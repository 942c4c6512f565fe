// The brain's routes: the user ICPs of /leads/user-icps/ (list, create,
// PATCH, DELETE, the AI draft, the questionnaire and its draft), and the AI
// service's knowledge and conversation calls (document upload, page crawl,
// text generation, stage prompts and previews) and the onboarding research
// chat (kickoff, the streamed chat, finalize).
//
// The ICP list is a bare JSON list for user 1 and a paged envelope for
// everyone else, as the two server versions answer. The AI calls refuse an
// agent of another user (403), as the AI service checks the agent against
// the bearer.

#include "core/context.h"
#include "core/controls.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/brain_data.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// The id is kept beside the record and not in it, since icpJson writes the id first and then
// copies the record over it: an "id" key in the record would win.
struct BrainIcpRow {
    int id = 0;
    int userId = 0;
    json::object record; // all but "id"
};

struct BrainTable {
    std::vector<BrainIcpRow> icps;
    // Only goes up while the table lives, so the id of a deleted ICP is not given out again.
    // Seeding sets it back to 1.
    int nextIcp = 1;
    int drafts = 0; // the draft route alternates its two answer shapes
};

// The macro has to name each member: code that walks the described members cannot see one that is
// left out. It also has to stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(BrainIcpRow, (), (id, userId, record))
BOOST_DESCRIBE_STRUCT(BrainTable, (), (icps, nextIcp, drafts))

constexpr std::size_t kUploadLimit = 10 * 1024 * 1024;

// Puts the id in front of the record's keys; the result is a copy that may leave the store
// callback.
json::object icpJson(const BrainIcpRow& row)
{
    json::object o;
    o["id"] = row.id;
    for (const auto& m : row.record)
        o[m.key()] = m.value();
    return o;
}

// The titles are one text with commas, not a list, while the roles are a list. Value proposition
// and description are the same for every persona made here.
json::object persona(const char* id, const char* name, const char* titles, json::array roles)
{
    return json::object { { "id", id }, { "name", name }, { "titles", titles },
        { "valueProp", "Fewer supplier delays on every fit-out." },
        { "description", "Signs off on furniture budgets for new sites." }, { "roles", std::move(roles) } };
}

json::object icpRecord(const char* name, const char* description, bool isDefault, json::object firmographic,
    json::array personas, json::object extra = {})
{
    json::object data;
    data["firmographic"] = std::move(firmographic);
    data["personas"] = std::move(personas);
    data["techStack"] = json::array { "SAP Ariba", "Coupa" };
    data["exclusions"] = json::array { "Residential retailers" };
    data["painPoints"] = json::array { "Long lead times on hardwood", "Certification paperwork" };
    data["fundingStage"] = json::array {};
    data["growthSignals"] = json::array { "Opening new hotels" };
    data["additional_requirements"] = "";
    // Merged last, so an extra key stands beside the typed ones in data and would replace one of
    // the same name. The first seeded ICP uses this to carry a customNote key the server itself
    // does not know.
    for (const auto& m : extra)
        data[m.key()] = m.value();
    return json::object { { "name", name }, { "description", description }, { "is_default", isDefault },
        { "data", std::move(data) }, { "created_at", isoTime(nowMicros()) } };
}

// The bounds are passed on as they are, zeros included, and both unlimited flags stay false. The
// office fit-out seed, with 20 and 0 for employees, therefore gives a maximum below its minimum.
json::object firmographic(json::array industries, int eMin, int eMax, double rMin, double rMax)
{
    return json::object { { "hq", json::array { "Germany", "Netherlands" } }, { "industries", std::move(industries) },
        { "employeesMin", eMin }, { "employeesMax", eMax }, { "revenueMin", rMin }, { "revenueMax", rMax },
        { "employeesUnlimited", false }, { "revenueUnlimited", false } };
}

void seedBrain(StoreData& data, const SeedFiles&)
{
    BrainTable& t = data.table<BrainTable>();
    // Empties the table and resets both counters, so seeding again gives the same ids: 1 to 8 for
    // user 1 and 9 for user 5. Without it the rows would be added a second time under new ids.
    t = {};
    // Ids follow the order of the calls below, so a new seed put in the middle shifts the ids of
    // those after it.
    const auto add = [&](int user, json::object record) { t.icps.push_back({ t.nextIcp++, user, std::move(record) }); };
    add(1,
        icpRecord("Boutique hotel groups", "Independent hotel groups refurbishing 5 to 40 properties a year.", true,
            firmographic(json::array { "Hospitality" }, 50, 200, 10, 50),
            json::array { persona("p1", "Head of Procurement", "Procurement Director, Head of Purchasing",
                              json::array { "champion", "budget controller" }),
                persona("p2", "", "CFO, Finance Director", json::array { "Blocker" }) },
            json::object { { "customNote", "kept as sent" } }));
    // An ICP with an empty name, zero bounds and no personas. For this row icpNameOf gives an
    // empty text, which is not the same as none.
    add(1,
        icpRecord("", "A profile the AI drafted without a name.", false,
            firmographic(json::array { "Real Estate" }, 0, 0, 0, 0), json::array {}));
    // The crowded case: a long name, seven industries, a persona with neither name nor titles, and
    // one with no titles.
    add(1,
        icpRecord("Office fit-out firms furnishing whole floors for tech and finance tenants",
            "Contractors that furnish whole office floors.", false,
            firmographic(json::array { "Construction", "Interior Design", "Architecture", "Facilities Services",
                             "Commercial Real Estate", "Furniture", "Wholesale" },
                20, 0, 2.5, 0),
            json::array { persona("p3", "", "", json::array {}),
                persona("p4", "Project Lead", "", json::array { "influencer" }) }));
    add(1,
        icpRecord("Serviced apartments", "Operators of serviced apartments in city centres.", false,
            firmographic(json::array { "Hospitality", "Real Estate" }, 10, 80, 5, 25),
            json::array { persona("p5", "Operations Manager", "COO", json::array { "champion" }) }));
    add(1,
        icpRecord("Coworking operators", "Flexible office providers expanding across Europe.", false,
            firmographic(json::array { "Commercial Real Estate" }, 30, 500, 20, 100),
            json::array { persona("p6", "Expansion Director", "VP Expansion", json::array { "influencer" }) }));
    add(1,
        icpRecord("University housing", "Student residence operators.", false,
            firmographic(json::array { "Education" }, 100, 1000, 50, 200), json::array {}));
    add(1,
        icpRecord("Cruise lines", "Cabin refits on river and ocean ships.", false,
            firmographic(json::array { "Leisure, Travel & Tourism" }, 500, 5000, 100, 1000),
            json::array { persona("p7", "Refit Manager", "Head of Refit", json::array { "champion" }) }));
    add(1,
        icpRecord("Restaurant chains", "Casual dining chains with 20+ sites.", false,
            firmographic(json::array { "Restaurants" }, 200, 2000, 30, 300),
            json::array { persona("p8", "Design Lead", "Brand Design Manager", json::array {}) }));
    // Belongs to another user, so it must not show up in user 1's list, and user 1 gets 404 when
    // changing or deleting it. It is a default too, because the default is kept per user.
    add(5,
        icpRecord("Solar installers", "Residential solar installers.", true,
            firmographic(json::array { "Renewables & Environment" }, 10, 100, 1, 20), json::array {}));
}

// The pointer leads into the store's own table, so it may be used only inside the callback that
// supplied data. ownAgentOrRefuse copies the user id out for that reason.
const LinkedinAgent* brainAgentOf(const StoreData& data, int id)
{
    if (const CrmData* crm = data.findTable<CrmData>())
        for (const LinkedinAgent& a : crm->agents)
            if (a.id == id)
                return &a;
    return nullptr;
}

// 400 for an id that is no number, 404 for no agent, 403 for another user's.
bool ownAgentOrRefuse(Exchange& ex, std::optional<int> id)
{
    // A false result means the refusal has already been sent; the caller has to return without
    // writing another answer.
    if (!id) {
        sendJson(ex.res, 400, json::object { { "detail", "agent_id must be an integer." } });
        return false;
    }
    // The owner's id is enough to tell the two remaining refusals apart: none means there is no
    // such agent, another id means it is someone else's.
    const auto owner = ex.ctx.store.read([&](const StoreData& data) -> std::optional<int> {
        const LinkedinAgent* a = brainAgentOf(data, *id);
        return a ? std::optional(a->userId) : std::nullopt;
    });
    if (!owner) {
        sendJson(ex.res, 404, json::object { { "detail", "Agent not found." } });
        return false;
    }
    if (*owner != ex.me().id) {
        sendJson(ex.res, 403, json::object { { "detail", "This agent belongs to another user." } });
        return false;
    }
    return true;
}

// The body's `agent_id`, refused as above.
bool ownBodyAgentOrRefuse(Exchange& ex, const json::object& body)
{
    // A missing agent_id and one that jsonId cannot read both become none and get the 400.
    const json::value* agent = body.if_contains("agent_id");
    return ownAgentOrRefuse(ex, agent ? jsonId(*agent) : std::nullopt);
}

// For ids from form fields, which arrive as text; ids in a JSON body go through jsonId instead.
std::optional<int> textIdOf(const std::string& s)
{
    return textId(s);
}

// The typed ICP keys: `name` and `description` texts, `is_default` a flag, `data` an object.
json::object icpErrors(const json::object& body)
{
    json::object errors;
    // Keys that are absent raise no error, so PATCH can send a part of the ICP; createIcp itself
    // demands the name. A null is present but no string, so it is refused.
    for (const char* key : { "name", "description" })
        if (const json::value* v = body.if_contains(key); v && !v->is_string())
            errors[key] = json::array { "Not a valid string." };
    // Both createIcp and patchIcp later read the flag with as_bool, which throws on another type,
    // so this check has to run before anything is stored.
    if (const json::value* v = body.if_contains("is_default"); v && !v->is_bool())
        errors["is_default"] = json::array { "Must be a valid boolean." };
    if (const json::value* v = body.if_contains("data"); v && !v->is_object())
        errors["data"] = json::array { "Expected a dictionary of items." };
    return errors;
}

// Keeps a user to one default ICP: the flag is taken from all the user's rows but `except`. Rows
// of other users are left alone. Turning the flag off on the default row picks no successor, so a
// user may have none.
void clearDefaults(BrainTable& t, int userId, int except)
{
    for (BrainIcpRow& r : t.icps)
        if (r.userId == userId && r.id != except)
            r.record["is_default"] = false;
}

void listIcps(Exchange& ex)
{
    // Rows come in the order they were added, since they are only appended or erased. With no
    // table yet the list is empty.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const BrainTable* t = data.findTable<BrainTable>())
            for (const BrainIcpRow& r : t->icps)
                if (r.userId == ex.me().id)
                    out.push_back(icpJson(r));
        return out;
    });
    if (ex.me().id == 1) {
        sendJson(ex.res, 200, rows);
        return;
    }
    // The envelope holds everything on one page: count is the full number of rows, and next and
    // previous are null.
    sendJson(ex.res, 200,
        json::object { { "count", rows.size() }, { "next", nullptr }, { "previous", nullptr }, { "results", rows } });
}

void createIcp(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    json::object errors = icpErrors(*body);
    const json::value* name = body->if_contains("name");
    // icpErrors has already dealt with a name of the wrong type, so only its absence is left to
    // catch. An empty name is accepted.
    if (!name)
        errors["name"] = json::array { "This field is required." };
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    const json::object created = ex.ctx.store.write([&](StoreData& data) {
        BrainTable& t = data.table<BrainTable>();
        // The id is used up here, inside the write callback, so two requests cannot get the same
        // one.
        BrainIcpRow row { t.nextIcp++, ex.me().id, {} };
        row.record["name"] = *name;
        // Keys left out are stored with a default, so each row has all of them. patchIcp relies on
        // that: it reads is_default even when the PATCH does not send it, and as_bool would throw
        // on the null that a missing key yields. Body keys other than these four are dropped.
        row.record["description"] = body->contains("description") ? body->at("description") : json::value("");
        row.record["is_default"] = body->contains("is_default") ? body->at("is_default") : json::value(false);
        row.record["data"] = body->contains("data") ? body->at("data") : json::value(json::object {});
        row.record["created_at"] = isoTime(nowMicros());
        // The new row is not in the table yet, so this takes the flag from the user's older rows;
        // passing row.id changes nothing here but keeps the call the same as in patchIcp.
        if (row.record["is_default"].as_bool())
            clearDefaults(t, ex.me().id, row.id);
        t.icps.push_back(row);
        return icpJson(row);
    });
    // A service that stored the ICP and then broke off its answer.
    if (ex.ctx.controls.takeMalformed("/leads/user-icps/#created")) {
        // Status 201 with JSON that stops in the middle. The row is already in the table, so the
        // next list shows it and a client that simply sends the request again gets a second ICP.
        ex.res.status = 201;
        ex.res.set_content(R"({"id": )", "application/json");
        return;
    }
    sendJson(ex.res, 201, created);
}

void patchIcp(Exchange& ex)
{
    // May be none; the loop below then matches no row and the answer is 404.
    const auto id = ex.intParam("id");
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    if (const json::object errors = icpErrors(*body); !errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // None stands for an unknown id and for another user's ICP alike, and both get the same 404.
    const auto done = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        BrainTable& t = data.table<BrainTable>();
        for (BrainIcpRow& r : t.icps)
            if (id && r.id == *id && r.userId == ex.me().id) {
                // Only these four keys are taken from the body, so created_at stays as it was. A
                // value is replaced whole and not merged: sending data with just techStack in it
                // drops the stored firmographic and personas.
                for (const char* key : { "name", "description", "is_default", "data" })
                    if (const json::value* v = body->if_contains(key))
                        r.record[key] = *v;
                // Reads the flag after the copy, so it holds whether the PATCH has just set it or
                // the row was the default before. In the second case the call finds nothing to
                // change.
                if (r.record["is_default"].as_bool())
                    clearDefaults(t, ex.me().id, r.id);
                return icpJson(r);
            }
        return std::nullopt;
    });
    if (!done) {
        sendDetail(ex.res, 404, "No UserICP matches the given query.");
        return;
    }
    sendJson(ex.res, 200, *done);
}

void deleteIcp(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool removed = ex.ctx.store.write([&](StoreData& data) {
        BrainTable& t = data.table<BrainTable>();
        // erase_if returns how many rows went, at most one as ids are unique. If the default ICP
        // is deleted, no other row takes its place.
        return std::erase_if(t.icps, [&](const BrainIcpRow& r) { return id && r.id == *id && r.userId == ex.me().id; })
            > 0;
    });
    if (!removed) {
        sendDetail(ex.res, 404, "No UserICP matches the given query.");
        return;
    }
    sendNoContent(ex.res);
}

// A draft has firmographic, personas and the rest beside the name, where a stored ICP has them
// under data. It has no id and is not stored; the client has to send it to createIcp to keep it.
json::object draftIcp(const std::string& name, const std::string& industry)
{
    return json::object { { "name", name }, { "description", "Drafted from your answers: " + industry + " buyers." },
        { "firmographic", firmographic(json::array { json::string(industry) }, 50, 500, 5, 50) },
        { "techStack", json::array { "HubSpot" } }, { "fundingStage", json::array { "Series A", "Series B" } },
        { "growthSignals", json::array { "Hiring sales staff" } },
        { "painPoints", json::array { "Slow supplier onboarding" } }, { "exclusions", json::array {} },
        { "personas",
            json::array { persona("d1", "Operations Director", "COO, VP Operations", json::array { "champion" }) } },
        { "additional_requirements", "Must buy for more than one site." } };
}

void generateIcp(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* d = body->if_contains("description");
    // The text is only checked for being there. The draft below is the same whatever it says.
    if (!d || !d->is_string() || d->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "description", json::array { "This field is required." } } });
        return;
    }
    // Gives the count before the increase: the first call after seeding gets 0 and so the wrapped
    // shape with 200, the second gets 1 and the bare ICP with 201, and so on in turn. It needs a
    // write callback because the counter changes.
    const int n = ex.ctx.store.write([&](StoreData& data) { return data.table<BrainTable>().drafts++; });
    json::object icp = draftIcp("Hotel procurement teams", "Hospitality");
    // The two shapes the service has answered with: wrapped in `icp`, or the ICP itself.
    if (n % 2 == 0)
        sendJson(ex.res, 200, json::object { { "icp", std::move(icp) }, { "source", "description" } });
    else
        sendJson(ex.res, 201, icp);
}

void questionnaire(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* industry = body->if_contains("industry");
    if (!industry || !industry->is_string() || industry->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "industry", json::array { "This field is required." } } });
        return;
    }
    const std::string name(industry->get_string());
    // The items differ on purpose of shape: one id is a number among texts, the first question has
    // no type, the others spell theirs "MultiSelect" and "select", and one option is empty.
    json::array questions {
        json::object {
            { "id", "q1" }, { "question", "Who signs off on a " + name + " purchase?" }, { "hint", "A job title" } },
        json::object { { "id", 2 }, { "question", "Which regions do you sell to?" }, { "type", "MultiSelect" },
            { "options", json::array { "DACH", "Benelux", "", "Nordics" } } },
        json::object { { "id", "q3" }, { "question", "Typical deal size?" }, { "type", "select" },
            { "options", json::array { "< $10k", "$10k–$50k", "> $50k" } } },
    };
    // Nothing tailored for some markets.
    if (lower(name).find("non-profit") != std::string::npos) {
        // Tested before the retail case, so an industry such as "Non-profit retail" gets the empty
        // list in its wrapper and not the bare list. Letter case does not matter for either word.
        sendJson(ex.res, 200, json::object { { "questions", json::array {} } });
        return;
    }
    // One service version answers with the bare list.
    if (lower(name).find("retail") != std::string::npos)
        sendJson(ex.res, 200, questions);
    else
        sendJson(ex.res, 200, json::object { { "questions", std::move(questions) } });
}

void generateFromQuestionnaire(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* industry = body->if_contains("industry");
    const json::value* answers = body->if_contains("answers");
    json::object errors;
    if (!industry || !industry->is_string() || industry->get_string().empty())
        errors["industry"] = json::array { "This field is required." };
    // Only the type is checked: an empty list passes, and the answers do not affect the draft.
    if (!answers || !answers->is_array())
        errors["answers"] = json::array { "Expected a list of items." };
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // The name is made from the industry, so "Hospitality" gives "Hospitality buyers". Unlike
    // generateIcp, this route has one shape, the wrapped one.
    sendJson(ex.res, 200,
        json::object { { "icp",
            draftIcp(std::string(industry->get_string()) + " buyers", std::string(industry->get_string())) } });
}

std::optional<std::string> formField(const Exchange& ex, const char* name)
{
    // httplib keeps the text fields of a multipart form together with its uploaded files, so both
    // are reached through the file calls.
    if (!ex.req.has_file(name))
        return std::nullopt;
    const auto part = ex.req.get_file_value(name);
    // A file name marks the part as an upload. Such a part is not taken as a text field, even
    // under the right name.
    if (!part.filename.empty())
        return std::nullopt;
    return part.content;
}

// The `token` field must be the bearer's own access token, as the AI service
// checks it against the main API.
bool tokenMatches(Exchange& ex)
{
    const std::string bearer = ex.req.get_header_value("Authorization");
    const auto token = formField(ex, "token");
    // The header has to equal "Bearer " and the field exactly, in letter case and blanks too. The
    // test for an empty field keeps a header of just "Bearer " from matching.
    if (!token || token->empty() || bearer != "Bearer " + *token) {
        sendJson(ex.res, 401, json::object { { "detail", "Invalid token." } });
        return false;
    }
    return true;
}

void ragUpload(Exchange& ex)
{
    if (!ex.req.is_multipart_form_data()) {
        sendDetail(ex.res, 415, "Expected a multipart form.");
        return;
    }
    // The reverse of formField: here the part must have a file name, so a plain text field called
    // "file" does not count as an upload.
    if (!ex.req.has_file("file") || ex.req.get_file_value("file").filename.empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "A file part named \"file\" is required." } });
        return;
    }
    // Token and agent come before size and type, so a large file sent with a wrong token gets 401
    // and not 413.
    if (!tokenMatches(ex))
        return;
    const auto agent = formField(ex, "agent_id");
    if (!ownAgentOrRefuse(ex, agent ? textIdOf(*agent) : std::nullopt))
        return;
    const auto file = ex.req.get_file_value("file");
    // The limit itself is still allowed: 10485760 bytes pass and 10485761 are refused.
    if (file.content.size() > kUploadLimit) {
        sendJson(ex.res, 413, json::object { { "detail", "The file is larger than 10 MB." } });
        return;
    }
    // The type is the one the form part declares for itself.
    if (file.content_type != "application/pdf" && file.content_type != "text/plain") {
        sendJson(ex.res, 400, json::object { { "detail", "Only PDF and plain text files are accepted." } });
        return;
    }
    // The file's own name is used only when the field is absent; an empty display_name is sent
    // back as empty. The chunk count is derived from the size: 0 and 1999 bytes give 1, 2000 give
    // 2, 4500 give 3.
    const auto name = formField(ex, "display_name");
    sendJson(ex.res, 201,
        json::object { { "success", true }, { "display_name", name.value_or(file.filename) },
            { "chunks", 1 + file.content.size() / 2000 } });
}

void ragCrawl(Exchange& ex)
{
    // The agent is looked up before the form.
    if (!ownAgentOrRefuse(ex, ex.intParam("id")))
        return;
    if (!ex.req.is_multipart_form_data()) {
        sendDetail(ex.res, 415, "Expected a multipart form.");
        return;
    }
    if (!tokenMatches(ex))
        return;
    // A missing url becomes an empty text, which fails the test below and gets its 400.
    const std::string url = formField(ex, "url").value_or("");
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the scheme. Letter case counts.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        sendJson(ex.res, 400, json::object { { "detail", "Only http and https addresses can be crawled." } });
        return;
    }
    // No page is fetched. An address with this word anywhere in it is how a client brings about
    // the failed crawl; the others report three pages.
    if (url.find("unreachable") != std::string::npos) {
        sendJson(ex.res, 422, json::object { { "detail", "The page could not be fetched." } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "url", url }, { "pages", 3 } });
}

void generateText(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* prompt = body->if_contains("prompt");
    const json::value* token = body->if_contains("token");
    if (!prompt || !prompt->is_string() || prompt->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "prompt is required." } });
        return;
    }
    // The same rule as tokenMatches, but the token is in a JSON body here, so the form helper
    // cannot be used. A token that is not text is refused before get_string reads it.
    if (!token || !token->is_string()
        || ex.req.get_header_value("Authorization") != "Bearer " + std::string(token->get_string())) {
        sendJson(ex.res, 401, json::object { { "detail", "Invalid token." } });
        return;
    }
    if (!ownBodyAgentOrRefuse(ex, *body))
        return;
    // As the model answers: repeats, blanks and padding among the items.
    sendJson(ex.res, 200,
        json::object { { "items",
            json::array { "pricing", " book a demo ", "", "not interested", "send more info", "pricing", 42,
                "our CEO wants to see this", "   " } } });
}

void stagePrompts(Exchange& ex)
{
    // The three stage names are the ones stagePreview accepts. The version stands among them as a
    // number, so a client cannot take each key for a stage or each value for a text.
    sendJson(ex.res, 200,
        json::object {
            { "OPENING", "Open with a specific observation about the lead's company. One question, no pitch." },
            { "PITCH", "Connect their situation to one outcome we deliver. Keep it under 80 words." },
            { "FOLLOW_UP", "Follow up once after three days with a new angle, never a guilt trip." },
            { "version", 3 } });
}

void stagePreview(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    if (!ownBodyAgentOrRefuse(ex, *body))
        return;
    const json::value* stage = body->if_contains("stage");
    // A missing stage or one that is not text turns into an empty text and is refused as unknown.
    const std::string s = stage && stage->is_string() ? std::string(stage->get_string()) : "";
    // After this check the last branch below can only be FOLLOW_UP. That one answers with plain
    // text, while OPENING and PITCH answer with JSON under different keys.
    if (s != "OPENING" && s != "PITCH" && s != "FOLLOW_UP") {
        sendJson(ex.res, 400, json::object { { "stage", json::array { "Unknown stage." } } });
        return;
    }
    // The prompts are optional and only their type is checked; the preview does not change with
    // them.
    if (const json::value* p = body->if_contains("stage_prompts"); p && !p->is_object()) {
        sendJson(ex.res, 400, json::object { { "stage_prompts", json::array { "Expected a dictionary of items." } } });
        return;
    }
    // Each stage in one of the shapes the service has answered with.
    if (s == "OPENING")
        sendJson(ex.res, 200,
            json::object {
                { "preview", "Hi Anna, saw Harbor House is opening in Utrecht. Who handles the fit-out?" } });
    else if (s == "PITCH")
        sendJson(ex.res, 200,
            json::object {
                { "message", "We deliver certified oak furniture in six weeks, so openings stay on date." } });
    else
        ex.res.set_content("Just checking in: happy to send the catalogue if useful.", "text/plain; charset=utf-8");
}

void kickoff(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* domain = body->if_contains("company_domain");
    if (!domain || !domain->is_string() || domain->get_string().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "company_domain is required." } });
        return;
    }
    // Only echoed in the greeting; the rest of the answer is the same for each company.
    const std::string d(domain->get_string());
    sendJson(ex.res, 200,
        json::object { { "greeting",
                           "Hi! I looked at " + d
                               + ". You sell certified hardwood furniture to hotels and offices, delivered in six "
                                 "weeks. Shall we go through your buyers?" },
            { "follow_up_questions",
                json::array { "Who are your best customers?", "What makes you different from other suppliers?",
                    "Which regions do you sell to?" } } });
}

// The chat answer: server-sent events written over time, cut in awkward
// places. What the last user message asks for picks the stream: "crlf"
// (CRLF line ends), "no done", "twice" (done, then more text), "bad utf"
// (a malformed byte), "fail" (an error status with a plain body); anything
// else gets comments, an event name and a final event without a line feed.
void chat(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* messages = body->if_contains("messages");
    if (!messages || !messages->is_array() || messages->get_array().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "messages is required." } });
        return;
    }
    // Each user message in turn overwrites this, so the last one remains. With no user message it
    // stays empty and the ordinary stream is sent.
    std::string last;
    for (const json::value& m : messages->get_array())
        if (m.is_object() && m.get_object().if_contains("role") && m.get_object().at("role") == "user"
            && m.get_object().at("content").is_string())
            last = std::string(m.get_object().at("content").get_string());
    const std::string ask = lower(last);
    // Comes before the other words, so a message with "fail" in it gets the plain 503 whatever
    // else it asks for. "Failure" counts as well.
    if (ask.find("fail") != std::string::npos) {
        ex.res.status = 503;
        ex.res.set_content("upstream model unavailable", "text/plain");
        return;
    }
    // Used for every line end of the stream, so that CRLF and LF are not mixed in one answer.
    const std::string eol = ask.find("crlf") != std::string::npos ? "\r\n" : "\n";
    // One whole event: a data line and the blank line that closes it. json::serialize takes care
    // of the quoting.
    const auto delta = [&](const std::string& text) {
        return "data: " + json::serialize(json::object { { "type", "text_delta" }, { "delta", text } }) + eol + eol;
    };
    // A line that begins with a colon is a comment in server-sent events. The event name is
    // followed by one line end and no blank line, so it belongs to the first delta below.
    std::string stream = ": research started" + eol + "event: message" + eol;
    stream += delta("Your best ");
    stream += delta("customers are ");
    stream += delta("boutique hotel groups — ");
    // "cut off": the connection drops after these words, as when the model's
    // host goes away mid-answer.
    const std::size_t cutAt = ask.find("cut off") != std::string::npos ? stream.size() : std::string::npos;
    // In UTF-8 the byte C3 has to be followed by a continuation byte, and 28 is a plain bracket,
    // so the text cannot be decoded. It comes after the point where "cut off" ends the stream, so
    // a message asking for both does not get it.
    if (ask.find("bad utf") != std::string::npos)
        stream += "data: {\"type\":\"text_delta\",\"delta\":\"caf\xC3\x28\"}" + eol + eol;
    stream += delta("they refurbish often and pay on time.");
    // Single line ends part these two data lines and the one added next, so by the event-stream
    // rules the three form one event. A reader that goes line by line meets them separately: a
    // type without text, a data line with no space after its colon, and one that is not JSON.
    stream += "data: {\"type\":\"usage\",\"tokens\":42}" + eol + "data:{\"type\":\"text_delta\",\"delta\":\"x\"}" + eol;
    stream += "data: not json" + eol + eol;
    // The text after this done lets a client show whether it stops at the first one. Unless "no
    // done" is asked for too, another done follows at the end.
    if (ask.find("twice") != std::string::npos) {
        stream += "data: {\"type\":\"done\"}" + eol + eol;
        stream += delta("One more thing: ask about their opening dates.");
    }
    if (ask.find("no done") == std::string::npos)
        stream += "data: {\"type\":\"done\"}"; // the last event without its line feed
    // Where each event ends: the stand-in pauses there when asked to, so the
    // words are seen arriving as a model writes them.
    std::vector<std::size_t> ends;
    const std::string gap = eol + eol;
    // Notes the offset just past each blank line: in "abcd\n\nef" the gap is found at 4 and 6 is
    // stored. The closing done event has no blank line after it and so gets no entry.
    for (std::size_t at = stream.find(gap); at != std::string::npos; at = stream.find(gap, at + gap.size()))
        ends.push_back(at + gap.size());
    const auto pause = std::chrono::milliseconds(ex.ctx.controls.streamPause());
    // httplib calls the provider after this handler has returned, so it may not refer to locals.
    // The text is held by a shared pointer, which also spares copying it along with the lambda;
    // the other values are captured by copy.
    auto shared = std::make_shared<std::string>(std::move(stream));
    // The provider is called again and again with the number of bytes sent so far. The piece size
    // depends on that offset alone, so the same stream is cut the same way each time: 1 byte at
    // offset 0, 8 at 1, 12 at 9, 5 at 21. The size is capped by what is left before the end or the
    // cut, whichever comes first.
    ex.res.set_chunked_content_provider(
        "text/event-stream", [shared, ends, pause, cutAt](std::size_t offset, httplib::DataSink& sink) {
            // Without "cut off" cutAt is npos, which no offset reaches. It is tested before the
            // end of the text, so a cut stream does not get the regular finish of sink.done().
            if (offset >= cutAt)
                return false; // the connection closes without the stream's end
            if (offset >= shared->size()) {
                sink.done();
                return true;
            }
            // Pieces of 1 to 13 bytes, so lines and prefixes are cut everywhere.
            const std::size_t size
                = std::min<std::size_t>(1 + (offset * 7) % 13, std::min(shared->size(), cutAt) - offset);
            // Spaces the pieces out in time, which gives the client a chance to read them one by
            // one.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const bool written = sink.write(shared->data() + offset, size);
            // An event end counts for the piece that sends its last byte. With a piece from 21 to
            // 26, an end at 26 pauses here and not again in the piece that starts at 26. The wait
            // comes after the write, so the event is out before the pause begins.
            if (pause.count() > 0 && std::any_of(ends.begin(), ends.end(), [&](std::size_t e) {
                    return e > offset && e <= offset + size;
                }))
                std::this_thread::sleep_for(pause);
            // False after a failed write, such as when the client has gone, tells httplib to stop
            // calling the provider.
            return written;
        });
}

void finalize(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Checked before the messages, so a foreign agent is refused even when the rest of the body is
    // wrong.
    if (!ownBodyAgentOrRefuse(ex, *body))
        return;
    const json::value* messages = body->if_contains("messages");
    if (!messages || !messages->is_array() || messages->get_array().empty()) {
        sendJson(ex.res, 400, json::object { { "detail", "messages is required." } });
        return;
    }
    // Unlike in kickoff the domain is optional here: missing or not text, it is sent back as an
    // empty text.
    const json::value* domain = body->if_contains("company_domain");
    const std::string d = domain && domain->is_string() ? std::string(domain->get_string()) : "";
    // The same result for each conversation, with two odd entries for the client to cope with: a
    // section whose key is empty and an ICP that is a text instead of an object. These ICPs are
    // not put into the BrainTable, so listIcps does not show them.
    sendJson(ex.res, 200,
        json::object {
            { "sections",
                json::array {
                    json::object { { "key", "overview" }, { "title", "Company Overview" },
                        { "body_md", "Harbor & Pine supplies **certified** teak and oak furniture." } },
                    json::object { { "key", "" }, { "title", "Dropped" }, { "body_md", "No key." } },
                    json::object { { "key", "customers" }, { "title", "Customers" },
                        { "body_md", "- Boutique hotel groups\n- Office fit-out firms" } },
                    json::object { { "key", "pricing" }, { "title", "Pricing" }, { "body_md", "Quotes per project." } },
                } },
            { "company_name", "Harbor & Pine Trading Co." }, { "company_domain", d },
            { "icps",
                json::array {
                    json::object { { "id", "icp-hotels" }, { "name", "Boutique hotels" },
                        { "description", "Hotel groups refurbishing often." },
                        { "headcount_range", json::array { 50, 200 } },
                        { "revenue_range_usd_m", json::array { 10.0, 50.0 } }, { "additional_requirements", "" },
                        { "buying_committee",
                            json::array { json::object { { "role", "Champion" },
                                { "tags", json::array { "procurement" } }, { "description", "Buys furniture." },
                                { "value_proposition", "On-time openings." } } } } },
                    "not an object" } } });
}

} // namespace

// Stands outside the unnamed namespace because brain_data.h declares it for other sources. It
// takes StoreData, so it can be used inside a store callback that is already running. With the
// seeds, user 1 and ICP 2 give an empty text, while user 5 and ICP 2 give none, as that row
// belongs to user 1.
std::optional<std::string> icpNameOf(const StoreData& data, int userId, int icpId)
{
    if (const BrainTable* t = data.findTable<BrainTable>())
        for (const BrainIcpRow& r : t->icps)
            if (r.id == icpId && r.userId == userId) {
                // The record is const here, so the key is looked up without adding it. A name that
                // is missing or not text counts as empty, since the ICP itself does exist.
                const json::value* name = r.record.if_contains("name");
                return name && name->is_string() ? std::string(name->get_string()) : std::string();
            }
    return std::nullopt;
}

namespace {

// The handlers that work per user call ex.me(), so the routes ask for a bearer. The name in
// {id:int} has to stay the one passed to intParam in patchIcp, deleteIcp and ragCrawl; under
// another name they would find no id.
void installBrainRoutes(Router& router, Context&)
{
    router.get("/leads/user-icps/", Access::Bearer, listIcps);
    router.post("/leads/user-icps/", Access::Bearer, createIcp);
    router.post("/leads/user-icps/generate/", Access::Bearer, generateIcp);
    router.post("/leads/user-icps/questionnaire/", Access::Bearer, questionnaire);
    router.post("/leads/user-icps/generate-from-questionnaire/", Access::Bearer, generateFromQuestionnaire);
    router.patch("/leads/user-icps/{id:int}/", Access::Bearer, patchIcp);
    router.del("/leads/user-icps/{id:int}/", Access::Bearer, deleteIcp);
    router.post("/api/rag/upload", Access::Bearer, ragUpload);
    router.post("/api/rag/agents/{id:int}/crawl-url", Access::Bearer, ragCrawl);
    router.post("/api/sdr/agents/generate-text", Access::Bearer, generateText);
    router.get("/api/sdr/stage-prompts", Access::Bearer, stagePrompts);
    router.post("/api/sdr/stage-prompts/preview", Access::Bearer, stagePreview);
    router.post("/onboarding/kickoff", Access::Bearer, kickoff);
    router.post("/onboarding/chat", Access::Bearer, chat);
    router.post("/onboarding/finalize", Access::Bearer, finalize);
}

} // namespace

Feature brainFeature()
{
    // Besides seeding and routes this feature hands over keptTable for BrainTable, so a change to
    // the table's members has to be made in the BOOST_DESCRIBE_STRUCT lists as well.
    return { "brain", &seedBrain, &installBrainRoutes, keptTable<BrainTable>() };
}

} // namespace devserver
