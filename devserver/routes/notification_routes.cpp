// Notifications (notifications.json): the bearer's own system notifications
// under /notification/, and the LinkedIn agent's new-connection notices
// under /ai-sdr/notifications/. Both kinds share one id space, so a notice
// is marked read through /notification/<id>/. Everything is scoped to the
// bearer: another user's notification is indistinguishable from a missing
// one, and asking for another user's list is refused.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/state_snapshot.h"

#include <algorithm>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

// The one type value that splits the shared table in two: rows carrying it are connection notices,
// the rest are system notifications.
constexpr const char* kNewRelation = "new_relation";

// Members hold what the handlers filter on or change; everything else from the seed stays in
// fields and is passed through as it came.
struct Notification {
    int id = 0;
    int user = 0;
    int createdBy = 0;
    std::string type;
    json::object fields; // title, subject, message, lead, lead_name, ... as seeded
    bool isRead = false;
    Micros createdAt = 0;
    Micros updatedAt = 0;

    bool isConnectionNotice() const { return type == kNewRelation; }
};

struct NotificationTable {
    std::vector<Notification> rows;
};

// Replaces the table's contents, so seeding again starts afresh, and a missing file leaves the
// table empty. Users must already be in the data, because each entry's two user ids are looked up
// here.
void seedNotifications(StoreData& data, const SeedFiles& files)
{
    auto& table = data.table<NotificationTable>();
    table.rows.clear();
    if (!files.exists("notifications.json"))
        return;
    const json::value root = files.load("notifications.json");
    // Seeded ages are counted back from the moment the seed loads, so the
    // notices read as recent whenever the stand-in starts.
    const Micros now = nowMicros();
    for (const json::value& v : seed::array(seed::object(root, "notifications.json"), "notifications")) {
        const json::object& o = seed::object(v, "notifications[]");
        Notification n;
        n.id = seed::integer(o, "id");
        n.user = seed::integer(o, "user");
        n.createdBy = seed::integer(o, "created_by");
        n.type = seed::string(o, "type");
        // A missing is_read means unread; a value that is not a boolean makes as_bool() throw.
        n.isRead = o.contains("is_read") && o.at("is_read").as_bool();
        // Minutes to microseconds, converted to Micros before multiplying: 36 minutes are already
        // 2,160,000,000, more than a 32-bit int holds.
        n.createdAt = n.updatedAt = now - Micros(seed::integer(o, "created_minutes_ago")) * 60'000'000;
        // Keys that have a member of their own are left out, so a seeded value cannot later
        // compete with the live one in notificationJson().
        for (const auto& [key, value] : o)
            if (key != "id" && key != "user" && key != "created_by" && key != "type" && key != "is_read"
                && key != "created_minutes_ago")
                n.fields[key] = value;
        if (!data.user(n.user) || !data.user(n.createdBy))
            throw std::runtime_error(
                "notifications.json: notification " + std::to_string(n.id) + " names an unknown user");
        // Ids must be unique across both kinds, because markNotification() finds a row by id and
        // stops at the first match.
        if (std::any_of(table.rows.begin(), table.rows.end(), [&](const Notification& r) { return r.id == n.id; }))
            throw std::runtime_error("notifications.json: duplicate id " + std::to_string(n.id));
        table.rows.push_back(std::move(n));
    }
    // Newest first, as the main API orders them.
    std::sort(table.rows.begin(), table.rows.end(),
        [](const Notification& a, const Notification& b) { return a.createdAt > b.createdAt; });
}

json::object notificationJson(const Notification& n)
{
    json::object o;
    o["id"] = n.id;
    // The two kinds name their type differently: "type" for a connection notice,
    // "notification_type" for a system notification.
    if (n.isConnectionNotice())
        o["type"] = n.type;
    else
        o["notification_type"] = n.type;
    for (const auto& [key, value] : n.fields)
        o[key] = value;
    // Set after the seeded fields, so that the row's own state wins if a seed entry also carries a
    // key such as created_at.
    o["is_read"] = n.isRead;
    o["user"] = n.user;
    o["created_by"] = n.createdBy;
    o["created_at"] = isoTime(n.createdAt);
    o["updated_at"] = isoTime(n.updatedAt);
    return o;
}

// "user" and "created_by" may only name the bearer; anything else is refused.
bool ownScopeOnly(Exchange& ex)
{
    // Sends the 403 itself, so a caller just returns on false. The comparison is textual: for user
    // 7, "7" passes and "07" is refused.
    for (const char* key : { "user", "created_by" }) {
        if (!ex.req.has_param(key))
            continue;
        if (ex.req.get_param_value(key) != std::to_string(ex.me().id)) {
            sendDetail(ex.res, 403, "You do not have permission to perform this action.");
            return false;
        }
    }
    return true;
}

// "true"/"false" or absent; anything else answers 400.
std::optional<std::optional<bool>> readFlag(Exchange& ex, const char* key)
{
    // The outer optional tells whether the request is valid, the inner one whether a filter was
    // given. An absent parameter gives a filled outer with an empty inner; an empty outer means
    // the 400 has already been sent.
    if (!ex.req.has_param(key))
        return std::optional<bool>();
    const std::string v = ex.req.get_param_value(key);
    if (v == "true" || v == "True" || v == "1")
        return std::optional<bool>(true);
    if (v == "false" || v == "False" || v == "0")
        return std::optional<bool>(false);
    json::object errors;
    errors[key] = json::array { "Select a valid choice. That choice is not one of the available choices." };
    sendJson(ex.res, 400, errors);
    return std::nullopt;
}

