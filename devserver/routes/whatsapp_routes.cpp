// WhatsApp conversations of the bearer's business: one contact's messages
// (/whatsapp/messages/<id>/, oldest first) and a send (/whatsapp/send/).
// A contact of another business (or, for a partner, one not assigned to it),
// or none, is "Not found.".
//
// The seed: the contacts whose conversation flag is set (every seventh of
// the hand-written ones) have a conversation of their own; messages name
// their side under `sender` ("ME", "contact") or under `direction`
// ("outbound", "INBOUND"), and outgoing ones are sent, delivered or read.
// A send stores the message under the contact's own number, whatever number
// the body names. The provider refuses every send to contact 14: its answer
// is {"success": false} and nothing is stored.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <map>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

constexpr int kRefusedContactId = 14;

struct StoredWhatsAppMessage {
    int id = 0;
    int contactId = 0;
    std::string text;
    std::string phone;
    Micros at = 0;
    bool outgoing = false;
    bool underDirection = false; // the side named by `direction` rather than `sender`
    std::string status;
};

struct WhatsAppTable {
    std::map<int, std::vector<StoredWhatsAppMessage>> byContact;
    int nextId = 1;
};

BOOST_DESCRIBE_STRUCT(StoredWhatsAppMessage, (), (id, contactId, text, phone, at, outgoing, underDirection, status))
BOOST_DESCRIBE_STRUCT(WhatsAppTable, (), (byContact, nextId))

std::string whatsappNumberOf(const Contact& c)
{
    return c.get("mobile_phone").value_or(c.get("phone").value_or(""));
}

json::object whatsappMessageJson(const StoreData& data, const StoredWhatsAppMessage& m)
{
    json::object o;
    o["id"] = m.id;
    o["contact_id"] = m.contactId;
    o["text"] = m.text;
    o["phone"] = m.phone;
    o["timestamp"] = isoTime(m.at);
    if (m.underDirection)
        o["direction"] = m.outgoing ? "outbound" : "INBOUND";
    else
        o["sender"] = m.outgoing ? "ME" : "contact";
    o["status"] = m.status;
    if (auto it = data.contacts.find(m.contactId); it != data.contacts.end())
        o["contact_name"] = it->second.get("name").value_or("");
    return o;
}

struct WhatsAppSeedLine {
    bool outgoing;
    const char* text;
    const char* status;
};

void seedWhatsApp(StoreData& data, const SeedFiles&)
{
    WhatsAppTable& table = data.table<WhatsAppTable>();
    table = WhatsAppTable();
    static const std::vector<WhatsAppSeedLine> lines {
        { true, "Hi {name}, thanks for your interest in the spring range. Shall I send the catalogue?", "read" },
        { false, "Yes please, the PDF is fine.", "read" },
        { true, "Here it is. Prices are valid until the end of the month.", "read" },
        { false, "Thanks! Do you deliver on Saturdays?", "delivered" },
        { true, "We do, between 9 and 12. Shall I book a slot?", "delivered" },
        { false, "Saturday the 14th works. <b>Not</b> before 10 though & no later than 11:30.", "read" },
        { true, "Booked for 10:30. See you then!", "sent" },
    };
    // 2026-01-12 09:00 UTC, a message every 47 minutes.
    const Micros start = parseIsoTime("2026-01-12T09:00:00Z").value_or(0);
    constexpr Micros minute = 60LL * 1000000;
    int conversation = 0;
    for (const auto& [id, c] : data.contacts) {
        if (!c.whatsappStarted)
            continue;
        const std::string first = c.get("name").value_or("there");
        // Longer conversations for the first ones, so some scroll.
        const std::size_t count = conversation == 0 ? lines.size() : 2 + std::size_t(conversation % 4);
        for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
            StoredWhatsAppMessage m;
            m.id = table.nextId++;
            m.contactId = id;
            m.text = lines[i].text;
            if (auto at = m.text.find("{name}"); at != std::string::npos)
                m.text.replace(at, 6, first);
            m.phone = whatsappNumberOf(c);
            m.at = start + Micros(conversation) * 1440 * minute + Micros(i) * 47 * minute;
            m.outgoing = lines[i].outgoing;
            m.underDirection = (i + std::size_t(conversation)) % 2 == 1;
            m.status = m.outgoing ? lines[i].status : "received";
            table.byContact[id].push_back(std::move(m));
        }
        ++conversation;
    }
}

// The contact of the id, when the bearer sees it: one of its business, for a
// partner one assigned to it.
const Contact* ownWhatsAppContact(const Exchange& ex, const StoreData& data, std::optional<int> id)
{
    if (!id)
        return nullptr;
    const auto it = data.contacts.find(*id);
    if (it == data.contacts.end() || !canSee(data, ex.me(), it->second))
        return nullptr;
    return &it->second;
}

void whatsappMessages(Exchange& ex)
{
    const std::optional<json::array> rows = ex.ctx.store.read([&](const StoreData& data) -> std::optional<json::array> {
        const Contact* c = ownWhatsAppContact(ex, data, ex.intParam("id"));
        if (!c)
            return std::nullopt;
        json::array out;
        if (const WhatsAppTable* table = data.findTable<WhatsAppTable>())
            if (auto it = table->byContact.find(c->id); it != table->byContact.end())
                for (const StoredWhatsAppMessage& m : it->second)
                    out.push_back(whatsappMessageJson(data, m));
        return out;
    });
    if (!rows)
        return sendDetail(ex.res, 404, "Not found.");
    json::object o;
    o["messages"] = *rows;
    sendJson(ex.res, 200, o);
}

void whatsappSend(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* idValue = body->if_contains("contact_id");
    const json::value* text = body->if_contains("message");
    if (!text || !text->is_string() || text->get_string().empty()) {
        json::object o;
        o["success"] = false;
        o["error"] = "message is required";
        return sendJson(ex.res, 400, o);
    }
    enum class Outcome { NotFound, Refused, Sent };
    const Outcome outcome = ex.ctx.store.write([&](StoreData& data) {
        const Contact* c = ownWhatsAppContact(ex, data, idValue ? jsonId(*idValue) : std::nullopt);
        if (!c)
            return Outcome::NotFound;
        if (c->id == kRefusedContactId)
            return Outcome::Refused;
        WhatsAppTable& table = data.table<WhatsAppTable>();
        StoredWhatsAppMessage m;
        m.id = table.nextId++;
        m.contactId = c->id;
        m.text = std::string(text->get_string());
        m.phone = whatsappNumberOf(*c);
        m.at = nowMicros();
        m.outgoing = true;
        m.status = "sent";
        table.byContact[c->id].push_back(std::move(m));
        return Outcome::Sent;
    });
    if (outcome == Outcome::NotFound)
        return sendDetail(ex.res, 404, "Not found.");
    json::object o;
    o["success"] = outcome == Outcome::Sent;
    if (outcome == Outcome::Refused)
        o["error"] = "The recipient cannot receive WhatsApp messages.";
    sendJson(ex.res, 200, o);
}

void installWhatsAppRoutes(Router& router, Context&)
{
    router.get("/whatsapp/messages/{id:int}/", Access::Bearer, whatsappMessages);
    router.post("/whatsapp/send/", Access::Bearer, whatsappSend);
}

} // namespace

Feature whatsappFeature()
{
    return { "whatsapp", &seedWhatsApp, &installWhatsAppRoutes, keptTable<WhatsAppTable>() };
}

} // namespace devserver
