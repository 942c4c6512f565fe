/*
 * Builds a filter form whose rows are given pointers to the controller's own filter fields, so
 * there is no separate copy of the form to carry over before a fetch. The two callbacks given to
 * the body do the loading: the first clears the filters and fetches, the second fetches with them
 * as they are.
 */
#include "pages/campaigns/campaign_filter_drawer.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/campaigns/campaign_controller.h"
#include "core/service_locator.h"
#include "pages/campaigns/compact/campaign_compact_format.h"

#include <QPointer>

FilterDrawerBody* createCampaignFilterBody()
{
    auto* ctrl = core::find<CampaignController>();
    QPointer<CampaignController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c,
        [](CampaignController& k) {
            k.clearCampaignFilter();
            QCoro::connect(k.fetchCampaigns(), &k, [] {});
        },
        [](CampaignController& k) { QCoro::connect(k.fetchCampaigns(), &k, [] {}); });
    // The rows below take addresses of the controller's fields, so without one the body goes out
    // with no rows.
    if (!ctrl)
        return body;
    auto same = [](const QString& s) { return s; };
    // The server's codes ("BULK_EMAIL") read as words ("Bulk Email"); the
    // search looks at the words shown.
    auto typeLabel = [](const QString& s) { return campaign_compact::formatCampaignType(s); };
    auto statusLabel = [](const QString& s) { return campaign_compact::formatStatus(s); };
    auto optionsOf = [c](bool types) {
        return [c, types](int page, QString search) -> QCoro::Task<QList<QString>> {
            // The picker asks for options long after this function has returned, when the
            // controller may be gone; the list is then empty.
            if (!c)
                co_return QList<QString>();
            // The codes themselves are searched too, so "bulk email" and "BULK_" both find
            // BULK_EMAIL.
            co_return campaign_filter::staticOptions(types ? c->typeOptions : c->statusOptions, page, search,
                types ? &campaign_compact::formatCampaignType : &campaign_compact::formatStatus);
        };
    };
    body->addRow(new FilterTextRow(QStringLiteral("Campaign Name"), &ctrl->filterNameController));
    body->addRow(
        new FilterDateTimeRangeRow(QStringLiteral("Closed Date"), &ctrl->filterStartDate, &ctrl->filterEndDate));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Type"), &ctrl->selectedTypes, typeLabel, optionsOf(true), same));
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Status"), &ctrl->selectedStatuses, statusLabel, optionsOf(false), same));
    body->addRow(new FilterTextRow(QStringLiteral("Business"), &ctrl->filterBusinessController));
    body->addRow(new FilterTextRow(QStringLiteral("Partner"), &ctrl->filterPartnerController));
    return body;
}

QCoro::Task<> showCampaignFilterDrawerDesktop(QWidget* context)
{
    co_await showFilterDrawer(context, createCampaignFilterBody());
}
