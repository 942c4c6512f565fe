// Contacts (contacts.json): list with search, CRUD, bulk delete and upload.
// Everything is scoped to the signed-in user's business; another business's
// contact is indistinguishable from one that does not exist.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

struct Field {
    const char* key;
    OptString Contact::*member;
};

// Wire order of the text fields.
constexpr Field kFields[] = {
    {"first_name", &Contact::firstName},
    {"last_name", &Contact::lastName},
    {"name", &Contact::name},
    {"email", &Contact::email},
    {"phone", &Contact::phone},
    {"country_code", &Contact::countryCode},
    {"designation", &Contact::designation},
    {"company_name", &Contact::companyName},
    {"city", &Contact::city},
    {"state", &Contact::state},
    {"country", &Contact::country},
    {"linkedin_url", &Contact::linkedinUrl},
    {"website", &Contact::website},
    {"source", &Contact::source},
    {"call_status", &Contact::callStatus},
    {"call_remark", &Contact::callRemark},
    {"lead_status", &Contact::leadStatus},
};

constexpr std::size_t kMaxLength = 255;

json::value opt(const OptString& s)
{
    return s ? json::value(*s) : json::value(nullptr);
}

json::object contactJson(const Contact& c)
{
    json::object o;
    o["id"] = c.id;
    for (const Field& f : kFields)
        o[f.key] = opt(c.*f.member);
    o["createdAt"] = isoTime(c.createdAt);
    o["updatedAt"] = isoTime(c.updatedAt);
    o["created_by"] = c.createdBy;
    o["business"] = c.business;
    return o;
}

std::string joinName(const OptString& first, const OptString& last)
{
    std::string name = first.value_or("");
    if (last && !last->empty())
        name += (name.empty() ? "" : " ") + *last;
    return name;
}

