#pragma once

// Exports contacts as the Excel workbook the server builds (fetched through
// ContactExportService), with the list's section, search and filters, and
// saves it where the user chooses. Every step is reported in a toast;
// nothing throws.
//
// The suggested file name is the prefix, "_", the local time as
// yyyyMMdd_HHmmss and ".xlsx". A confirmed path is written (and replaced)
// atomically; only an answer that is a workbook is saved.

#include "utils/export_file.h"

#include <QCoroTask>
#include <QString>

#include <functional>

class QDateTime;

class ContactExportHelper {
public:
    // The exports' one save dialog (utils/export_file.h).
    using SaveDialog = export_file::SaveDialog;
    // Replaces the save dialog (tests choose the path); returns the previous one.
    static SaveDialog setSaveDialog(SaveDialog dialog);

    // `filterQuery` is the filter controller's suffix, `searchQuery` is empty
    // or "&search=" with the encoded text; `section` is "all" or "my".
    static QCoro::Task<> exportAllData(QString filterQuery, QString searchQuery, QString section, qint64 total);
    // The rows of page `page` of `pageSize` (of `total` in all): the server
    // is told the page and how many rows it holds.
    static QCoro::Task<> exportPageWise(
        QString filterQuery, QString searchQuery, QString section, qint64 total, int page, int pageSize);

    static QString suggestedFileName(const QString& prefix, const QDateTime& at);

    // The save step of every server-built workbook: the dialog (or the
    // tests' hook) titled `title`, then the file replaced whole through
    // QSaveFile. Cancelling says nothing; a failure toasts `failureText`.
    static QCoro::Task<> saveWorkbook(QByteArray bytes, QString suggestedName, QString title, QString failureText);

private:
    static QCoro::Task<> downloadAndDeliver(QString prefix, bool pageWise, QString filterQuery, QString searchQuery,
        QString section, qint64 total, int page = 0, int pageSize = 0);
    static QCoro::Task<> deliverFile(QByteArray bytes, QString suggestedName);
};
