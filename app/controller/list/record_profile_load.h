#pragma once

// What the team, partner and business profile loads share: the id a route
// hands over and the one GET of a record.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

namespace record_profile {

// `id` of a route's argument map: an integer, or a text of digits.
std::optional<qint64> routeId(const QVariant& arguments);

struct Loaded {
    std::optional<json::Object> object; // the record on 200
    QString error; // "Server error" for another status, else the failure's text
};
QCoro::Task<Loaded> fetch(QString url);

} // namespace record_profile
