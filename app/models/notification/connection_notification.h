#pragma once

// A notice of the LinkedIn agent: a lead accepted a connection request. The
// person may come nested (under `lead`, `relation`, ...) or at the top level.
// Immutable once built.

#include <QString>

#include <boost/json/object.hpp>

struct ConnectionNotification {
    qint64 id = 0;
    QString name;
    QString avatar; // picture address, may be empty
    QString message;
    QString createdAt;

    // Missing and differently typed values read as the defaults; never fails.
    static ConnectionNotification fromJson(const boost::json::object& json);
    // A notice is shown only with the time it was read with (its name and
    // message have their defaults); the list leaves the others out and
    // counts them.
    bool readable() const { return !createdAt.isEmpty(); }
    bool operator==(const ConnectionNotification&) const = default;
};
