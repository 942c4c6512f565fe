#pragma once

// The filter drawer of the desktop Leads page. It always filters All Leads
// (LeadsController), whichever tab it was opened on: its fifteen rows edit
// the controller's filter fields in place; "Apply" closes the drawer and
// then reloads from page 1 with the new chips; "Clear All" resets every
// field and reloads, and the drawer stays open showing the reset rows.

#include <QCoroTask>
#include <QString>

class FilterDrawerBody;
class QWidget;

QCoro::Task<> showLeadFilterDrawerDesktop(QWidget* context);
// The drawer's body alone (what the drawer shows).
FilterDrawerBody* createLeadFilterBody();

namespace lead_filter {
// "$0", "$250K", "$1.0M", "$100.0M".
QString revenueLabel(double value);
} // namespace lead_filter
