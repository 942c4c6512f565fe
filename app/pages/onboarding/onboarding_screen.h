#pragma once

class QWidget;

// The page of /onboarding: three introductory pages before the sign-in.
QWidget* createOnboardingScreen();
