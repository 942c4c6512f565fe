#pragma once

// The e-mail outreach agent's screen ("/email-stat"): the tabs Dashboard,
// Leads and Templates over one EmailMainController, the settings icon that
// opens "/email-settings", and the add button shown while Leads is the last
// tapped tab.

class EmailMainController;
class QWidget;

QWidget* createEmailMainScreen(EmailMainController* controller);
// The dashboard's percentages: the share of `total` with one decimal and
// "%", or "0%" while the total is below 1.
#include <QString>
QString emailDashboardPercent(qint64 value, qint64 total);
