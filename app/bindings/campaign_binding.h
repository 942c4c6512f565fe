#pragma once

#include <QString>

// The campaign pages and routes share one CampaignController, made on first
// use. The shell's binding registers it (`registerForShell`) so that it is
// made for the shell, not for the page that first finds it: the list's
// search, filters and loaded rows stay while the pages come and go. The
// setup and profile pages get a fresh controller of their own each time.
class CampaignBinding {
public:
    static void registerForShell();
    static void dependencies();

    // The compact detail and setup routes: a controller of their own under
    // `compactTag`, made from the route's arguments, closed with the route,
    // so a desktop page's controller is never taken over.
    static QString compactTag();
    static void compactDetailDependencies();
    static void compactSetupDependencies();
};
