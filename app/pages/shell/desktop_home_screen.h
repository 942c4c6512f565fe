#pragma once

class QWidget;

// The desktop shell: the sidebar (220 px) beside a column of the top bar
// (56 px) and the content area, which shows the home tabs or the page on top
// of the shell's page stack. Registers the page-stack controller when none is.
QWidget* createDesktopHomeScreen(QWidget* parent = nullptr);

// Draws and loads ahead what the shell's first paint (sidebar and top bar)
// would draw into the shared caches and load itself, building no widget:
// the route's preparation (core::RouteDefinition::prepare), run during the
// splash's wait so the shell's own first step is shorter.
void prepareDesktopHomeScreen();
