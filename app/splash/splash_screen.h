#pragma once

class QWidget;

// The first route: restores the stored session, then leaves for the next page.
QWidget* createSplashScreen();
