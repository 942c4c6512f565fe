#pragma once

// The e-mail outreach agent's screen ("/email-stat"): the tabs Dashboard,
// Leads and Templates over one EmailMainController, the settings icon that
// opens "/email-settings", and the add button shown while Leads is the last
// tapped tab.

class EmailMainController;
class QWidget;

QWidget* createEmailMainScreen(EmailMainController* controller);
#include <QString>

#include <optional>

// A figure of the dashboard: "—" when the answer sent none, or one no count
// can be (below 0).
QString emailDashboardFigure(std::optional<qint64> value);
// The dashboard's percentages: the share of `total` with one decimal and
// "%", or "0%" while the total is below 1; "—" when either is no figure.
QString emailDashboardPercent(std::optional<qint64> value, std::optional<qint64> total);
