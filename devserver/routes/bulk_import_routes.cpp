// Bulk import: the three bulk-upload forms (/contacts/, /records/ and
// /companies/bulk_upload/), the Google Sheets the main API reads for the
// client (/google/sheets/<id>, /google/sheet-data/<id>/<tab>/) and the saved
// sheet imports (/google-sheet-configs/ with sync and delete).
//
// An upload is a multipart form: the CSV `file`, `mapping` (a JSON object
// from header text to {attribute, countryCode}), `assignment_config`,
// `product_tags` and, from a sheet, `sheet_url` and `sheet_tab_name`. The
// rows are created at once, so they show in their workspace; a sheet upload
// also saves (or updates) its sheet configuration. Refusals answer 400 with
// a `message`. Contacts answer 201, leads 202 (accepted) and companies 200,
// as the main API's three views do.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/lead_data.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// One tab of a spreadsheet. The tab title, not gid, is what sheetData looks up. Rows may differ in
// length, since trailing empty cells can be left out.
struct SheetTab {
    int gid = 0;
    std::string title;
    std::vector<std::vector<std::string>> values; // as the Sheets API sends them: empty rows as []
};

struct Sheet {
    std::string id;
    std::vector<SheetTab> tabs;
};

// A remembered sheet import, identified for re-uploads by business, sheetUrl and tabName together.
// The mapping and assignment objects are kept as the client sent them, so configRow can hand them
// back unchanged.
struct SheetConfig {
    int id = 0;
    int business = 0;
    int user = 0;
    Micros createdOn = 0;
    Micros updatedAt = 0;
    // Empty until a first sync; configRow then answers null.
    std::optional<Micros> lastSyncAt;
    std::string fileName, sheetUrl, tabName;
    // Running sum over the uploads of this sheet, not the size of the last one.
    int totalRecords = 0;
    std::vector<std::string> productTags;
    json::object mapping;
    json::object assignment;
};

// The table this feature keeps in the store. Sheets come from the seed alone, while configs are
// also added by upload and removed by deleteConfig. nextConfigId only grows, so the id of a
// deleted config is not given out again.
struct BulkImportData {
    std::vector<Sheet> sheets;
    std::vector<SheetConfig> configs;
    int nextConfigId = 1;
};

// Which kind of record an upload creates. It also decides who may upload, the noun in the message
// and the status code.
enum class Target { contact, lead, company };

void badRequest(Exchange& ex, const std::string& message)
{
    json::object o;
    o["message"] = message;
    sendJson(ex.res, 400, o);
}

// RFC 4180 rows: quoted fields with doubled quotes, CR LF or LF between rows.
// Nothing when a quoted field never closes.
std::optional<std::vector<std::vector<std::string>>> csvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Tells whether the current row has begun, even if its text so far is empty. Without it, a
    // last line such as "a," would be judged by its empty field alone and the whole row would be
    // lost.
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote is tested before a single one, otherwise the first of the pair would
            // close the field. The text "say ""hi""" in quotes therefore reads as say "hi".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            // Inside quotes, commas and line breaks are plain text, so the separator tests below
            // must not see them.
            continue;
        }
        // A quote opens a quoted field only at its start; in the middle, as in 5" pipe, it is an
        // ordinary character.
        if (c == '"' && field.empty()) {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is cleared before reuse; the
            // same goes for row further down.
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one row end. Taking the two characters separately would add a blank
            // row after each line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // A blank line gives a row with one empty field, not an empty row. In upload such a
            // row has no name and is counted as skipped.
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted)
        return std::nullopt;
    // Keeps a last row that has no line break after it. After a final line break both tests are
    // false, so "a,b" followed by LF gives one row, not two.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Strips spaces and tabs at both ends, but not line breaks, which a quoted cell may hold. Text of
