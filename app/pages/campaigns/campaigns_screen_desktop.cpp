#include "pages/campaigns/campaigns_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "controller/campaigns/campaign_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/campaigns/campaign_filter_drawer.h"
#include "pages/campaigns/campaigns_table.h"
#include "pages/shared/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum CampaignsBodyPage { CampaignsLoading, CampaignsEmpty, CampaignsEmptyPage, CampaignsTablePage };

} // namespace

struct CampaignsScreenDesktop::Private {
    CampaignsScreenDesktop* q = nullptr;
    CampaignController* ctrl = nullptr;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    bool loading = false;
    DtSortState sort;

    QWidget* add = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    CampaignsTable* table = nullptr;
    DtTableFooter* footer = nullptr;

    QList<Campaign> pageRows(int* firstIndex = nullptr) const
    {
        const QList<Campaign> sorted = CampaignTableModel::sorted(ctrl->campaigns.peek(), sort.key, sort.ascending);
        if (firstIndex)
            *firstIndex = (page - 1) * pageSize;
        return CampaignTableModel::pageSlice(sorted, page, pageSize);
    }

    void updateBody()
    {
        if (ctrl->isLoading.peek() && ctrl->campaigns.peek().isEmpty()) {
            scaffold->showLoading(pageSize);
            return;
        }
        if (ctrl->campaigns.peek().isEmpty()) {
            body->setCurrentIndex(CampaignsEmpty);
            return;
        }
        int first = 0;
        const QList<Campaign> rows = pageRows(&first);
        table->model()->setRows(rows, first);
        table->model()->setSelection(ctrl->selectedCampaignIds.peek());
        table->setSortState(sort.key, sort.ascending);
        body->setCurrentIndex(rows.isEmpty() ? CampaignsEmptyPage : CampaignsTablePage);
    }

    void updateSelection()
    {
        const int n = int(ctrl->selectedCampaignIds.peek().size());
        selection->setCount(n);
        selection->setVisible(n > 0);
        table->model()->setSelection(ctrl->selectedCampaignIds.peek());
    }

    void updateFooter()
    {
        footer->setTotal(ctrl->totalCount.peek());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
    }

    void backToFirstPage()
    {
        page = 1;
        updateFooter();
        updateBody();
    }

    QCoro::Task<> ensureLoadedForPage(int p)
    {
        QPointer<CampaignController> c(ctrl);
        while (c && c->campaigns.peek().size() < qsizetype(p) * pageSize) {
            if (!c->hasMore.peek() || c->isLoadingMore.peek())
                break;
            const qsizetype before = c->campaigns.peek().size();
            co_await c->fetchCampaigns(true);
            if (!c || c->campaigns.peek().size() == before)
                break;
        }
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Campaigns"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage campaigns"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles, 1);
        auto* button = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add Campaign"),
            [] { contact_links::openPage(QStringLiteral("AddCampaignScreenDesktop"), QStringLiteral("Add Campaign")); },
            40, header);
        button->setObjectName(QStringLiteral("addCampaignButton"));
        add = button;
        row->addWidget(button);
        return header;
    }

    void build()
    {
        q->setObjectName(QStringLiteral("campaignsScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(24, 20, 24, 28);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);
        auto* card = new DtPageCard(q);
        outer->addWidget(card, 1);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);

        QPointer<CampaignsScreenDesktop> guard(q);
        QPointer<CampaignController> c(ctrl);
        toolbar = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                          QStringLiteral("Search by name, email, phone, designation"),
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(
                                                      showCampaignFilterDrawerDesktop(guard), guard.data(), [] {});
                                          },
                                          [this, c] {
                                              backToFirstPage();
                                              if (c)
                                                  QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
                                          } },
            card);
        col->addWidget(toolbar);
        chips = new DtAppliedFiltersBar(
            &ctrl->appliedFilters,
            [c](const QString& key, const QVariant& value) {
                if (!c)
                    return;
                c->removeAppliedFilter(key, value);
                QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
            },
            [c] {
                if (!c)
                    return;
                c->clearCampaignFilter();
                QCoro::connect(c->fetchCampaigns(), c.data(), [] {});
            },
            QMargins(16, 10, 16, 10), card);
        col->addWidget(chips);
        selection = new DtSelectionBar(
            0,
            [c] {
                if (c)
                    c->clearSelection();
            },
            [guard] {
                if (guard)
                    QCoro::connect(guard->deleteSelected(), guard.data(), [] {});
            },
            card);
        selection->floatOver(toolbar);
        selection->hide();

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, pageSize, page,
                [guard](int size) {
                    if (guard)
                        QCoro::connect(guard->changePageSize(size), guard.data(), [] {});
                },
                [guard](int p) {
                    if (guard)
                        QCoro::connect(guard->goToPage(p), guard.data(), [] {});
                },
                20 },
            card);
        body = scaffold->stack();
        footer = scaffold->footer();
        scaffold->addNotice(QStringLiteral("No campaigns yet"), QStringLiteral("campaign"));
        scaffold->addNotice(QStringLiteral("No campaigns on this page"));
        table = new CampaignsTable(body);
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);

        table->model()->onToggle = [c](qint64 id) {
            if (c)
                c->toggleCampaignSelection(id);
        };
        QObject::connect(table, &CampaignsTable::profileRequested, q, [this](int row) {
            const Campaign& campaign = table->model()->campaignAt(row);
            const QString title = campaign.campaignName.isEmpty() ? QStringLiteral("Campaign") : campaign.campaignName;
            contact_links::pushPage(desktoppages::freshPage(QStringLiteral("CampaignProfileScreenDesktop"),
                                        QString::number(campaign.id), title),
                title);
        });
        QObject::connect(table, &CampaignsTable::deleteRequested, q,
            [this](int row) { QCoro::connect(q->confirmAndDelete(table->model()->campaignAt(row).id), q, [] {}); });
        QObject::connect(table, &CampaignsTable::sortClicked, q, [this](const QString& key) { q->onSort(key); });
        QObject::connect(table, &CampaignsTable::selectAllClicked, q, [this] { q->togglePageSelection(); });
    }
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

