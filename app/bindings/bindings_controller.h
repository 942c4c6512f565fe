#pragma once

// The initial binding: what lives for the whole run, registered once before
// the first route.
class BindingsController {
public:
    static void dependencies();
};
