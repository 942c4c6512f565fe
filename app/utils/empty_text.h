#pragma once

// What a cell or a line shows for an empty value, and lines made of the
// parts that are not empty.

#include <QString>
#include <QStringList>
#include <QStringView>

// "—" for an empty text, else the text.
QString orDash(const QString& text);
// "—" for a text that is empty or only blanks, else the text as written.
QString orDashIfBlank(const QString& text);
// The texts that are not empty, in order, joined by the separator (not
// trimmed: a blank text counts as one).
QString joinNonEmpty(const QStringList& texts, QStringView separator = u" \u2022 ");
