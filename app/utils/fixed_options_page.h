#pragma once

// A picker's page over a fixed list of choices.

#include <QString>
#include <QStringList>

// Page 1 holds every choice containing `search` (letter case ignored; all
// of them for no search), later pages none.
QStringList fixedOptionsPage(const QStringList& options, int page, const QString& search);
