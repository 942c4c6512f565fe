#pragma once

// The vocabulary of the activity logs of contacts, companies, leads and deals:
// an entry's action key ("lead_partner_assign", also written "Lead Partner-
// Assign") gives its title, its coloured tag and a one-line description, so
// one action reads the same in every log view.

#include "utils/json.h"

#include <QColor>
#include <QString>

struct LogTagColors {
    QColor bg;
    QColor text;
};

QString getLogTitleByAction(const QString& action);
LogTagColors getLogTagColors(const QString& action);
// `metadata` is the entry's free map (may be null); the keys read are
// custom_log_message, new_remark and previous_contact_remark.
QString buildLogDescription(
    const QString& action, const QString& subject, const json::Object* metadata, const QString& actor);

// The description as HTML for the log views: the sentence's server values
// are escaped; a custom log's own markup keeps only strong, em, u, ol, li,
// br and links to http, https and mailto addresses (every other tag and
// attribute is shown as text or dropped).
QString buildLogDescriptionHtml(
    const QString& action, const QString& subject, const json::Object* metadata, const QString& actor);
// `html` with only the tags above kept.
QString sanitizeLogHtml(const QString& html);

// What the user wrote into an entry, trimmed, to be shown as plain text: a
// note's text (note_added, the key note) or a custom log's message; "" for
// any other entry.
QString writtenLogText(const QString& action, const json::Object* metadata);
// Whether the entry's sentence is already what the user wrote (a custom
// log's message).
bool logSentenceIsWritten(const QString& action, const json::Object* metadata);
