#pragma once

#include <chrono>

class QMainWindow;
class QWidget;

// The page of /splash. It restores the stored session, checks the access
// token (refreshing an expired one), prepares the controllers the home area
// needs, waits, and then leaves for /onboarding, /home or /login. It is the
// splash kept from the window (splash::keepShown) when there is one.
QWidget* createSplashScreen();

namespace splash {
// The wait after the session check (3 s); tests shorten it.
void setWait(std::chrono::milliseconds wait);
std::chrono::milliseconds wait();
// Registers AccessController, DashboardController and
// WhatsAppTemplateController for the whole run, and starts the templates load.
void prepareHomeData();
// The program paints its splash before App is loaded, as the window's
// central widget: taken out of the window here, it becomes the first
// page (createSplashScreen), its clocks running on, nothing shown again.
// Nothing is kept when the window shows something else.
void keepShown(QMainWindow* window);
// A kept splash no page took is deleted.
void dropKept();
} // namespace splash
