#pragma once

// The binding of /master-contacts: a MasterContactsController for the route.
class MasterContactsBinding {
public:
    static void dependencies();
};
