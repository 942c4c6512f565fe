/*
 * Fills each text from the first usable key of its list; a title or message without one stays
 * empty, with no substitute sentence.
 */
#include "models/notification/notification_item.h"

#include "models/notification/notification_fields.h"

NotificationItem NotificationItem::fromJson(const boost::json::object& json)
{
    using namespace notificationfields;
    NotificationItem n;
    n.id = readId(json);
    n.title = firstUsable(json, { "title", "subject", "name" });
    n.message = firstUsable(json, { "message", "body", "description", "text" });
    n.createdAt = notificationfields::createdAt(json);
    return n;
}
