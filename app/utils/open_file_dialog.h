#pragma once

// The platform's open dialog for one existing file.

#include <QString>

#include <QCoroTask>

// The chosen path, empty when cancelled. The dialog opens without a nested
// event loop, so the page that asked may close while it is up. `folder`
// empty: the working folder; `filter` as QFileDialog takes it
// ("Documents (*.pdf *.txt)").
QCoro::Task<QString> askOpenPath(QString title, QString folder, QString filter);
