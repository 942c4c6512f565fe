/*
 * Downloads an Excel workbook of leads and hands it to the contact export's save step. Both public
 * exports run through downloadAndDeliver and differ only in file prefix, page and the pageWise
 * flag. Search, filter and row count are read from the registered LeadsController when the export
 * runs.
 */
#include "controller/lead_export_helper.h"

#include "controller/contact_export_helper.h"
#include "controller/leads_controller.h"
#include "core/service_locator.h"
#include "service/api_path.h"
#include "service/contact_export_service.h"
#include "utils/app_clock.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDateTime>

// Without a registered LeadsController both texts stay empty, so the address carries no search or
// filter.
QString LeadExportHelper::exportUrl(int page, bool pageWise)
{
    QString search;
    QString filter;
    if (auto* leads = core::ServiceLocator::instance().find<LeadsController>()) {
        search = leads->all.state.searchText.peek();
        filter = leads->filterQuery.value_or(QString());
    }
    // The filter query holds no search: the getter adds the current one once.
    return ApiPath::downloadLeads(filter, page, pageWise, search);
}

QCoro::Task<> LeadExportHelper::exportXlsxPageWise(int page)
{
    co_await downloadAndDeliver(QStringLiteral("leads_page"), page, true);
}

QCoro::Task<> LeadExportHelper::exportXlsxAllData()
{
    co_await downloadAndDeliver(QStringLiteral("leads_all"), 1, false);
}

QCoro::Task<> LeadExportHelper::downloadAndDeliver(QString prefix, int page, bool pageWise)
{
    // A notice: success is told once the file is written.
    customSnackBar(QStringLiteral("Preparing Excel export\u2026"), ToastType::warning);
    // Only the export of all data is limited. A total of 10,000 still passes and 10,001 is turned
    // away before any request. Without a controller the count is 0 and the check passes. The
    // message spells the limit out, so it has to change together with kExportLimit.
    if (!pageWise) {
        const auto* leads = core::ServiceLocator::instance().find<LeadsController>();
        const qint64 count = leads ? leads->all.state.total.peek() : 0;
        if (count > kExportLimit) {
            customSnackBar(QStringLiteral("Export is limited to 10,000 records. Please apply filters to narrow down "
                                          "the results (current: %1).")
                               .arg(count),
                ToastType::warning);
            co_return;
        }
    }
    const Result<QByteArray> workbook = co_await ContactExportService::fetchWorkbook(
        exportUrl(page, pageWise), QStringLiteral("lead"), ContactExportService::Refusal::ServerReason);
    if (!workbook.ok()) {
        customSnackBar(workbook.error, ToastType::failed);
        co_return;
    }
    // The file name takes its time here, after the download, not when the export was started.
    co_await ContactExportHelper::saveWorkbook(*workbook.value,
        ContactExportHelper::suggestedFileName(prefix, app_clock::now()), QStringLiteral("Save leads Excel"),
        QStringLiteral("Could not save the Excel file."));
}
