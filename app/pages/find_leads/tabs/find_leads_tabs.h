#pragma once

// The find-leads page's tabs after "Search" and "Add Leads": the recurring
// schedules with their switch and the editor's add; the run history in four
// lists by trigger; the find-leads settings with Save.

class FindLeadsController;
class HistoryTabController;
class QWidget;

QWidget* createSchedulerTab(FindLeadsController* controller, QWidget* parent = nullptr);
QWidget* createHistoryTab(HistoryTabController* controller, QWidget* parent = nullptr);
QWidget* createSettingsTab(FindLeadsController* controller, QWidget* parent = nullptr);
