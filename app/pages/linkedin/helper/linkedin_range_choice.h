#pragma once

// The dashboard's date range, as the compact sheet and the desktop dropdown
// both choose it.

class LinkedinDashboardController;
class QString;

namespace linkedin_range {

// Selects the range `label` names; "Custom Range" first asks for the days
// (from 1 Jan 2020 to today) and selects them from the first day's start to
// the last day's end, a dismissed picker changing nothing.
void choose(LinkedinDashboardController* controller, const QString& label);

} // namespace linkedin_range
