#pragma once

// The seven sections a lead is edited in, shared by the desktop drawers and
// the compact sheets: each field's label, record key, input kind, hint and
// required rule; the section texts; and how a save's body is built.

#include "core/app_form.h"
#include "models/lead/lead_details.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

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

enum class LeadFieldKind { Text, Email, Number, Url, Phone, Country, Industry };

struct LeadFieldSpec {
    const char* key;
    QString label;
    LeadFieldKind kind = LeadFieldKind::Text;
    QString initial;
    QString hint;
    bool required = false;
    QString requiredMessage;
    int lines = 1;
};

// The section's fields in their order, each filled from the record.
QList<LeadFieldSpec> leadFieldSpecs(Section section, const LeadDetails& lead);
// A field's rule, on the trimmed text: its required message when a required
// field is blank, "Please enter a valid email" when an e-mail is no address.
Validator leadFieldRule(const LeadFieldSpec& spec);

} // namespace lead_drawers
