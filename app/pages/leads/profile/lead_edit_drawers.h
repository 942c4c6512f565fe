#pragma once

// The seven edit drawers of the desktop lead profile, one per overview
// section. Each sends one PUT of the lead with the four identity keys
// (`name`, `last_name`, `email`, `mobile_phone`) always and its own fields;
// a field that held a value and was emptied goes as "", one that was empty
// and stayed so is left out. On success the drawer closes, then `onSaved`
// runs, then the toast; a refused save keeps the drawer open and says why.
// An answer after the drawer closed does nothing.

#include "models/lead/lead_details.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

namespace lead_drawers {

enum class Section { Personal, Professional, Social, Technologies, Engagement, Financial, Retail };

struct SectionTexts {
    QString title;
    QString success;
    QString fallback;
    QString errorPrefix;
};
const SectionTexts& textsOf(Section section);

// One field of a body: what the drawer opened with and what it holds now.
struct BodyField {
    const char* key;
    QString initial;
    QString current;
};
// The body of a save. Personal Information sends its own identity fields
// (they come first in `fields`); the other sections send the record's.
// `company` (the record's, when not empty) goes last, except where the
// section edits it.
json::Object composeBody(Section section, const LeadDetails& lead, const QList<BodyField>& fields);

// What a refused save says: a JSON object's `detail` when present and not
// null, else the whole body; `fallback` for a list or anything not JSON.
QString saveErrorText(const QByteArray& body, const QString& fallback);

// Opens the section's drawer over `context`.
void showLeadEditDrawer(Section section, const LeadDetails& lead, QWidget* context, std::function<void()> onSaved);

} // namespace lead_drawers
