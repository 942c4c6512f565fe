#pragma once

// Texts a table cell makes of a record's raw values: a code in words, a
// time as its local day.

#include <QString>

// "FOLLOW_UP-done" → "Follow Up Done": underscores and dashes as blanks,
// each word capitalised, the rest of it in lower case; "" when no word is
// left. Of a code longer than a line can show, the words of that line's worth.
QString capitalisedWords(const QString& code);
// "dd/MM/yyyy" of an ISO time in local time; "—" for an empty text; a text
// that is no time as it is.
QString shortLocalDate(const QString& iso);
