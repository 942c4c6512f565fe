#pragma once

// A deal as the pickers list it: its id and name. Read tolerantly; a row
// without a positive id is not a deal.

#include "utils/json.h"

#include <QString>

#include <optional>

struct DealModel {
    qint64 id = 0;
    QString dealName;

    static std::optional<DealModel> fromJson(const json::Object& o);
};
