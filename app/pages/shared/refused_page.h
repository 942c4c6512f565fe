#pragma once

// The desktop page shown in place of one the user's role may not open: the
// reason, centred in grey, on a widget named `name`.

#include <QString>

class QWidget;

QWidget* refusedPage(const QString& name, const QString& reason);
