#pragma once

// The find-leads page: "Search" (a prompt or a saved ICP, then the run
// followed to its leads, their contacts and outreach), "Add Leads",
// "Scheduler", "History" and "Settings", over the one find-leads controller.

class FindLeadsController;
class QWidget;

QWidget* createFindLeadsScreen(FindLeadsController* controller, QWidget* parent = nullptr);
