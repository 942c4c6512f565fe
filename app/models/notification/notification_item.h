#pragma once

// A system notification the server keeps for the signed-in user (unread
// ones only reach the client). Immutable once built.

#include <QString>

#include <boost/json/object.hpp>

struct NotificationItem {
    qint64 id = 0;
    QString title;
    QString message;
    QString createdAt; // the server's time stamp, unparsed

    // Missing and differently typed values read as the defaults; never fails.
    static NotificationItem fromJson(const boost::json::object& json);
    // A notice is shown only with a title and a time it was read with; the
    // list leaves the others out and counts them.
    bool readable() const { return !title.isEmpty() && !createdAt.isEmpty(); }
    bool operator==(const NotificationItem&) const = default;
};
