#include "pages/campaigns/campaigns_screen_desktop.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "controller/campaigns/campaign_controller.h"
#include "core/service_locator.h"
#include "pages/campaigns/campaign_filter_drawer.h"
#include "pages/campaigns/campaign_table_model.h"
#include "pages/campaigns/campaigns_table.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shell/desktop_page_registry.h"

#include <QPointer>

struct CampaignsScreenDesktop::Private {
    CampaignTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    QWidget* add = nullptr;
};

CampaignsScreenDesktop::CampaignsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("campaignsScreenDesktop"), QStringLiteral("Manage Campaigns"),
                          QStringLiteral("Browse, search, and manage campaigns"), QStringLiteral("campaignsCard"),
                          QStringLiteral("campaignsBody") },
        parent)
    , d(std::make_unique<Private>())
{
    core::ServiceLocator::instance().lazyPut<CampaignController>();
    QPointer<CampaignController> c(core::find<CampaignController>());

    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add Campaign"),
        [] { contact_links::openPage(QStringLiteral("AddCampaignScreenDesktop"), QStringLiteral("Add Campaign")); },
        40);
    add->setObjectName(QStringLiteral("addCampaignButton"));
    d->add = add;
    addHeaderAction(add);

    d->model = new CampaignTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("campaignsTableShell"), CampaignTableModel::kFrozenColumns, CampaignTableModel::kFrozenWidth,
            CampaignTableModel::kScrollWidth, CampaignTableModel::kRowHeight, CampaignTableModel::Name });
    campaigns_table::dress(d->table, [this](int row) { deleteRow(d->model->campaignAt(row).id); });

    QPointer<CampaignsScreenDesktop> guard(this);
    Tab tab = held_rows::tab(d->table, d->model,
        { QStringLiteral("All Campaigns"), QStringLiteral("No campaigns yet"),
            QStringLiteral("No campaigns on this page"), QStringLiteral("campaign"), QStringLiteral("campaigns"),
            QStringLiteral("campaign") },
        QStringLiteral("Search by name, email, phone, designation"), [guard] {
            if (guard)
                QCoro::connect(showCampaignFilterDrawerDesktop(guard), guard.data(), [] {});
        });
    tab.openRow = [this](int row) {
        const Campaign& campaign = d->model->campaignAt(row);
        const QString title = campaign.campaignName.isEmpty() ? QStringLiteral("Campaign") : campaign.campaignName;
        contact_links::pushPage(desktoppages::freshPage(QStringLiteral("CampaignProfileScreenDesktop"),
                                    QString::number(campaign.id), title),
            title);
    };
    if (c) {
        tab.list = &c->campaigns;
        // The rows held, sorted here; the model knows where its page starts.
        tab.fill
            = held_rows::sortedPages(d->model, c, [](CampaignController& k) { return k.campaigns.state.rows.peek(); });
        held_rows::bindSearch(tab, c);
        tab.chips = &c->appliedFilters;
        tab.chipsName = QStringLiteral("campaignFilterChips");
        tab.removeChip = [c](const QString& key, const QVariant& value) {
            if (!c)
                return;
            c->removeAppliedFilter(key, value);
            QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
        };
        tab.clearChips = [c] {
            if (!c)
                return;
            c->clearCampaignFilter();
            QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
        };
        tab.deleteRows = [c](QList<qint64> ids) -> QCoro::Task<> {
            if (c)
                co_await c->deleteRows(std::move(ids));
        };
    }
    addTab(std::move(tab));
    start();
}

CampaignsScreenDesktop::~CampaignsScreenDesktop() = default;

DtFrozenTableShell* CampaignsScreenDesktop::table() const
{
    return d->table;
}
CampaignTableModel* CampaignsScreenDesktop::model() const
{
    return d->model;
}
QWidget* CampaignsScreenDesktop::addButton() const
{
    return d->add;
}

QWidget* createCampaignsScreenDesktop(QWidget* parent)
{
    return new CampaignsScreenDesktop(parent);
}
