/*
 * Downloads the contacts as an Excel workbook and saves it where the user chooses. The two export
 * methods differ only in file prefix and page-wise flag and meet in downloadAndDeliver, which
 * checks the answer step by step and passes a plausible workbook to deliverFile. Each outcome is
 * told in a toast, except a cancelled save dialog, which ends quietly. The dialog is one
 * replaceable function shared by the whole program.
 */
#include "utils/contact_export_helper.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString platformSaveDialog(const QString& title, const QString& suggestedName, const QString& filter)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return QFileDialog::getSaveFileName(
        QApplication::activeWindow(), title, QDir(downloads).filePath(suggestedName), filter);
}

// Returned by reference, so that setSaveDialog can swap what deliverFile calls.
ContactExportHelper::SaveDialog& saveDialog()
{
    static ContactExportHelper::SaveDialog dialog = platformSaveDialog;
    return dialog;
}

// An .xlsx is a zip archive.
bool looksLikeWorkbook(const QByteArray& bytes)
{
    return bytes.startsWith(QByteArrayLiteral("PK\x03\x04"));
}

} // namespace

// Returns the dialog set before, so a caller can put it back afterwards; an empty function
// restores the platform's.
ContactExportHelper::SaveDialog ContactExportHelper::setSaveDialog(SaveDialog dialog)
{
    return std::exchange(saveDialog(), dialog ? std::move(dialog) : SaveDialog(platformSaveDialog));
}

// The time to the second keeps the names of successive exports apart: 09:05:07 ends the name in
// "_090507.xlsx".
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
    QString filterQuery, QString searchQuery, QString section, qint64 total)
{
    co_await downloadAndDeliver(QStringLiteral("contacts_page"), true, std::move(filterQuery), std::move(searchQuery),
        std::move(section), total);
}

// The texts are taken by value because the coroutine can outlive the call that started it: after a
// suspension, references to the caller's strings could dangle.
QCoro::Task<> ContactExportHelper::downloadAndDeliver(
    QString prefix, bool pageWise, QString filterQuery, QString searchQuery, QString section, qint64 total)
{
    if (total == 0) {
        customSnackBar(QStringLiteral("No contacts to export."), ToastType::warning);
        co_return;
    }
    customSnackBar(QStringLiteral("Preparing export\u2026"), ToastType::success);
    const ApiResponse r = co_await ApiService().getRequest(
        ApiPath::downloadContacts(filterQuery, pageWise, searchQuery, section, total), true);
    if (r.hasTransportError()) {
        qCDebug(lcApp).noquote() << "Contact export fetch error:" << r.transportError;
        customSnackBar(QStringLiteral("Could not download the contact export."), ToastType::failed);
        co_return;
    }
    if (r.statusCode == 200) {
        if (r.body.isEmpty()) {
            customSnackBar(QStringLiteral("Server returned an empty file."), ToastType::failed);
            co_return;
        }
        // A 200 may still carry something else, such as an error page; the first four bytes are
        // tested so that it is not saved under an .xlsx name.
        if (!looksLikeWorkbook(r.body)) {
            qCDebug(lcApp) << "Contact export: the answer is not a workbook," << r.header("Content-Type");
            customSnackBar(QStringLiteral("Server returned an invalid file."), ToastType::failed);
            co_return;
        }
        deliverFile(r.body, suggestedFileName(prefix, QDateTime::currentDateTime()));
        co_return;
    }
    qCDebug(lcApp).noquote() << "Contact export HTTP" << r.statusCode << ":" << applog::loggedBody(r.body);
    QString message = QStringLiteral("Export failed (%1).").arg(r.statusCode);
    // Only a 400 is searched for the server's own reason: a string under "error" is shown as it
    // is, another value as JSON text. No JSON object, no such key or a null keeps "Export failed
    // (400).".
    if (r.statusCode == 400) {
        if (const auto body = json::parseObject(r.body)) {
            const json::Value* error = json::Reader(*body).get("error");
            if (error && !error->is_null())
                message = error->is_string() ? json::toQString(error->get_string())
                                             : QString::fromUtf8(json::serialize(*error));
        }
    }
    customSnackBar(message, ToastType::failed);
}

void ContactExportHelper::deliverFile(const QByteArray& bytes, const QString& suggestedName)
{
    const QString path
        = saveDialog()(QStringLiteral("Save contacts Excel"), suggestedName, QStringLiteral("Excel workbook (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The dialog confirmed the path, an existing file included: it is replaced whole or not at all.
    QSaveFile file(path);
    // The order matters: a short write stops before commit, and a QSaveFile destroyed uncommitted
    // leaves an existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCDebug(lcApp).noquote() << "Contact export save error:" << file.errorString();
        customSnackBar(QStringLiteral("Could not save the file."), ToastType::failed);
        return;
    }
    customSnackBar(QStringLiteral("Saved ") + QFileInfo(path).fileName(), ToastType::success);
}
