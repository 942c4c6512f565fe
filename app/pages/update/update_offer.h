#pragma once

// The offer of a newer release, drawn by the application shell when the
// self-updater announces one: "Later", or "Get the update", which opens the
// release page in the browser.

#include <QString>

struct AppcastRelease;

// Shows the offer in the main window's overlay; nothing without one.
void offerRelease(const AppcastRelease& release, const QString& currentVersion);
