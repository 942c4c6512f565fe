#pragma once

// The e-mail agent's settings: the "Automation Settings" menu
// ("/email-settings") and its three screens ("/email-outreach-schedule",
// "/email-discovery-frequency", "/email-search-filters"). They hold no state:
// every value is a field of the OutreachSettingsController registered by the
// agent's binding, edited in place and sent only by their Save buttons.

class OutreachSettingsController;
class QWidget;

QWidget* createEmailSettingsScreen();
QWidget* createOutreachScheduleScreen(OutreachSettingsController* controller);
QWidget* createDiscoveryFrequencyScreen(OutreachSettingsController* controller);
QWidget* createSearchFiltersScreen(OutreachSettingsController* controller);
