#pragma once

// The platform's save dialog, opened in the Downloads folder.

#include <QString>

// The chosen path, empty when cancelled. `filter` as QFileDialog takes it
// ("Excel workbook (*.xlsx)").
QString askSavePath(const QString& title, const QString& suggestedName, const QString& filter);
