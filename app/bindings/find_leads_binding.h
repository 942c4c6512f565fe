#pragma once

// The find-leads routes' controllers. "/find-leads" registers the find-leads
// controller, the history tab's and the five controllers a desktop layout of
// lead finding would use (none of which a page looks up yet, so they are
// never created); "/find-leads/run" and "/find-leads/schedule" put a fresh
// controller for the run or schedule of their argument and register the
// find-leads controller only when none is.
struct FindLeadsBinding {
    static void dependencies();
};

struct RunLeadsBinding {
    static void dependencies();
};

struct AddScheduleBinding {
    static void dependencies();
};
