#pragma once

// The binding of "/email-stat" and "/email-settings": registers the agent's
// EmailMainController and OutreachSettingsController at once, in this
// order, so both start loading whichever route opened. A controller already
// registered (the settings menu opened from the agent screen) is reused and
// not claimed, so each closes with the route that registered it.
class EmailMainBinding {
public:
    static void dependencies();
};
