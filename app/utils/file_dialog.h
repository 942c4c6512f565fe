#pragma once

// The platform's file dialogs: one routine for open and save, opened without
// a nested event loop, so the page that asked may close while one is up.
// The choice is read while the dialog still exists (the dialog is deleted
// only after), and an answer always comes: the chosen path, or an empty one
// when the dialog was cancelled, closed or destroyed with its window.

#include <QString>

#include <QCoroTask>

namespace file_dialog {

enum class Mode { Open, Save };

struct Request {
    Mode mode = Mode::Open;
    QString title;
    // Open: the folder to start in (empty: the working folder). Save: the
    // suggested path (folder and name).
    QString start;
    // As QFileDialog takes it ("Documents (*.pdf *.txt)").
    QString filter;
};

QCoro::Task<QString> ask(Request request);

} // namespace file_dialog

// One existing file to open; empty when cancelled.
QCoro::Task<QString> askOpenPath(QString title, QString folder, QString filter);
// Where to save, in the Downloads folder under `suggestedName`; empty when
// cancelled. An existing file is confirmed by the dialog before it is chosen.
QCoro::Task<QString> askSavePath(QString title, QString suggestedName, QString filter);
