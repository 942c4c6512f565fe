#pragma once

// The three tabs of the compact lead detail. Each shows what LeadsController
// holds and changes the lead through it, then reloads the lead there; the
// screen rebuilds the tabs with the new record.

#include "utils/json.h"

#include <QString>
#include <QWidget>

#include <functional>

struct LeadDetails;
struct LeadLog;
class LeadsController;

namespace compact_lead {

// One log entry as a chat bubble: someone else's on the left with an avatar
// coloured by the name's first letter, the user's own ("You") on the right.
QWidget* leadLogBubble(const LeadLog& log, QWidget* parent = nullptr);

// The partner named by an assignment: `business_name`, `partner_name`, `name`; "Unknown Partner".
QString assignmentPartnerName(const json::Object& assignment);
// "Yes"/"No" for a boolean, the value's text, else "N/A".
QString assignmentFlag(const json::Object& assignment, std::string_view key);

// The overview: recent activities, the record's sections with their "Edit"
// (the section sheets), the business switches and the two associations.
QWidget* overviewTab(const LeadDetails& lead, qint64 leadId, LeadsController* controller, QWidget* parent = nullptr);
// The partner assignments with assigning and, in selection mode, unassigning.
QWidget* allocationTab(const LeadDetails& lead, qint64 leadId, LeadsController* controller, QWidget* parent = nullptr);
// The log in day groups, newest at the bottom, with the custom-log box.
QWidget* activityLogsTab(qint64 leadId, LeadsController* controller, QWidget* parent = nullptr);

} // namespace compact_lead
