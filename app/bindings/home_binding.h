#pragma once

// The binding of /home: the controllers of the home area, in their order.
class HomeBinding {
public:
    static void dependencies();
};
