#pragma once

// The task routes share the one TaskController: the first that opens makes
// it (lazily); one already registered (the desktop Task tab's) is kept.
class TaskBinding {
public:
    static void dependencies();
};
