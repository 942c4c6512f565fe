/*
 * Turns a contact export request into a saved workbook on disk. Both public exports share one
 * coroutine, which stops at zero rows, awaits the download and passes the bytes to the save step.
 * That step awaits a dialog for the path and then writes the file. The dialog is a replaceable
 * function shared through `export_file::saveDialog()`, so a save uses whichever one is installed
 * when it starts.
 */
#include "controller/contact_export_helper.h"

#include "service/contact_export_service.h"
#include "utils/app_clock.h"
#include "utils/file_dialog.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

// `std::exchange` writes through the reference that `export_file::saveDialog()` gives and returns
// the former dialog, so a caller can put it back later. An empty function selects `askSavePath`.
ContactExportHelper::SaveDialog ContactExportHelper::setSaveDialog(SaveDialog dialog)
{
    return std::exchange(export_file::saveDialog(), dialog ? std::move(dialog) : SaveDialog(askSavePath));
}

QString ContactExportHelper::suggestedFileName(const QString& prefix, const QDateTime& at)
{
    return prefix + u'_' + at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx");
}

QCoro::Task<> ContactExportHelper::exportAllData(
    QString filterQuery, QString searchQuery, QString section, qint64 total)
{
    co_await downloadAndDeliver(QStringLiteral("contacts_all"), false, std::move(filterQuery), std::move(searchQuery),
        std::move(section), total);
}

QCoro::Task<> ContactExportHelper::exportPageWise(
    QString filterQuery, QString searchQuery, QString section, qint64 total, int page, int pageSize)
{
    // The rows the page holds: a full page, fewer on the last, none past it.
    page = std::max(1, page);
    pageSize = std::max(1, pageSize);
    // Widened to qint64 before multiplying so a high page number can't overflow int. With total 45
    // and pageSize 20, page 3 gives 40 here and 5 rows below; page 4 gives 60, and the clamp turns
    // -15 into 0, which ends in the no-contacts toast.
    const qint64 before = qint64(page - 1) * pageSize;
    const qint64 onPage = std::clamp<qint64>(total - before, 0, pageSize);
    co_await downloadAndDeliver(QStringLiteral("contacts_page"), true, std::move(filterQuery), std::move(searchQuery),
        std::move(section), onPage, page, pageSize);
}

QCoro::Task<> ContactExportHelper::downloadAndDeliver(QString prefix, bool pageWise, QString filterQuery,
    QString searchQuery, QString section, qint64 total, int page, int pageSize)
{
    if (total == 0) {
        customSnackBar(QStringLiteral("No contacts to export."), ToastType::warning);
        co_return;
    }
    // A notice: success is told once the file is written.
    customSnackBar(QStringLiteral("Preparing export\u2026"), ToastType::warning);
    const Result<QByteArray> workbook = co_await ContactExportService().downloadWorkbook(
        filterQuery, pageWise, searchQuery, section, total, page, pageSize);
    if (!workbook.ok()) {
        customSnackBar(workbook.error, ToastType::failed);
        co_return;
    }
    co_await deliverFile(*workbook.value, suggestedFileName(prefix, app_clock::now()));
}

QCoro::Task<> ContactExportHelper::deliverFile(QByteArray bytes, QString suggestedName)
{
    co_await saveWorkbook(std::move(bytes), std::move(suggestedName), QStringLiteral("Save contacts Excel"),
        QStringLiteral("Could not save the file."));
}

QCoro::Task<> ContactExportHelper::saveWorkbook(
    QByteArray bytes, QString suggestedName, QString title, QString failureText)
{
    // A copy, so the callable outlives the await even if `setSaveDialog` replaces the shared one
    // while the user is choosing.
    const export_file::SaveDialog dialog = export_file::saveDialog();
    const QString path = co_await dialog(title, suggestedName, QStringLiteral("Excel workbook (*.xlsx)"));
    if (path.isEmpty())
        co_return;
    // The dialog confirmed the path, an existing file included: it is replaced whole or not at all.
    QSaveFile file(path);
    // The order matters: commit runs only after a full write, and without it QSaveFile drops its
    // temporary data and leaves an existing file alone.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCDebug(lcApp).noquote() << title + QStringLiteral(": save error:") << file.errorString();
        customSnackBar(failureText, ToastType::failed);
        co_return;
    }
    customSnackBar(QStringLiteral("Saved ") + QFileInfo(path).fileName(), ToastType::success);
}
