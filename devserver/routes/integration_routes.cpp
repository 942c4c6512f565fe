// The bearer's account connections: Gmail (/gmail/status/, the Google
// sign-in address /google/login/, /gmail/disconnect/), WhatsApp Business
// (/whatsapp/status/, /whatsapp/disconnect/) and Meta Ads (/meta-ads/status/,
// /meta-ads/account/, /meta-ads/disconnect/).
//
// Seeded per user: users 1 to 3 have Gmail connected (user 1 with two
// aliases, user 3 without a connection time), user 1 also WhatsApp Business
// and a Meta Ads ad account, user 2 a WhatsApp number without a business
// name. A disconnect takes a JSON object (an empty body counts as {}) and
// turns the state off, so a later status says so; disconnecting what is not
// connected is a 400. User 7's calendar service is down: its Gmail status is
// a 503.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "routes/integration_links.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace {

// Keeps one row of connection flags and details per user and answers the status, account and
// disconnect requests from it. The status handlers take a copy of the bearer's row through
// connectionsOf and build their JSON from that copy, while the three disconnects share one
// function that clears a flag in the stored row. The details beside a flag outlive a disconnect,
// so a reader has to test the flag before it shows a time, an alias or a phone number.
// gmailConnected lets other routes read the Gmail flag without seeing the table.
struct StoredConnections {
    bool gmail = false;
    std::string gmailConnectedAt;
    std::vector<std::string> aliases;
    bool whatsapp = false;
    std::string whatsappBusiness;
    std::string whatsappPhone;
    std::string whatsappConnectedAt;
    bool meta = false;
    std::string metaConnectedAt;
};

// Keyed by user id. A missing key and a row with its three flags off mean the same to the readers
// here.
struct IntegrationTables {
    std::map<int, StoredConnections> byUser;
};

// These lists are written by hand, so a field added to a struct stays invisible to code that walks
// the description until it is named here too.
BOOST_DESCRIBE_STRUCT(StoredConnections, (),
    (gmail, gmailConnectedAt, aliases, whatsapp, whatsappBusiness, whatsappPhone, whatsappConnectedAt, meta,
        metaConnectedAt))
BOOST_DESCRIBE_STRUCT(IntegrationTables, (), (byUser))

constexpr int kCalendarDownUser = 7;

// Clears the map first, so seeding again drops what earlier disconnects left behind.
void seedIntegrations(StoreData& data, const SeedFiles&)
{
    auto& t = data.table<IntegrationTables>();
    t.byUser.clear();
    StoredConnections first;
    first.gmail = true;
    first.gmailConnectedAt = "2026-11-02T09:14:05Z";
    first.aliases = { "sales@harborpine.example", "priya@harborpine.example" };
    first.whatsapp = true;
    first.whatsappBusiness = "Harbor Pine Trading Co.";
    first.whatsappPhone = "+91 98450 12345";
    first.whatsappConnectedAt = "2026-10-18T14:30:00+05:30";
    first.meta = true;
    first.metaConnectedAt = "2026-09-30T06:45:12Z";
    t.byUser[1] = first;
    StoredConnections second;
    second.gmail = true;
    second.gmailConnectedAt = "2026-12-01T11:02:44Z";
    second.whatsapp = true;
    second.whatsappPhone = "+44 7700 900123";
    second.whatsappConnectedAt = "2026-12-03T08:00:00Z";
    t.byUser[2] = second;
    StoredConnections third;
    third.gmail = true;
    t.byUser[3] = third;
}

// Returns a copy, which stays valid after the read call ends. A missing table and a user without a
// row both come back as the default row, connected to nothing.
StoredConnections connectionsOf(const Exchange& ex)
{
    return ex.ctx.store.read([&](const StoreData& data) {
        const IntegrationTables* t = data.findTable<IntegrationTables>();
        if (!t)
            return StoredConnections {};
        const auto it = t->byUser.find(ex.me().id);
        return it == t->byUser.end() ? StoredConnections {} : it->second;
    });
}

json::value textOrNull(const std::string& text)
{
    return text.empty() ? json::value(nullptr) : json::value(text);
}

void gmailStatus(Exchange& ex)
{
    // This test sits in the status handler alone: gmailConnected does not look at it and answers
    // user 7 from the table.
    if (ex.me().id == kCalendarDownUser) {
        sendDetail(ex.res, 503, "Calendar service unavailable");
        return;
    }
    const StoredConnections c = connectionsOf(ex);
    json::object o;
    o["connected"] = c.gmail;
    o["email"] = c.gmail ? json::value(ex.me().email) : json::value(nullptr);
    // Null has two causes here: Gmail is off, or it is on but was stored without a time, as for
    // user 3.
    o["connected_at"] = c.gmail ? textOrNull(c.gmailConnectedAt) : json::value(nullptr);
    json::array aliases;
    // Stored aliases survive a disconnect, hence the flag test. With Gmail off the key still goes
    // out, as an empty array.
    if (c.gmail)
        for (const std::string& alias : c.aliases)
            aliases.push_back(json::value(alias));
    o["aliases"] = std::move(aliases);
    o["token_expired"] = false;
    sendJson(ex.res, 200, o);
}

