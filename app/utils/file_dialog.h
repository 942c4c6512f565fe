#pragma once

// The platform's file dialogs: one routine for open and save, opened without
// a nested event loop, so the page that asked may close while one is up.
// The choice is read while the dialog still exists (the dialog is deleted
// only after), and an answer always comes: the chosen path, or an empty one
// when the dialog was cancelled, closed or destroyed with its window.

#include <QString>

#include <QCoroTask>

#include <functional>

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

// Asks whether the existing file at `path` may be replaced; true to replace.
using OverwriteQuestion = std::function<QCoro::Task<bool>(QString path)>;
// Where one is set (the program sets the kit's confirmation dialog), a save
// dialog answered with an existing file asks it instead of showing a
// question of its own, and opens again at that file when the answer is no.
// Without one the dialog asks as the platform does. Returns the previous one.
OverwriteQuestion setOverwriteQuestion(OverwriteQuestion question);

} // namespace file_dialog

// One existing file to open; empty when cancelled.
QCoro::Task<QString> askOpenPath(QString title, QString folder, QString filter);
// Where to save, in the Downloads folder under `suggestedName`; empty when
// cancelled. An existing file is confirmed before it is chosen.
QCoro::Task<QString> askSavePath(QString title, QString suggestedName, QString filter);
