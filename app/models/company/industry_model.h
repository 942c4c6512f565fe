#pragma once

// Industry names as the server's distinct-industry answers carry them.

#include "utils/json.h"

#include <QStringList>

struct IndustryModel {
    // The `results` of an object, or the list itself; from each entry the
    // `industry` of an object or a text entry, trimmed, empty ones dropped,
    // repeats dropped in first-seen order. Anything else gives nothing.
    static QStringList parseNames(const json::Value& value);
};
