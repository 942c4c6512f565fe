#include "controller/contact_export_helper.h"

#include "service/contact_export_service.h"
#include "utils/log.h"
#include "utils/save_file_dialog.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

namespace {

ContactExportHelper::SaveDialog& saveDialog()
{
    static ContactExportHelper::SaveDialog dialog = askSavePath;
    return dialog;
}

} // namespace

ContactExportHelper::SaveDialog ContactExportHelper::setSaveDialog(SaveDialog dialog)
{
    return std::exchange(saveDialog(), dialog ? std::move(dialog) : SaveDialog(askSavePath));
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
    QString filterQuery, QString searchQuery, QString section, qint64 total)
{
    co_await downloadAndDeliver(QStringLiteral("contacts_page"), true, std::move(filterQuery), std::move(searchQuery),
        std::move(section), total);
}

QCoro::Task<> ContactExportHelper::downloadAndDeliver(
    QString prefix, bool pageWise, QString filterQuery, QString searchQuery, QString section, qint64 total)
{
    if (total == 0) {
        customSnackBar(QStringLiteral("No contacts to export."), ToastType::warning);
        co_return;
    }
    customSnackBar(QStringLiteral("Preparing export\u2026"), ToastType::success);
    const Result<QByteArray> workbook
        = co_await ContactExportService().downloadWorkbook(filterQuery, pageWise, searchQuery, section, total);
    if (!workbook.ok()) {
        customSnackBar(workbook.error, ToastType::failed);
        co_return;
    }
    deliverFile(*workbook.value, suggestedFileName(prefix, QDateTime::currentDateTime()));
}

void ContactExportHelper::deliverFile(const QByteArray& bytes, const QString& suggestedName)
{
    saveWorkbook(
        bytes, suggestedName, QStringLiteral("Save contacts Excel"), QStringLiteral("Could not save the file."));
}

void ContactExportHelper::saveWorkbook(
    const QByteArray& bytes, const QString& suggestedName, const QString& title, const QString& failureText)
{
    const QString path = saveDialog()(title, suggestedName, QStringLiteral("Excel workbook (*.xlsx)"));
    if (path.isEmpty())
        return;
    // The dialog confirmed the path, an existing file included: it is replaced whole or not at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCDebug(lcApp).noquote() << title + QStringLiteral(": save error:") << file.errorString();
        customSnackBar(failureText, ToastType::failed);
        return;
    }
    customSnackBar(QStringLiteral("Saved ") + QFileInfo(path).fileName(), ToastType::success);
}
