#pragma once

// The schedule editor ("/find-leads/schedule"): a new schedule or the edit
// of one, with its name, ICP, frequency, day, time (the time picker), the
// most new leads a run may find, what happens to found leads, the summary
// e-mail and the on/off switch; delete in edit mode after a confirmation.

class AddScheduleController;
class QWidget;

QWidget* createAddScheduleScreen(AddScheduleController* controller, QWidget* parent = nullptr);
