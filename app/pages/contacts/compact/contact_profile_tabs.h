#pragma once

// The tabs of the single-column contact profile (the log entries and day
// labels they share with the other records are in
// pages/shared/records/compact_log_rows.h).

#include <QString>
#include <QWidget>

#include <functional>

struct ContactDetails;
class ContactDetailController;

namespace compact_profile {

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

} // namespace compact_profile
