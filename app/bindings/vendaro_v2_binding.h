#pragma once

// The binding of "/vendarov2": registers the outreach agent's controllers
// (the agent's data, its activity, its file import) and the contact picker's
// MasterContactsController, each created on first lookup unless one is
// registered; they close with the route.
class VendaroV2Binding {
public:
    static void dependencies();
};
