/*
 * Turns a list of leads into CSV text and hands it, with the wording for each outcome, to the
 * shared Downloads export.
 */
#include "pages/linkedin/tabs/linkedin_leads_export_flow.h"

#include "pages/shared/lists/downloads_export_flow.h"
#include "controller/linkedin/linkedin_leads_export_helper.h"
#include "utils/toast.h"

#include <QWidget>

namespace linkedin_leads_export {

// The list is taken by value so that the coroutine owns its copy while it is suspended; a
// reference could dangle once the caller has returned.
QCoro::Task<> exportLeads(QList<LinkedinLeadModel> leads, QWidget* context)
{
    if (leads.isEmpty()) {
        customSnackBar(QStringLiteral("No leads to export."), ToastType::warning);
        co_return;
    }
    const int count = int(leads.size());
    // Asked once, so that the toast text and the delivered file carry the same name.
    const QString name = fileName();
    downloads_export::Texts texts;
    texts.askTitle = QStringLiteral("Download CSV");
    texts.askMessage = QStringLiteral("Save %1 selected %2 to your Downloads folder?").arg(count).arg(leadsWord(count));
    texts.dialogTitle = QStringLiteral("Save LinkedIn leads CSV");
    texts.filter = QStringLiteral("CSV file (*.csv)");
    texts.savedToDownloads = QStringLiteral("Saved to Downloads/%1 (%2 %3)").arg(name).arg(count).arg(leadsWord(count));
    texts.savedThroughDialog = QStringLiteral("Exported %1 %2.").arg(count).arg(leadsWord(count));
    texts.failure = QStringLiteral("Could not save the CSV file.");
    texts.logName = QStringLiteral("LinkedIn leads CSV");
    co_await downloads_export::deliver(buildCsv(leads), name, std::move(texts), context);
}

} // namespace linkedin_leads_export