CampaignsScreenDesktop::CampaignsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<CampaignController>())
        locator.lazyPut<CampaignController>();
    d->ctrl = core::find<CampaignController>();
    Q_ASSERT(d->ctrl);
    d->build();
    d->search.setText(d->ctrl->searchQuery.peek());
    auto onRows = [this] { d->updateBody(); };
    core::onChange(d->ctrl->campaigns.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->isLoading.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(); });
    core::onChange(d->ctrl->selectedCampaignIds.notifier(), d->lifetime, [this] { d->updateSelection(); });
    d->ctrl->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
        if (d->page != 1)
            d->backToFirstPage();
    });
    d->updateBody();
    d->updateSelection();
    d->updateFooter();
}

CampaignsScreenDesktop::~CampaignsScreenDesktop() = default;

void CampaignsScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int CampaignsScreenDesktop::currentPage() const
{
    return d->page;
}
int CampaignsScreenDesktop::pageSize() const
{
    return d->pageSize;
}
QString CampaignsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool CampaignsScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtSearchToolbar* CampaignsScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtAppliedFiltersBar* CampaignsScreenDesktop::appliedFiltersBar() const
{
    return d->chips;
}
DtSelectionBar* CampaignsScreenDesktop::selectionBar() const
{
    return d->selection;
}
QStackedWidget* CampaignsScreenDesktop::body() const
{
    return d->body;
}
CampaignsTable* CampaignsScreenDesktop::table() const
{
    return d->table;
}
DtTableFooter* CampaignsScreenDesktop::footer() const
{
    return d->footer;
}
QWidget* CampaignsScreenDesktop::addButton() const
{
    return d->add;
}

void CampaignsScreenDesktop::onSearchChanged(const QString& text)
{
    d->ctrl->onSearchChanged(text);
    d->backToFirstPage();
}

void CampaignsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

void CampaignsScreenDesktop::togglePageSelection()
{
    const QList<Campaign> rows = d->pageRows();
    if (rows.isEmpty())
        return;
    QList<qint64> ids = d->ctrl->selectedCampaignIds.peek();
    const bool all = std::all_of(rows.cbegin(), rows.cend(), [&ids](const Campaign& c) { return ids.contains(c.id); });
    for (const Campaign& c : rows) {
        if (all)
            ids.removeAll(c.id);
        else if (!ids.contains(c.id))
            ids.append(c.id);
    }
    d->ctrl->selectedCampaignIds.assign(ids);
}

QCoro::Task<> CampaignsScreenDesktop::goToPage(int page)
{
    QPointer<CampaignsScreenDesktop> self(this);
    d->page = page;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(page);
    if (self)
        d->updateBody();
}

QCoro::Task<> CampaignsScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        co_return;
    QPointer<CampaignsScreenDesktop> self(this);
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->ctrl->totalCount.peek());
    d->pageSize = size;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(d->page);
    if (self)
        d->updateBody();
}

QCoro::Task<> CampaignsScreenDesktop::deleteSelected()
{
    QPointer<CampaignController> c(d->ctrl);
    const int n = int(c->selectedCampaignIds.peek().size());
    if (n == 0)
        co_return;
    const bool confirmed
        = co_await dtConfirmBulkDelete(this, n, QStringLiteral("campaigns"), QStringLiteral("campaign"));
    if (!confirmed || !c)
        co_return;
    co_await c->deleteSelectedCampaigns();
}

QCoro::Task<> CampaignsScreenDesktop::confirmAndDelete(qint64 id)
{
    QPointer<CampaignController> c(d->ctrl);
    c->selectedCampaignIds.assign({ id });
    const bool confirmed
        = co_await dtConfirmBulkDelete(this, 1, QStringLiteral("campaigns"), QStringLiteral("campaign"));
    if (!c)
        co_return;
    if (!confirmed) {
        c->clearSelection();
        co_return;
    }
    co_await c->deleteSelectedCampaigns();
}

QWidget* createCampaignsScreenDesktop()
{
    return new CampaignsScreenDesktop;
}