bool validEmail(const std::string& s)
{
    static const std::regex re(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
    return std::regex_match(s, re);
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Applies the writable fields of body to c. Read-only fields (id, times,
// created_by, business) and unknown keys are ignored, as the main API does.
json::object applyFields(Contact& c, const json::object& body, bool partial)
{
    json::object errors;
    auto fail = [&errors](const char* key, const char* message) { errors[key] = json::array{message}; };

    for (const Field& f : kFields) {
        const json::value* v = body.if_contains(f.key);
        if (!v)
            continue;
        if (v->is_null()) {
            c.*f.member = std::nullopt;
        } else if (v->is_string()) {
            c.*f.member = trimmed(std::string(v->get_string()));
        } else if (v->is_int64() || v->is_uint64() || v->is_double()) {
            c.*f.member = json::serialize(*v);
        } else {
            fail(f.key, "Not a valid string.");
            continue;
        }
        if (c.*f.member && (c.*f.member)->size() > kMaxLength)
            fail(f.key, "Ensure this field has no more than 255 characters.");
    }

    // first_name is required; a client sending only "name" gets it split,
    // one sending the parts gets "name" rebuilt from them.
    const json::value* first = body.if_contains("first_name");
    const bool nameGiven = body.contains("name") && c.name && !c.name->empty();
    if (!first && !partial) {
        if (nameGiven) {
            const std::string& n = *c.name;
            const auto space = n.find(' ');
            c.firstName = n.substr(0, space);
            if (!body.contains("last_name") && space != std::string::npos)
                c.lastName = trimmed(n.substr(space + 1));
        } else {
            fail("first_name", "This field is required.");
        }
    } else if (first && first->is_null()) {
        fail("first_name", "This field may not be null.");
    } else if (first && (!c.firstName || c.firstName->empty()) && !errors.contains("first_name")) {
        fail("first_name", "This field may not be blank.");
    }
    if (!nameGiven && (first || body.contains("last_name") || !partial))
        c.name = joinName(c.firstName, c.lastName);

    if (c.email && !c.email->empty() && !validEmail(*c.email))
        fail("email", "Enter a valid email address.");
    return errors;
}

bool matches(const Contact& c, const std::vector<QString>& terms)
{
    for (const QString& term : terms) {
        bool any = false;
        for (const OptString* field : {&c.name, &c.firstName, &c.lastName, &c.email, &c.companyName})
            if (*field && QString::fromStdString(**field).contains(term, Qt::CaseInsensitive))
                any = true;
        if (!any)
            return false;
    }
    return true;
}

void seedContacts(StoreData& data, const SeedFiles& files)
{
    const json::value root = files.load("contacts.json");
    if (!root.is_array())
        throw std::runtime_error("contacts.json: expected an array of contacts");
    for (const json::value& v : root.get_array()) {
        const json::object& o = seed::object(v, "contacts[]");
        Contact c;
        c.id = seed::integer(o, "id");
        for (const Field& f : kFields)
            c.*f.member = seed::optString(o, f.key);
        if (!c.name)
            c.name = joinName(c.firstName, c.lastName);
        c.createdAt = seed::time(o, "createdAt");
        c.updatedAt = o.contains("updatedAt") ? seed::time(o, "updatedAt") : c.createdAt;
        c.createdBy = seed::integer(o, "created_by");
        c.business = seed::integer(o, "business");
        if (!data.business(c.business) || !data.user(c.createdBy))
            throw std::runtime_error("contacts.json: contact " + std::to_string(c.id)
                                     + " refers to an unknown business or user");
        if (!data.contacts.emplace(c.id, c).second)
            throw std::runtime_error("contacts.json: duplicate contact id " + std::to_string(c.id));
        data.nextContactId = std::max(data.nextContactId, c.id + 1);
    }
}

void list(Exchange& ex)
{
    std::vector<QString> terms;
    if (ex.req.has_param("search")) {
        const QString search = QString::fromStdString(ex.req.get_param_value("search"));
        for (const QString& t : search.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            terms.push_back(t);
    }
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        std::vector<const Contact*> found;
        for (const auto& [id, c] : data.contacts)
            if (c.business == ex.me().business && matches(c, terms))
                found.push_back(&c);
        // Newest first, as the main API lists them.
        std::sort(found.begin(), found.end(), [](const Contact* a, const Contact* b) {
            return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
        });
        json::array out;
        for (const Contact* c : found)
            out.push_back(contactJson(*c));
        return out;
    });
    paged(ex, rows);
}

void create(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    Contact c;
    json::object errors = applyFields(c, *body, false);
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    c.createdAt = c.updatedAt = nowMicros();
    c.createdBy = ex.me().id;
    c.business = ex.me().business;
    const json::object out = ex.ctx.store.write([&](StoreData& data) {
        c.id = data.nextContactId++;
        data.contacts.emplace(c.id, c);
        return contactJson(c);
    });
    sendJson(ex.res, 201, out);
}

// Runs f on the caller's contact, or answers 404.
template <class F> void withOwnContact(Exchange& ex, F&& f)
{
    const auto id = ex.intParam("id");
    const bool found = id && ex.ctx.store.write([&](StoreData& data) {
        auto it = data.contacts.find(*id);
        if (it == data.contacts.end() || it->second.business != ex.me().business)
            return false;
        f(data, it);
        return true;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void update(Exchange& ex, bool partial)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    withOwnContact(ex, [&](StoreData&, std::map<int, Contact>::iterator it) {
        Contact changed = it->second;
        json::object errors = applyFields(changed, *body, partial);
        if (!errors.empty()) {
            sendJson(ex.res, 400, errors);
            return;
        }
        changed.updatedAt = nowMicros();
        it->second = changed;
        sendJson(ex.res, 200, contactJson(changed));
    });
}

void bulkDelete(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* ids = body->if_contains("ids");
    if (!ids || ids->is_null() || (ids->is_array() && ids->get_array().empty())) {
        sendDetail(ex.res, 400, "ids are required.");
        return;
    }
    std::vector<int> wanted;
    std::set<int> seen;
    bool wellFormed = ids->is_array();
    if (wellFormed) {
        for (const json::value& v : ids->get_array()) {
            if (!v.is_int64() || v.get_int64() < INT32_MIN || v.get_int64() > INT32_MAX) {
                wellFormed = false;
                break;
            }
            const int id = static_cast<int>(v.get_int64());
            if (seen.insert(id).second)
                wanted.push_back(id);
        }
    }
    if (!wellFormed) {
        sendDetail(ex.res, 400, "ids must be a list of integers.");
        return;
    }

    json::array failed;
    const int deleted = ex.ctx.store.write([&](StoreData& data) {
        int n = 0;
        for (int id : wanted) {
            auto it = data.contacts.find(id);
            if (it == data.contacts.end() || it->second.business != ex.me().business) {
                failed.push_back(id);
                continue;
            }
            data.contacts.erase(it);
            ++n;
        }
        return n;
    });
    json::object out;
    out["deleted"] = deleted;
    if (!failed.empty())
        out["failed"] = std::move(failed);
    sendJson(ex.res, 200, out);
}

void bulkUpload(Exchange& ex)
{
    if (!ex.req.is_multipart_form_data()) {
        sendDetail(ex.res, 400, "Expected multipart/form-data with a \"file\" part.");
        return;
    }
    const httplib::MultipartFormData* file = nullptr;
    json::object fields;
    for (const auto& [name, part] : ex.req.files) {
        if (name == "file") {
            if (!file && !part.filename.empty())
                file = &part;
        } else if (part.filename.empty() && !fields.contains(name)) {
            fields[name] = part.content;
        }
    }
    json::object errors;
    if (!file)
        errors["file"] = json::array{"No file was submitted."};
    else if (file->content.empty())
        errors["file"] = json::array{"The submitted file is empty."};
    if (!errors.empty()) {
        sendJson(ex.res, 400, errors);
        return;
    }
    // Accepted for background import; the rows do not show up in the list.
    json::object out;
    out["message"] = "Upload accepted";
    out["file_name"] = file->filename;
    out["size"] = static_cast<std::int64_t>(file->content.size());
    out["fields"] = std::move(fields);
    sendJson(ex.res, 202, out);
}

void installContactRoutes(Router& router, Context&)
{
    router.get("/contacts/", Access::Bearer, list);
    router.post("/contacts/", Access::Bearer, create);
    router.del("/contacts/bulk_delete/", Access::Bearer, bulkDelete);
    router.post("/contacts/bulk_upload/", Access::Bearer, bulkUpload);
    router.get("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnContact(ex, [&](StoreData&, std::map<int, Contact>::iterator it) {
            sendJson(ex.res, 200, contactJson(it->second));
        });
    });
    router.put("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) { update(ex, false); });
    router.patch("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) { update(ex, true); });
    router.del("/contacts/{id:int}/", Access::Bearer, [](Exchange& ex) {
        withOwnContact(ex, [&](StoreData& data, std::map<int, Contact>::iterator it) {
            data.contacts.erase(it);
            sendNoContent(ex.res);
        });
    });
}

} // namespace

Feature contactFeature()
{
    return {"contacts", &seedContacts, &installContactRoutes};
}

} // namespace devserver
