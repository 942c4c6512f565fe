#pragma once

// The compact live worker monitor of one lead, as a sheet over the page:
// the worker's state and when it was checked, the next action with its
// live countdown, every queued action, "Refresh" and (unless the worker is
// idle) "Skip Next". It asks once with a spinner when it opens, then every
// 10 s after the first answer; both timers end when the sheet closes, and
// an answer that arrives after that is dropped.

#include "models/linkedin/linkedin_leads_model.h"

class QWidget;

namespace LiveWorkerMonitorBottomSheet {
// The poll, 10 s (tests shorten it).
int& pollIntervalMs();
// The sheet's content, opened over the window; none without an overlay host.
QWidget* show(const LinkedinLeadModel& lead);
} // namespace LiveWorkerMonitorBottomSheet
