#pragma once

// The pieces of a compact record's log and fields the contact, company,
// deal and lead details share: the activity-log entry, the day a log entry
// is grouped under and the shown value of a field.

#include <QDate>
#include <QString>

class QWidget;
struct ContactLog;

namespace compact_profile {

// The day a log entry is grouped under: "TODAY", "YESTERDAY" or
// "MAR 05, 2025", from the timestamp's own calendar date (UTC when it names
// a zone or an offset, as written otherwise); "" when it is no date.
QString dayLabel(const QString& timestamp, const QDate& today);

// One activity-log entry: avatar, "You" or the performer, the time, the
// description as HTML, a saved note's text as plain text and the action's
// tag.
QWidget* logItem(const ContactLog& log, bool bordered, int padding, QWidget* parent = nullptr);

// "No activity yet" with its explanation and picture.
QWidget* noActivity(QWidget* parent = nullptr);

// "Not Available" for a missing or blank value.
QString displayValue(const QString& value);

} // namespace compact_profile
