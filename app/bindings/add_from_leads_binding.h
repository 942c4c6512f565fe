#pragma once

// The binding of /add-from-leads: an AddFromLeadsController, created when
// the screen first looks it up and removed with the route.
class AddFromLeadsBinding {
public:
    static void dependencies();
};
