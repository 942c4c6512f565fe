/*
 * Asks for a save path in a dialog over the active window, with the suggested name already joined
 * to the Downloads folder.
 */
#include "utils/save_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

QString askSavePath(const QString& title, const QString& suggestedName, const QString& filter)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileDialog::getSaveFileName(
        QApplication::activeWindow(), title, QDir(downloads).filePath(suggestedName), filter);
}
