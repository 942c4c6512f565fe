/*
 * Writes export bytes to the Downloads folder after a question, or to a path chosen in the save
 * dialog. deliver tries the folder first and turns to saveThroughDialog when there is no folder or
 * the write fails. A failed write in the dialog path ends the flow with a toast and no further
 * attempt.
 */
#include "pages/shared/lists/downloads_export_flow.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "utils/export_file.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace downloads_export {

namespace {

QCoro::Task<> saveThroughDialog(QByteArray bytes, QString name, Texts texts, QPointer<QWidget> context)
{
    const export_file::SaveDialog dialog = export_file::saveDialog();
    const QString path = co_await dialog(texts.dialogTitle, name, texts.filter);
    // An empty path means no file was chosen, so the flow ends without a toast.
    if (path.isEmpty())
        co_return;
    QString error;
    // The path the dialog confirmed is written whole, over a file that is there.
    if (!export_file::writeFile(path, bytes, &error)) {
        qCDebug(lcApp).noquote() << texts.logName + QStringLiteral(" fallback save error: ") << error;
        if (context)
            customSnackBar(texts.failure, ToastType::failed);
        co_return;
    }
    // The file is already written at this point; only the toast depends on the widget.
    if (context)
        customSnackBar(texts.savedThroughDialog, ToastType::success);
}

} // namespace

// Bytes, name and texts are taken by value because they are read after the waits, when the
// caller's own may be gone.
QCoro::Task<> deliver(QByteArray bytes, QString name, Texts texts, QWidget* contextWidget)
{
    QPointer<QWidget> context(contextWidget);
    const std::optional<QString> folder = export_file::downloadsDirectory();
    if (!folder) {
        co_await saveThroughDialog(bytes, name, texts, context);
        co_return;
    }
    const QString path = export_file::joinPath(*folder, name);
    DtConfirmDialog::Options question;
    question.title = texts.askTitle;
    // Every question names the whole path the file is written to, on the phone too.
    question.message = texts.askMessage + QStringLiteral("\n\n") + path;
    question.confirmLabel = QStringLiteral("Download");
    question.confirmColor = tokens::kBrandBlue;
    const bool yes = co_await DtConfirmDialog::ask(question);
    if (!yes || !context)
        co_return;
    QString error;
    if (!export_file::writeFile(path, bytes, &error)) {
        qCDebug(lcApp).noquote() << texts.logName + QStringLiteral(" write error: ") << error;
        // The dialog gets the same bytes and name, so the user can pick another place without
        // exporting again.
        if (context)
            co_await saveThroughDialog(bytes, name, texts, context);
        co_return;
    }
    if (context)
        customSnackBar(texts.savedToDownloads, ToastType::success);
}

} // namespace downloads_export
