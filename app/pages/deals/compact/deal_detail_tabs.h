#pragma once

// The three tabs of the compact deal detail and what they share: the
// Overview (recent activity, data highlights, about, business record, the
// company and the contact, with their edit and associate actions), the
// Allocation (the partner, with "Add" to allocate the deal to partners) and
// the Activity Logs (the conversation-style log with a box for a custom
// entry). Each tab shows what DealsController holds; its actions reload the
// deal through it.

#include <QString>
#include <QWidget>

struct DealDetailModel;
struct DealLog;
class DealsController;

namespace compact_deal {

// One log entry as a chat bubble: someone else's on the left, the user's own
// ("You") on the right.
QWidget* logBubble(const DealLog& log, QWidget* parent = nullptr);

QWidget* overviewTab(const DealDetailModel& deal, DealsController* controller, QWidget* parent = nullptr);
QWidget* allocationTab(
    const DealDetailModel& deal, qint64 dealId, DealsController* controller, QWidget* parent = nullptr);
QWidget* activityLogsTab(qint64 dealId, DealsController* controller, QWidget* parent = nullptr);

} // namespace compact_deal