void listNotifications(Exchange& ex)
{
    // Scope is checked before the flag, so a request that fails both gets the 403. Each check
    // sends its own reply, and only one may go out.
    if (!ownScopeOnly(ex))
        return;
    const auto isRead = readFlag(ex, "is_read");
    if (!isRead)
        return;
    // Rows become JSON inside the callback, so the result holds copies and no references into the
    // table. Without is_read both states are listed; is_read=false keeps only unread rows.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* table = data.findTable<NotificationTable>())
            for (const Notification& n : table->rows)
                if (n.user == ex.me().id && !n.isConnectionNotice() && (!*isRead || n.isRead == **isRead))
                    out.push_back(notificationJson(n));
        return out;
    });
    paged(ex, rows);
}

void listConnectionNotices(Exchange& ex)
{
    if (ex.req.has_param("type") && ex.req.get_param_value("type") != kNewRelation) {
        // The agent keeps no other kind of notice.
        paged(ex, json::array());
        return;
    }
    // Only unread notices are listed, so one marked read through markNotification() drops out of
    // this list, and setting is_read back to false returns it.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* table = data.findTable<NotificationTable>())
            for (const Notification& n : table->rows)
                if (n.user == ex.me().id && n.isConnectionNotice() && !n.isRead)
                    out.push_back(notificationJson(n));
        return out;
    });
    paged(ex, rows);
}

void markNotification(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Points into body, which must outlive the write below. It is null when the key is absent; a
    // JSON null, 1 or "true" is present but not a boolean and gets the 400.
    const json::value* isRead = body->if_contains("is_read");
    if (isRead && !isRead->is_bool()) {
        json::object errors;
        errors["is_read"] = json::array { "Must be a valid boolean." };
        sendJson(ex.res, 400, errors);
        return;
    }
    const int id = ex.intParam("id").value_or(0);
    const std::optional<json::object> updated = ex.ctx.store.write([&](StoreData& data) -> std::optional<json::object> {
        for (Notification& n : data.table<NotificationTable>().rows) {
            // Id and owner are tested together, so a foreign row ends in the same 404 as an
            // unknown id. The kind is not tested, which lets this route serve connection notices
            // too.
            if (n.id != id || n.user != ex.me().id)
                continue;
            // Without is_read the row is returned unchanged and keeps its updated_at. With it the
            // time moves on, even if the flag already had that value.
            if (isRead) {
                n.isRead = isRead->get_bool();
                n.updatedAt = nowMicros();
            }
            return notificationJson(n);
        }
        return std::nullopt;
    });
    if (!updated) {
        sendDetail(ex.res, 404, "No Notification matches the given query.");
        return;
    }
    sendJson(ex.res, 200, *updated);
}

void clearAll(Exchange& ex)
{
    // The body has to parse as a JSON object, though none of its keys are used.
    if (!jsonObjectBody(ex))
        return;
    const int cleared = ex.ctx.store.write([&](StoreData& data) {
        int count = 0;
        // Taken once, so the rows cleared by one call share the same updated_at.
        const Micros now = nowMicros();
        for (Notification& n : data.table<NotificationTable>().rows) {
            // Rows already read are skipped, keeping their time and staying out of the count: a
            // second call in a row reports 0. Connection notices stay unread and have to be marked
            // one by one.
            if (n.user != ex.me().id || n.isConnectionNotice() || n.isRead)
                continue;
            n.isRead = true;
            n.updatedAt = now;
            ++count;
        }
        return count;
    });
    json::object out;
    out["detail"] = "All notifications cleared.";
    out["cleared"] = cleared;
    sendJson(ex.res, 200, out);
}

void installNotificationRoutes(Router& router, Context&)
{
    router.get("/notification/", Access::Bearer, listNotifications);
    router.post("/notification/mark-all-clear/", Access::Bearer, clearAll);
    router.patch("/notification/{id:int}/", Access::Bearer, markNotification);
    router.get("/ai-sdr/notifications/", Access::Bearer, listConnectionNotices);
}

} // namespace

// Lists the ids of read rows of both kinds; an id that is not listed stands for an unread row.
// restoreNotificationReadState() takes such a list back.
json::value notificationReadState(const StoreData& data)
{
    json::array ids;
    if (const auto* table = data.findTable<NotificationTable>())
        for (const Notification& n : table->rows)
            if (n.isRead)
                ids.push_back(n.id);
    return ids;
}

// Sets the flag on every row, not just the listed ones: with 3 and 7 given, row 5 becomes unread,
// and an empty list makes them all unread. Ids without a row are ignored, and updated_at stays as
// it was. Run it after seeding, which rebuilds the rows.
void restoreNotificationReadState(StoreData& data, const std::vector<int>& read)
{
    for (Notification& n : data.table<NotificationTable>().rows)
        n.isRead = std::find(read.begin(), read.end(), n.id) != read.end();
}

Feature notificationFeature()
{
    return { "notifications", &seedNotifications, &installNotificationRoutes };
}

} // namespace devserver
