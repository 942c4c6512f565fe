#pragma once

class QWidget;

// The page of /home: makes sure every controller of the home area exists,
// then shows the desktop shell.
QWidget* createHomeScreen();
