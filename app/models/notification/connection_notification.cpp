/*
 * Builds the record from a notice by trying the nested person's keys first and the notice's own
 * top-level keys second. The name is settled before the message, since the fallback sentence is
 * put together from it.
 */
#include "models/notification/connection_notification.h"

#include "models/notification/notification_fields.h"

namespace {

const boost::json::object* personOf(const boost::json::object& json)
{
    // The first key holding an object wins, even when that object has no usable name or picture;
    // the later keys are then not tried.
    for (std::string_view key : { "lead", "relation", "user", "linkedin_user", "contact", "data", "payload" }) {
        const auto it = json.find(key);
        if (it != json.end() && it->value().is_object())
            return &it->value().get_object();
    }
    return nullptr;
}

} // namespace

ConnectionNotification ConnectionNotification::fromJson(const boost::json::object& json)
{
    using namespace notificationfields;
    ConnectionNotification n;
    n.id = readId(json);
    const boost::json::object* person = personOf(json);
    if (person)
        n.name = firstUsable(*person, { "name", "full_name", "first_name" });
    if (n.name.isEmpty())
        n.name = firstUsable(json, { "lead_name", "lead_full_name", "full_name", "name", "title" });
    if (person)
        n.avatar = firstUsable(*person, { "profile_picture_url", "profile_picture", "avatar", "image" });
    if (n.avatar.isEmpty())
        n.avatar = firstUsable(json,
            { "lead_profile_picture_url", "lead_profile_picture", "profile_picture_url", "profile_picture", "avatar",
                "image" });
    n.message = firstUsable(json, { "message", "description", "body", "text" });
    if (n.message.isEmpty()) {
        const QString tail = QStringLiteral("accepted your connection request");
        n.message = n.name.isEmpty() ? tail : n.name + u' ' + tail;
    }
    // The qualifier is needed: inside this member function a bare createdAt names the field, not
    // the shared function.
    n.createdAt = notificationfields::createdAt(json);
    return n;
}
