#pragma once

// The binding of each compact meeting route ("/meetings", "/add-new-meeting",
// "/edit-meeting", "/meeting-detail"). The routes share the one meeting
// controller with the desktop pages and the record screens: one registered
// already is used as it is, otherwise a new one is registered lazily for the
// run (it outlives the pages), with the integration status controller and
// the login controller.
class MeetingBinding {
public:
    static void dependencies();
};
