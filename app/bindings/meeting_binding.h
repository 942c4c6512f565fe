#pragma once

// The binding of each compact meeting route ("/meetings", "/add-new-meeting",
// "/edit-meeting", "/meeting-detail"). The routes share the one meeting
// controller with the desktop pages and the record screens: one registered
// already is claimed by the route (so it stays while the route is open),
// otherwise a new one is registered lazily, with the integration status
// controller and the login controller.
class MeetingBinding {
public:
    static void dependencies();
};
