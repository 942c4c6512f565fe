#pragma once

#include <chrono>

class QWidget;

// The page of /splash. It restores the stored session, checks the access
// token (refreshing an expired one), prepares the controllers the home area
// needs, waits, and then leaves for /onboarding, /home or /login.
QWidget* createSplashScreen();

namespace splash {
// The wait after the session check (3 s); tests shorten it.
void setWait(std::chrono::milliseconds wait);
std::chrono::milliseconds wait();
// Registers AccessController, DashboardController and
// WhatsAppTemplateController for the whole run, and starts the templates load.
void prepareHomeData();
} // namespace splash