// blanks only becomes empty, which callers treat as no value.
std::string trimmedText(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Goes by the attribute's name, so mobile_phone and corporate_phone both count and can take a
// country code in cellOf.
bool isPhone(const std::string& attribute)
{
    return attribute.find("phone") != std::string::npos;
}

// A file column that will be imported: its position in each row, the attribute it fills and, for
// phone numbers, the code to put in front.
struct MappedColumn {
    std::size_t index = 0;
    std::string attribute;
    std::string countryCode;
};

// The upload after readForm has checked it. rows still holds the header as its first row, and
// sheetUrl and tabName are either both set or both empty. The assignees are well-formed ids here;
// whether they name usable users is checked in upload, which has the store.
struct Form {
    std::string fileName;
    std::vector<std::vector<std::string>> rows;
    std::vector<MappedColumn> columns;
    std::vector<std::string> productTags;
    bool assign = false;
    std::vector<int> assignees;
    json::object mapping;
    json::object assignment;
    std::string sheetUrl, tabName;
};

// The text of a form field, or null when it is absent or was sent as a file. The pointer refers
// into the request, so it must not outlive it.
const std::string* field(const httplib::Request& req, const char* name)
{
    const auto it = req.files.find(name);
    return it == req.files.end() || !it->second.filename.empty() ? nullptr : &it->second.content;
}

// The form read and checked; nothing after answering 400.
std::optional<Form> readForm(Exchange& ex)
{
    if (!ex.req.is_multipart_form_data()) {
        badRequest(ex, "Expected multipart/form-data with a \"file\" part.");
        return std::nullopt;
    }
    const auto file = ex.req.files.find("file");
    if (file == ex.req.files.end() || file->second.filename.empty()) {
        badRequest(ex, "No file was submitted.");
        return std::nullopt;
    }
    Form form;
    form.fileName = file->second.filename;
    // The length test comes first because size() - 4 would wrap around for a shorter name. The
    // ending is compared in lower case, so LEADS.CSV passes.
    if (form.fileName.size() < 4 || lower(form.fileName.substr(form.fileName.size() - 4)) != ".csv") {
        badRequest(ex, "Only .csv files can be imported.");
        return std::nullopt;
    }
    auto rows = csvRows(file->second.content);
    if (!rows) {
        badRequest(ex, "The file is not a valid CSV: a quoted field is never closed.");
        return std::nullopt;
    }
    if (rows->empty()) {
        badRequest(ex, "The submitted file is empty.");
        return std::nullopt;
    }
    form.rows = std::move(*rows);

    const std::string* mapping = field(ex.req, "mapping");
    boost::system::error_code ec;
    // With no mapping part, nothing is parsed and ec stays clear, hence the separate test of the
    // pointer below.
    const json::value parsed = mapping ? json::parse(*mapping, ec) : json::value();
    if (!mapping || ec || !parsed.is_object()) {
        badRequest(ex, "mapping must be a JSON object of column names.");
        return std::nullopt;
    }
    form.mapping = parsed.get_object();
    const std::vector<std::string>& header = form.rows.front();
    bool named = false;
    // Each mapped key must match a header cell exactly, with case and spaces, even when its
    // attribute is "ignore". If two header cells have the same text, the first is used.
    for (const auto& [key, value] : form.mapping) {
        const json::object* entry = value.if_object();
        const json::value* attribute = entry ? entry->if_contains("attribute") : nullptr;
        if (!attribute || !attribute->is_string()) {
            badRequest(ex, "mapping of \"" + std::string(key) + "\" has no attribute.");
            return std::nullopt;
        }
        const auto at = std::find(header.begin(), header.end(), std::string(key));
        if (at == header.end()) {
            badRequest(ex, "mapping names the column \"" + std::string(key) + "\", which the file does not have.");
            return std::nullopt;
        }
        MappedColumn c;
        c.index = std::size_t(at - header.begin());
        c.attribute = std::string(attribute->get_string());
        // The country code is optional: a null or any other non-string value leaves it empty, and
        // numbers in that column are then kept as typed.
        if (const json::value* code = entry->if_contains("countryCode"); code && code->is_string())
            c.countryCode = std::string(code->get_string());
        if (c.attribute == "ignore")
            continue;
        // Set only after the "ignore" test, so an ignored column cannot satisfy the need for a
        // name. Without a name column upload would skip all the rows.
        named = named || c.attribute == "name";
        form.columns.push_back(std::move(c));
    }
    if (!named) {
        badRequest(ex, "Map a column to First Name before importing.");
        return std::nullopt;
    }

    // Tags are optional, but one blank or non-string entry refuses the whole form rather than
    // being dropped.
    if (const std::string* tags = field(ex.req, "product_tags")) {
        const json::value v = json::parse(*tags, ec);
        bool ok = !ec && v.is_array();
        if (ok)
            for (const json::value& t : v.get_array()) {
                if (!t.is_string() || trimmedText(std::string(t.get_string())).empty()) {
                    ok = false;
                    break;
                }
                form.productTags.push_back(trimmedText(std::string(t.get_string())));
            }
        if (!ok) {
            badRequest(ex, "product_tags must be a JSON list of tag names.");
            return std::nullopt;
        }
    }
    // Optional too. If sent, both enabled and assignees are required, and the ids are checked even
    // when enabled is false.
    if (const std::string* config = field(ex.req, "assignment_config")) {
        const json::value v = json::parse(*config, ec);
        const json::object* o = !ec ? v.if_object() : nullptr;
        const json::value* enabled = o ? o->if_contains("enabled") : nullptr;
        const json::value* ids = o ? o->if_contains("assignees") : nullptr;
        if (!o || !enabled || !enabled->is_bool() || !ids || !ids->is_array()) {
            badRequest(ex, "assignment_config must hold enabled and assignees.");
            return std::nullopt;
        }
        // Copied whole, including keys that are not read here such as method, because the saved
        // sheet configuration gives it back to the client.
        form.assignment = *o;
        form.assign = enabled->get_bool();
        for (const json::value& id : ids->get_array()) {
            const auto n = jsonId(id);
            if (!n) {
                badRequest(ex, "assignment_config.assignees must be user ids.");
                return std::nullopt;
            }
            form.assignees.push_back(*n);
        }
    }
    const std::string* url = field(ex.req, "sheet_url");
    const std::string* tab = field(ex.req, "sheet_tab_name");
    // Either both parts or neither: the pair is what finds the saved configuration again.
    if (url || tab) {
        if (!url || url->empty() || !tab || tab->empty()) {
            badRequest(ex, "A sheet import needs both sheet_url and sheet_tab_name.");
            return std::nullopt;
        }
        form.sheetUrl = *url;
        form.tabName = *tab;
    }
    return form;
}

// The trimmed cell of a column, or empty text when the row is too short to reach it. A phone
// number without a leading plus gets its country code: with code 91, "98450 12345" becomes "+91
// 98450 12345", while "+47 2200" stays as it is.
std::string cellOf(const std::vector<std::string>& row, const MappedColumn& c)
{
    std::string value = c.index < row.size() ? trimmedText(row[c.index]) : std::string();
    if (!value.empty() && isPhone(c.attribute) && !c.countryCode.empty() && value[0] != '+')
        value = "+" + c.countryCode + " " + value;
    return value;
}

// Finds a tag of the business by name, ignoring case, or adds it. The highest id is taken over the
// tags of all businesses, so a new id is unique in the whole table: with ids 1, 2 and 5 present,
// the new tag gets 6. It changes crm, so call it inside a store write.
int tagIdFor(CrmData& crm, int business, const std::string& name)
{
    int next = 1;
    for (const Tag& t : crm.tags) {
        if (t.business == business && lower(t.name) == lower(name))
            return t.id;
        next = std::max(next, t.id + 1);
    }
    crm.tags.push_back({ next, business, name });
    return next;
}

// Shared by the three upload routes. The form is checked before the store is opened for writing;
// permission and assignees are then checked before the first row is stored, so a refused upload
// leaves nothing behind. A partner may import contacts only.
void upload(Exchange& ex, Target target)
{
    auto form = readForm(ex);
    if (!form)
        return;
    ex.ctx.store.write([&](StoreData& data) {
        if (target != Target::contact && isPartnerUser(data, ex.me())) {
            sendDetail(ex.res, 403, "You do not have permission to perform this action.");
            return;
        }
        // Each assignee must be an active user of the uploader's own business. One bad id refuses
        // the import, even if assignment is switched off.
        for (int id : form->assignees) {
            const User* u = data.user(id);
            if (!u || u->business != ex.me().business || !u->active) {
                badRequest(
                    ex, "assignment_config.assignees names user " + std::to_string(id) + ", who cannot be assigned.");
                return;
            }
        }
        const int business = ex.me().business;
        const Micros now = nowMicros();
        CrmData& crm = data.table<CrmData>();
        LeadData& leads = data.table<LeadData>();
        int created = 0;
        int skipped = 0;
        std::size_t turn = 0;
        // Starts at 1 because row 0 is the header.
        for (std::size_t r = 1; r < form->rows.size(); ++r) {
            const std::vector<std::string>& row = form->rows[r];
            std::map<std::string, std::string> values;
            // Empty cells are left out of values. When two columns map to the same attribute, the
            // later column in the mapping wins, but only if its cell has text.
            for (const MappedColumn& c : form->columns)
                if (std::string v = cellOf(row, c); !v.empty())
                    values[c.attribute] = v;
            // Reading with [] adds an empty entry for a missing key, which is harmless here as the
            // row is then skipped.
            if (values["name"].empty()) {
                ++skipped;
                continue;
            }
            std::optional<int> assignee;
            // Round robin. The turn advances only for rows that have a name, so skipped rows do
            // not upset the balance: with assignees 4 and 7, three named contacts go to 4, 7 and
            // 4.
            if (form->assign && !form->assignees.empty())
                assignee = form->assignees[turn++ % form->assignees.size()];
            if (target == Target::contact) {
                Contact c;
                c.business = business;
                // Adds the row number in microseconds, so that each record has its own time and
                // sorting by time follows the file, the last row being the newest.
                c.createdOn = c.updatedAt = now + Micros(r);
                c.createdBy = c.updatedBy = ex.me().id;
                // Only the known contact keys are copied, each cut to 255 bytes; other mapped
                // attributes are dropped.
                for (const std::string& key : kContactTextKeys)
                    if (auto it = values.find(key); it != values.end())
                        c.text[key] = it->second.substr(0, 255);
                // A source given in the file wins; the default just tells a plain file from a
                // sheet.
                if (!c.get("source"))
                    c.text["source"] = form->sheetUrl.empty() ? "CSV Import" : "Google Sheet";
                // "TRUE", "true" and "1" mean verified. Anything else, including no such column,
                // means not verified.
                c.verified = lower(values["verified"]) == "true" || values["verified"] == "1";
                for (const std::string& tag : form->productTags)
                    c.tags.push_back(tagIdFor(crm, business, tag));
                if (assignee)
                    c.assignees.push_back(*assignee);
                // A contact imported by a partner is linked to that partner at once, as active.
                if (isPartnerUser(data, ex.me()))
                    if (const auto pid = partnerIdOf(ex.me()))
                        c.partners.push_back({ *pid, now, "active", std::nullopt });
                // The id is taken once the row is sure to be stored, so skipped rows use up no
                // ids. The log entry is added to the stored record, not to the local copy.
                c.id = data.nextContactId++;
                auto& stored = data.contacts.emplace(c.id, c).first->second;
                addLog(data, stored, ex.me().id, "Contact Created");
            } else if (target == Target::lead) {
                LeadRecord l;
                l.id = leads.nextLeadId++;
                l.business = business;
                l.createdBy = l.updatedBy = ex.me().id;
                l.createdOn = l.updatedOn = now + Micros(r);
                l.stage = "LEAD_CAPTURED";
                // Unlike contacts, a lead keeps whatever attributes were mapped. Stage has a field
                // of its own below, and verified is not kept.
                for (const auto& [key, value] : values)
                    if (key != "stage" && key != "verified")
                        l.text[key] = value.substr(0, 255);
                if (!values["stage"].empty())
                    l.stage = values["stage"];
                // Leads hold tag names, whereas contacts hold ids from tagIdFor.
                l.tags = form->productTags;
                leads.leads.emplace(l.id, std::move(l));
            } else {
                Company co;
                co.id = 1;
                // There is no counter for companies, so the next id is one above the highest. It
                // is worked out anew for each row because the previous row has just added a
                // company.
                for (const Company& other : crm.companies)
                    co.id = std::max(co.id, other.id + 1);
                co.business = business;
                co.createdBy = co.updatedBy = ex.me().id;
                co.createdOn = co.updatedAt = now + Micros(r);
                co.name = values["name"];
                // A surname column, if mapped, is joined to the name: "Nordlys" and "AS" give
                // "Nordlys AS".
                if (!values["last_name"].empty())
                    co.name += " " + values["last_name"];
                co.email = values["email"];
                // The corporate number is preferred, with the mobile number as fallback.
                co.phone = !values["corporate_phone"].empty() ? values["corporate_phone"] : values["mobile_phone"];
                co.corporatePhone = values["corporate_phone"];
                co.city = values["city"];
                co.state = values["state"];
                co.country = values["country"];
                co.website = values["website_url"];
                co.technologies = values["technologies"];
                co.source = values["source"].empty() ? "CSV Import" : values["source"];
                if (!values["person_linkedin_url"].empty())
                    co.linkedinUrl = values["person_linkedin_url"];
                crm.companies.push_back(co);
            }
            ++created;
        }
        if (!form->sheetUrl.empty()) {
            BulkImportData& t = data.table<BulkImportData>();
            // A repeated upload of the same tab by the same business updates its configuration
            // instead of adding a second one. The user and creation time stay those of the first
            // upload.
            auto it = std::find_if(t.configs.begin(), t.configs.end(), [&](const SheetConfig& c) {
                return c.business == business && c.sheetUrl == form->sheetUrl && c.tabName == form->tabName;
            });
            if (it == t.configs.end()) {
                SheetConfig c;
                c.id = t.nextConfigId++;
                c.business = business;
                c.user = ex.me().id;
                c.createdOn = now;
                t.configs.push_back(c);
                // push_back may move the vector's elements, which makes the old iterator invalid,
                // so it is set again.
                it = t.configs.end() - 1;
            }
            it->updatedAt = now;
            it->lastSyncAt = now;
            it->fileName = form->fileName;
            it->sheetUrl = form->sheetUrl;
            it->tabName = form->tabName;
            // Added up, while the fields around it are replaced: uploads of 12 and then 5 rows
            // give 17.
            it->totalRecords += created;
            it->productTags = form->productTags;
            it->mapping = form->mapping;
            it->assignment = form->assignment;
        }
        const char* noun = target == Target::contact ? " contacts" : target == Target::lead ? " leads" : " companies";
        json::object o;
        // For example "5 contacts imported, 2 rows without a name skipped"; the second half is
        // left out when nothing was skipped. A file with a header only still succeeds, with
        // created 0.
        o["message"] = std::to_string(created) + noun + " imported"
            + (skipped ? ", " + std::to_string(skipped) + " rows without a name skipped" : std::string());
        o["created"] = created;
        o["skipped"] = skipped;
        o["file_name"] = form->fileName;
        sendJson(ex.res, target == Target::contact ? 201 : target == Target::lead ? 202 : 200, o);
    });
}

// ---- Google Sheets, as the main API reads them for the client

const Sheet* sheetOf(const BulkImportData& t, const std::string& id)
{
    for (const Sheet& s : t.sheets)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The one answer for a sheet id that is not in the table; the client cannot tell an unknown sheet
// from an unshared one.
void notShared(Exchange& ex)
{
    badRequest(ex, "The spreadsheet cannot be read. Share it as \"Anyone with the link\" (Viewer).");
}

void sheetTabs(Exchange& ex)
{
    ex.ctx.store.read([&](const StoreData& data) {
        // A read cannot create the table, so findTable may give null, which is treated like an
        // unknown sheet.
        const BulkImportData* t = data.findTable<BulkImportData>();
        const Sheet* s = t ? sheetOf(*t, ex.params["id"]) : nullptr;
        if (!s) {
            notShared(ex);
            return;
        }
        json::array tabs;
        for (std::size_t i = 0; i < s->tabs.size(); ++i) {
            json::object tab;
            tab["sheetId"] = s->tabs[i].gid;
            tab["title"] = s->tabs[i].title;
            tab["index"] = i;
            tabs.push_back(std::move(tab));
        }
        json::object o;
        o["spreadsheet_id"] = s->id;
        o["sheets"] = std::move(tabs);
        sendJson(ex.res, 200, o);
    });
}

void sheetData(Exchange& ex)
{
    // The tab is one segment of the address as sent ("North%2FSouth"), decoded by the router.
    const std::string* tab = &ex.params["tab"];
    if (tab->empty()) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    ex.ctx.store.read([&](const StoreData& data) {
        const BulkImportData* t = data.findTable<BulkImportData>();
        const Sheet* s = t ? sheetOf(*t, ex.params["id"]) : nullptr;
        if (!s) {
            notShared(ex);
            return;
        }
        for (const SheetTab& st : s->tabs) {
            if (st.title != *tab)
                continue;
            json::array values;
            for (const auto& row : st.values) {
                json::array cells;
                // Cells are sent as strings, numbers included. An empty row becomes [], so row
                // positions are kept.
                for (const std::string& cell : row)
                    cells.push_back(json::value(cell));
                values.push_back(std::move(cells));
            }
            json::object o;
            // The range is fixed text and does not follow the size of the tab.
            o["range"] = "'" + st.title + "'!A1:Z1000";
            o["values"] = std::move(values);
            sendJson(ex.res, 200, o);
            return;
        }
        // An unknown tab answers 400, not 404; the title must match exactly, including case.
        badRequest(ex, "Unable to parse range: " + *tab);
    });
}

// ---- Saved sheet imports

json::object configRow(const StoreData& data, const SheetConfig& c)
{
    json::object o;
    o["id"] = c.id;
    const User* u = data.user(c.user);
    o["user"] = u ? json::value(u->email) : json::value(nullptr);
    // Constant, because deleteConfig removes the entry itself instead of marking it.
    o["deleted"] = false;
    o["created_on"] = isoTime(c.createdOn);
    o["deleted_on"] = nullptr;
    o["updated_at"] = isoTime(c.updatedAt);
    o["file_name"] = c.fileName;
    o["sheet_url"] = c.sheetUrl;
    o["sheet_tab_name"] = c.tabName;
    o["total_records"] = c.totalRecords;
    o["last_sync_at"] = c.lastSyncAt ? json::value(isoTime(*c.lastSyncAt)) : json::value(nullptr);
    json::array tags;
    for (const std::string& t : c.productTags)
        tags.push_back(json::value(t));
    o["product_tags"] = std::move(tags);
    o["mapping"] = c.mapping;
    o["assignment_config"] = c.assignment;
    o["created_by"] = c.user;
    o["updated_by"] = c.user;
    return o;
}

// The saved imports of the bearer's business; a partner's own only.
bool configVisible(const StoreData& data, const User& me, const SheetConfig& c)
{
    return c.business == me.business && (!isPartnerUser(data, me) || c.user == me.id);
}

void listConfigs(Exchange& ex)
{
    ex.ctx.store.read([&](const StoreData& data) {
        // The pointers refer into the stored configs, so sorting, paging and writing the answer
        // all happen inside the read.
        std::vector<const SheetConfig*> found;
        if (const BulkImportData* t = data.findTable<BulkImportData>())
            for (const SheetConfig& c : t->configs)
                if (configVisible(data, ex.me(), c))
                    found.push_back(&c);
        // Newest first; entries with the same creation time keep their stored order.
        std::stable_sort(found.begin(), found.end(),
            [](const SheetConfig* a, const SheetConfig* b) { return a->createdOn > b->createdOn; });
        pagedOf(ex, found, [&](const SheetConfig* c) { return configRow(data, *c); });
    });
}

// Finds the configuration named in the address and passes it to f inside a store write. f must
// send the answer itself. An entry the user may not see gives the same 404 as one that does not
// exist.
template <class F> void withConfig(Exchange& ex, F&& f)
{
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        BulkImportData& t = data.table<BulkImportData>();
        for (auto it = t.configs.begin(); it != t.configs.end(); ++it)
            if (id && it->id == *id && configVisible(data, ex.me(), *it)) {
                f(data, t, it);
                // Returns straight after f, since f may have erased the entry and the iterator can
                // no longer be advanced.
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "No GoogleSheetConfig matches the given query.");
}

void deleteConfig(Exchange& ex)
{
    withConfig(ex, [&](StoreData&, BulkImportData& t, std::vector<SheetConfig>::iterator it) {
        // Only the saved configuration goes; the records it imported stay.
        t.configs.erase(it);
        sendNoContent(ex.res);
    });
}

void syncConfig(Exchange& ex)
{
    withConfig(ex, [&](StoreData& data, BulkImportData&, std::vector<SheetConfig>::iterator it) {
        // Stamps the times only: no rows are read and totalRecords is unchanged. It comes before
        // configRow so that the answer shows the new times.
        it->lastSyncAt = it->updatedAt = nowMicros();
        json::object o;
        o["message"] = "Sync started";
        o["config"] = configRow(data, *it);
        sendJson(ex.res, 200, o);
    });
}

void installBulkImportRoutes(Router& router, Context&)
{
    router.post("/contacts/bulk_upload/", Access::Bearer, [](Exchange& ex) { upload(ex, Target::contact); });
    router.post("/records/bulk_upload/", Access::Bearer, [](Exchange& ex) { upload(ex, Target::lead); });
    router.post("/companies/bulk_upload/", Access::Bearer, [](Exchange& ex) { upload(ex, Target::company); });
    router.get("/google/sheets/{id}", Access::Bearer, sheetTabs);
    // The tab is matched as a single segment, so a title with an encoded slash such as
    // North%2FSouth still reaches sheetData whole.
    router.get("/google/sheet-data/{id}/{tab:segment}/", Access::Bearer, sheetData);
    router.get("/google-sheet-configs/", Access::Bearer, listConfigs);
    router.del("/google-sheet-configs/{id:int}/", Access::Bearer, deleteConfig);
    router.post("/google-sheet-configs/{id:int}/sync/", Access::Bearer, syncConfig);
}

// Fills the table with sheets that cover awkward shapes, and with enough saved imports to test
// paging, sync times and separation by business.
void seedBulkImport(StoreData& data, const SeedFiles&)
{
    BulkImportData& t = data.table<BulkImportData>();
    Sheet fair;
    fair.id = "1Qf3x9HarborPineTradeFair2026_leads-A7";
    fair.tabs.push_back({ 0, "Trade fair",
        { { "Full name", "Surname", "Work email", "Mobile", "City", "Notes" },
            { "Rosa", "Delgado", "rosa@fieldstone.example", "98450 12345", "Pune", "Met at booth 4" },
            { "Tomas", "Berg", "tomas.berg@nordlys.example", "", "Oslo" },
            { "Aiko", "Tanaka", "aiko@kumo.example", "90210 55501", "Osaka", "Wants a demo, \"soon\"" },
            { "Lena", "Fischer", "lena.fischer@hafen.example", "", "Hamburg", "" },
            { "Omar", "Haddad", "omar@cedar.example", "97000 11122", "Beirut" },
            { "Grace", "Okafor", "grace@lagoon.example", "", "Lagos", "Follow up, June" } } });
    fair.tabs.push_back({ 1871204, "North/South",
        { { "Name", "Email", "Region" }, { "Ivan Petrov", "ivan@taiga.example", "North" },
            { "Maria Costa", "maria@sul.example", "South" } } });
    fair.tabs.push_back({ 23005, "Q3 Prospects",
        { {}, {}, { "Name", "Email", "Company" }, { "Noah Patel", "noah@verdant.example", "Verdant" },
            { "Mia Rossi", "mia@lucca.example", "Lucca Foods" } } });
    t.sheets.push_back(std::move(fair));
    Sheet partners;
    partners.id = "1zPartnersDirectory_2025-v2";
    partners.tabs.push_back({ 0, "Sheet1",
        { { "Company", "Email", "Website", "Country" },
            { "Fieldstone Labs", "hello@fieldstone.example", "https://fieldstone.example", "India" },
            { "Nordlys AS", "post@nordlys.example", "https://nordlys.example", "Norway" } } });
    t.sheets.push_back(std::move(partners));

    // Saved imports of business 1: more than one page of 20.
    const Micros start = parseIsoTime("2026-03-02T09:15:00Z").value_or(0);
    const char* tabs[] = { "Trade fair", "Webinar sign-ups", "Referrals", "North/South", "Q3 Prospects" };
    // One import a day, so the list order is clear: the last one made is shown first.
    for (int n = 0; n < 23; ++n) {
        SheetConfig c;
        c.id = t.nextConfigId++;
        c.business = 1;
        c.user = 1;
        c.createdOn = start + Micros(n) * 86400LL * 1000000LL;
        c.updatedAt = c.createdOn + 3600LL * 1000000LL;
        // Every fourth entry, from the first on, has never been synced: n = 0, 4, 8, 12, 16 and
        // 20.
        if (n % 4 != 0)
            c.lastSyncAt = c.updatedAt;
        c.tabName = tabs[n % 5];
        c.fileName = c.tabName + ".csv";
        c.sheetUrl = "https://docs.google.com/spreadsheets/d/1SavedImport" + std::to_string(c.id) + "Kx/edit#gid=0";
        // The product and remainder are taken before the sum, so values lie from 12 to 51; n = 6
        // gives 12 + 42 % 40 = 14.
        c.totalRecords = 12 + n * 7 % 40;
        c.productTags = n % 3 == 0 ? std::vector<std::string> { "Enterprise" } : std::vector<std::string> {};
        c.mapping["Name"] = json::object { { "attribute", "name" }, { "countryCode", nullptr } };
        c.assignment
            = json::object { { "enabled", true }, { "method", "ROUND_ROBIN" }, { "assignees", json::array {} } };
        t.configs.push_back(std::move(c));
    }
    // Belongs to business 2, so configVisible must keep it out of the list of business 1.
    SheetConfig other;
    other.id = t.nextConfigId++;
    other.business = 2;
    other.user = 0;
    other.createdOn = other.updatedAt = start;
    other.tabName = "Other business";
    other.fileName = "Other business.csv";
    other.sheetUrl = "https://docs.google.com/spreadsheets/d/1OtherBusinessSheet/edit";
    t.configs.push_back(std::move(other));
}

} // namespace

// Hands the seed and route functions to the server as one feature; it is the only name here
// visible outside the file.
Feature bulkImportFeature()
{
    return { "bulk_import", &seedBulkImport, &installBulkImportRoutes };
}

} // namespace devserver