// Touches no stored state, so asking for the address connects nothing. The bearer's id ends the
// address, which for user 1 closes with state=user-1.
void googleLogin(Exchange& ex)
{
    json::object o;
    o["success"] = true;
    o["auth_url"] = "https://accounts.google.com/o/oauth2/v2/auth?client_id=kestrum-dev.apps.googleusercontent.com"
                    "&redirect_uri=https%3A%2F%2Fapi.kestrum.example%2Fgoogle%2Fcallback%2F&response_type=code"
                    "&scope=openid%20email%20https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fgmail.send"
                    "%20https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcalendar&access_type=offline&prompt=consent"
                    "&state=user-"
        + std::to_string(ex.me().id);
    sendJson(ex.res, 200, o);
}

void whatsappStatus(Exchange& ex)
{
    const StoredConnections c = connectionsOf(ex);
    json::object o;
    o["connected"] = c.whatsapp;
    // Unlike the Gmail status, which sends nulls, this one leaves the detail keys out when the
    // flag is off.
    if (c.whatsapp) {
        o["business_name"] = textOrNull(c.whatsappBusiness);
        o["phone_number"] = textOrNull(c.whatsappPhone);
        o["connected_at"] = textOrNull(c.whatsappConnectedAt);
    }
    sendJson(ex.res, 200, o);
}

void metaStatus(Exchange& ex)
{
    const StoredConnections c = connectionsOf(ex);
    json::object data;
    data["is_connected"] = c.meta;
    if (c.meta) {
        // These values are constants, not stored fields. metaAccount repeats the account id and
        // the currency, so a change here has to be made there too.
        data["ad_account_id"] = "act_2381904455617720";
        data["currency"] = "INR";
        data["page_id"] = "104857331920147";
        data["app_id"] = "880214963355172";
        data["meta_business_id"] = "552190374418806";
        data["connected_at"] = textOrNull(c.metaConnectedAt);
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(data) } });
}

void metaAccount(Exchange& ex)
{
    if (!connectionsOf(ex).meta) {
        sendJson(ex.res, 404, json::object { { "success", false }, { "message", "No Meta Ads account connected" } });
        return;
    }
    json::object data;
    data["id"] = "act_2381904455617720";
    data["name"] = "Harbor Pine - Lead Ads";
    data["account_status"] = 1;
    data["currency"] = "INR";
    data["timezone_name"] = "Asia/Kolkata";
    data["balance"] = "0";
    data["amount_spent"] = "100991.80";
    sendJson(ex.res, 200, json::object { { "success", true }, { "data", std::move(data) } });
}

// Turns one connection of the bearer off; 400 when it was not on.
void disconnect(Exchange& ex, bool StoredConnections::*flag, const char* notConnected)
{
    // Nothing is sent from here when there is no object, so that answer is left to jsonObjectBody.
    if (!jsonObjectBody(ex))
        return;
    // Reading the old flag and clearing it share one write call, so the result tells whether this
    // very request turned the connection off.
    const bool was = ex.ctx.store.write([&](StoreData& data) {
        // The index operator adds a default row for a user who has none. Its flags are off, so the
        // answer is still the 400.
        StoredConnections& c = data.table<IntegrationTables>().byUser[ex.me().id];
        const bool on = c.*flag;
        c.*flag = false;
        return on;
    });
    if (!was) {
        sendJson(ex.res, 400, json::object { { "success", false }, { "message", notConnected } });
        return;
    }
    sendJson(ex.res, 200, json::object { { "success", true }, { "message", "Disconnected successfully" } });
}

void installIntegrationRoutes(Router& router, Context&)
{
    router.get("/gmail/status/", Access::Bearer, gmailStatus);
    router.get("/google/login/", Access::Bearer, googleLogin);
    router.post("/gmail/disconnect/", Access::Bearer,
        [](Exchange& ex) { disconnect(ex, &StoredConnections::gmail, "Gmail is not connected"); });
    router.get("/whatsapp/status/", Access::Bearer, whatsappStatus);
    router.post("/whatsapp/disconnect/", Access::Bearer,
        [](Exchange& ex) { disconnect(ex, &StoredConnections::whatsapp, "WhatsApp Business is not connected"); });
    router.get("/meta-ads/status/", Access::Bearer, metaStatus);
    router.get("/meta-ads/account/", Access::Bearer, metaAccount);
    router.post("/meta-ads/disconnect/", Access::Bearer,
        [](Exchange& ex) { disconnect(ex, &StoredConnections::meta, "Meta Ads is not connected"); });
}

} // namespace

bool gmailConnected(const Store& store, int userId)
{
    return store.read([&](const StoreData& data) {
        const IntegrationTables* t = data.findTable<IntegrationTables>();
        // Without a table the iterator is a mere filler. The return line tests t first, so it is
        // never compared or followed.
        const auto it = t ? t->byUser.find(userId) : std::map<int, StoredConnections>::const_iterator {};
        return t && it != t->byUser.end() && it->second.gmail;
    });
}

Feature integrationFeature()
{
    return { "integrations", &seedIntegrations, &installIntegrationRoutes, keptTable<IntegrationTables>() };
}

} // namespace devserver
