#pragma once

// The notification endpoints of the main API: the signed-in user's unread
// system notifications, the LinkedIn agent's new-connection notices, marking
// one read (both kinds) and clearing all system notifications.
//
// A load answered with any status but 200, a transport failure or an
// unreadable body comes back as `error`, never as an empty list and never
// thrown; a mark or a clear not confirmed gives false. All four requests carry the bearer token (refresh and retry).

#include "models/notification/connection_notification.h"
#include "models/notification/notification_item.h"
#include "service/api_service.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

template <class T> struct NotificationFetch {
    QList<T> items;
    qint64 unreadable = 0; // notices of the answer left out (`T::readable`)
    QString error; // empty unless the answer could not be had or read
    bool failed() const { return !error.isEmpty(); }
};

class NotificationApiService {
public:
    QCoro::Task<NotificationFetch<NotificationItem>> fetchNotifications(qint64 userId) const;
    QCoro::Task<NotificationFetch<ConnectionNotification>> fetchNewConnections() const;
    // True on 200 or 204. An id that is not a server id is not sent (false).
    QCoro::Task<bool> markAsRead(qint64 id) const;
    QCoro::Task<bool> clearAll() const;

    // The objects of a list answer: a bare array, or the first array under
    // results/data/items/notifications/list, else the first non-empty list
    // found one level down under those keys. Non-objects are skipped.
    // nullopt (and `error`) when the body is not JSON or holds no list.
    static std::optional<QList<boost::json::object>> parseList(QByteArrayView body, QString* error = nullptr);
    // The body as logged: at most 800 characters, then "…(<length>b)".
    static QString preview(const QString& body);

private:
    ApiService m_api;
};
