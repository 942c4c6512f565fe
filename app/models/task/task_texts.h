#pragma once

// The display texts of task values, shared by the controller and the task
// screens.

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct Task;

namespace task_text {

// "" gives "Unknown"; "_" and "-" become blanks, every word's first letter
// upper-cased ("to-do" gives "To Do").
QString humanise(const QString& code);
// "-" for an empty value; "_" becomes a blank, then word casing.
QString formatLabel(const QString& value);
// The mobile form's codes ("30m" .. "1w"); any other code as given.
QString reminderText(const QString& code);
// Every reminder code a screen sends or the server may hold (the desktop
// form's, the compact form's and older spellings), lower case, with its label.
const QList<std::pair<QString, QString>>& reminderLabels();
// A reminder code's label from that table, the case ignored; empty reads
// "No Reminder", an unknown code is shown with blanks for "_".
QString reminderDisplayLabel(const QString& code);
// "No Repeat", or "Weekly (3 times) until 31-12-2025".
QString repeatText(const Task& task);
// The icon asset of a task type.
QString taskTypeIcon(const QString& taskType);
// HTML notes to plain text for a form field (paragraphs, breaks, bullets).
QString stripHtmlToPlain(const QString& html);
// Tags removed and the four entities decoded, trimmed: the row's notes text.
QString notesPlainText(const QString& notes);
// "#RRGGBB" (or "#AARRGGBB") read as ARGB; nothing when it does not read.
std::optional<QColor> colorFromHex(const QString& text);

} // namespace task_text
