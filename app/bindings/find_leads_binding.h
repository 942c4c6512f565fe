#pragma once

// Registers the find-leads controller for the find-leads route, unless one is.
struct FindLeadsBinding {
    static void dependencies();
};
