#pragma once

// The tabs of the single-column contact profile and the pieces they share:
// the activity-log entry, the day separators of the log and the field cards.

#include <QDate>
#include <QString>
#include <QWidget>

#include <functional>

struct ContactDetails;
struct ContactLog;
class ContactDetailController;

namespace compact_profile {

// The day a log entry is grouped under: "TODAY", "YESTERDAY" or
// "MAR 05, 2025", from the timestamp's own calendar date (UTC when it names
// a zone or an offset, as written otherwise); "" when it is no date.
QString dayLabel(const QString& timestamp, const QDate& today);

// One activity-log entry: avatar, "You" or the performer, the time, the
// description as HTML and the action's tag.
QWidget* logItem(const ContactLog& log, bool bordered, int padding, QWidget* parent = nullptr);

// "No activity yet" with its explanation and picture.
QWidget* noActivity(QWidget* parent = nullptr);

// The Overview tab: recent activity (three entries and "View All"), the
// basic information, social media and business details cards.
// `onUpdated` runs after an edit sheet saved.
QWidget* overviewTab(qint64 contactId, const ContactDetails& details, ContactDetailController* controller,
    std::function<void()> onViewAll, std::function<void()> onUpdated, QWidget* parent = nullptr);

// The Allocation tab: the company, the deals and the partners of the contact.
QWidget* allocationTab(const ContactDetails& details, QWidget* parent = nullptr);

// The Notes tab: the note composer over the whole log grouped by day.
QWidget* activityLogsTab(
    qint64 contactId, ContactDetailController* controller, std::function<void()> onSaved, QWidget* parent = nullptr);

// "Not Available" for a missing or blank value.
QString displayValue(const QString& value);

} // namespace compact_profile
