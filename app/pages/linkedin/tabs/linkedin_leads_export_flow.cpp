#include "pages/linkedin/tabs/linkedin_leads_export_flow.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "utils/linkedin_leads_export_helper.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace linkedin_leads_export {

namespace {

QCoro::Task<> saveThroughDialog(QByteArray bytes, QString name, int count, QPointer<QWidget> context)
{
    const QString path
        = saveDialog()(QStringLiteral("Save LinkedIn leads CSV"), name, QStringLiteral("CSV file (*.csv)"));
    if (path.isEmpty())
        co_return;
    QString error;
    // The chosen path is written whole, over a file that is there.
    if (!writeFile(path, bytes, &error)) {
        qCDebug(lcApp).noquote() << "LinkedIn leads CSV fallback save error: " << error;
        if (context)
            customSnackBar(QStringLiteral("Could not save the CSV file."), ToastType::failed);
        co_return;
    }
    if (context)
        customSnackBar(QStringLiteral("Exported %1 %2.").arg(count).arg(leadsWord(count)), ToastType::success);
}

} // namespace

QCoro::Task<> exportLeads(QList<LinkedinLeadModel> leads, QWidget* contextWidget)
{
    QPointer<QWidget> context(contextWidget);
    if (leads.isEmpty()) {
        customSnackBar(QStringLiteral("No leads to export."), ToastType::warning);
        co_return;
    }
    const int count = int(leads.size());
    const QByteArray bytes = buildCsv(leads);
    const QString name = fileName();
    const std::optional<QString> folder = downloadsDirectory();
    if (!folder) {
        co_await saveThroughDialog(bytes, name, count, context);
        co_return;
    }
    const QString path = joinPath(*folder, name);
    DtConfirmDialog::Options question;
    question.title = QStringLiteral("Download CSV");
    question.message
        = QStringLiteral("Save %1 selected %2 to your Downloads folder?\n\n%3").arg(count).arg(leadsWord(count), path);
    question.confirmLabel = QStringLiteral("Download");
    question.confirmColor = tokens::kBrandBlue;
    const bool yes = co_await DtConfirmDialog::ask(question);
    if (!yes || !context)
        co_return;
    QString error;
    if (!writeFile(path, bytes, &error)) {
        qCDebug(lcApp).noquote() << "LinkedIn leads CSV write error: " << error;
        if (context)
            co_await saveThroughDialog(bytes, name, count, context);
        co_return;
    }
    if (context)
        customSnackBar(QStringLiteral("Saved to Downloads/%1 (%2 %3)").arg(name).arg(count).arg(leadsWord(count)),
            ToastType::success);
}

} // namespace linkedin_leads_export
