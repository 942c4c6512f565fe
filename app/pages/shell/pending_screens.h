#pragma once

// Screens that are not in this build yet. Every route and home tab whose
// screen is still to come is built through `pendingScreen`, and the list
// below is the one place that names them; each screen that lands removes
// its line.

#include <QString>
#include <QStringList>

class QWidget;

// A plain page naming the screen to come.
QWidget* pendingScreen(const QString& screenName, const QString& title = {});

// The screens still to come, by class name.
const QStringList& pendingScreenNames();
// The bindings (or the controllers of inline bindings) that routes and the
// desktop sidebar leave out until they land, by class name.
const QStringList& pendingBindingNames();
