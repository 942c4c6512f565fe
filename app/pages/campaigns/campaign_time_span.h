#pragma once

// The campaign time span's range as typed in the desktop drawer and the
// compact sheet, and the desktop drawer's fields for it.

#include "core/app_form.h"

#include <QString>

#include <optional>
#include <utility>

class EditDrawerForm;
class TextEditingController;

namespace campaign_time_span {

// The start and end read from `start` and `end` (trimmed); none, after a
// warning toast, when either is not a whole number or the end does not come
// after the start.
std::optional<std::pair<int, int>> readRange(const QString& start, const QString& end);

// The object names of the drawer's fields; an empty one is left unnamed.
struct FieldNames {
    QString unit;
    QString start;
    QString end;
    // The reasons shown under the range fields (none: no check there).
    Validator startRule;
    Validator endRule;
};
// "Select Unit" ("Seconds", "Minutes", "Hours"; what `unit` holds, SECONDS,
// MINUTES or HOURS, and is set to), "Start Range" and "End Range" (whole
// numbers in `start` and `end`), added to `form`.
void addDrawerFields(EditDrawerForm* form, QString* unit, TextEditingController* start, TextEditingController* end,
    const FieldNames& names);

} // namespace campaign_time_span
