/*
 * Shows the dialog, suspends until it reports finished, then reads the choice.
 */
#include "utils/open_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <QCoroSignal>

QCoro::Task<QString> askOpenPath(QString title, QString folder, QString filter)
{
    // The dialog deletes itself on close and also dies with its parent window; the guarded pointer
    // then turns null, which the result check relies on.
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title, folder, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    co_return dialog&& result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
        ? dialog->selectedFiles().first()
        : QString();
}
