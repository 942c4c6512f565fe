#pragma once

// Saving an export the user asked for: the question with the full target
// path in the Downloads folder ("Download" saves, anything else saves and
// says nothing), the whole-file write and a toast naming the file. Without
// a Downloads folder, or when the file system refuses the write, the
// platform's save dialog takes over; the path it confirms is written (an
// existing file replaced), or the failure is told. Every step after a wait
// checks that `context` is still shown.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class QWidget;

namespace downloads_export {

struct Texts {
    QString askTitle; // "Download CSV"
    QString askMessage; // "Save … to your Downloads folder?" (the path follows)
    QString dialogTitle; // the save dialog's title
    QString filter; // "CSV file (*.csv)"
    QString savedToDownloads; // the toast after a save into Downloads
    QString savedThroughDialog; // the toast after a save through the dialog
    QString failure; // "Could not save the file."
    QString logName; // "Unsubscribe CSV": the debug lines' lead
};

QCoro::Task<> deliver(QByteArray bytes, QString fileName, Texts texts, QWidget* context);

} // namespace downloads_export
