#pragma once

class QWidget;

// The page of /login: sign-in by password or by a one-time code.
QWidget* createLoginScreen();
