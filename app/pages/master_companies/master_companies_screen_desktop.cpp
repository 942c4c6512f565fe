#include "pages/master_companies/master_companies_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/master_company_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/master_companies/master_companies_table_model.h"
#include "pages/master_companies/master_company_filter_drawer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum class MasterBodyPage { Empty = 1, EmptyPage, Table };

} // namespace

struct MasterCompaniesScreenDesktop::Private {
    MasterCompaniesScreenDesktop* q = nullptr;
    QPointer<MasterCompanyController> ctrl;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    bool paging = false;
    DtSortState sort;

    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtFrozenTableShell* table = nullptr;
    CompaniesTableModel* model = nullptr;
    DtTableFooter* footer = nullptr;

    qint64 total() const { return ctrl ? ctrl->totalCount.peek() : 0; }

    void updateBody()
    {
        if (paging || !ctrl) {
            scaffold->showLoading(pageSize);
            if (!ctrl)
                body->setCurrentIndex(int(MasterBodyPage::Empty));
            return;
        }
        const QList<CompanyData>& all = ctrl->companies.peek();
        if (ctrl->isLoading.peek() && all.isEmpty()) {
            scaffold->showLoading(pageSize);
            return;
        }
        if (all.isEmpty()) {
            body->setCurrentIndex(int(MasterBodyPage::Empty));
            return;
        }
        const QList<CompanyData> rows = master_companies::pageSlice(all, sort.key, sort.ascending, page, pageSize);
        if (rows.isEmpty()) {
            model->setRows({});
            body->setCurrentIndex(int(MasterBodyPage::EmptyPage));
            return;
        }
        model->setRows(rows);
        model->setSelection(ctrl->selectedIds.peek());
        table->setSortState(CompaniesTableModel::columnOf(sort.key), sort.ascending);
        body->setCurrentIndex(int(MasterBodyPage::Table));
    }

    void updateSelection()
    {
        const int count = ctrl ? int(ctrl->selectedIds.peek().size()) : 0;
        selection->setCount(count);
        selection->setVisible(count > 0);
        if (ctrl)
            model->setSelection(ctrl->selectedIds.peek());
    }

    void updateFooter()
    {
        footer->setTotal(total());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
    }

    void updateAll()
    {
        updateBody();
        updateSelection();
        updateFooter();
        chips->setVisible(ctrl && !ctrl->appliedFilters.peek().isEmpty());
    }

    // Loads further pages until `p` pages of rows are held; stops when the
    // server has no more, a page is already on its way, or a page brought
    // nothing (a failure or an empty answer), so a failing server is not
    // asked again and again.
    QCoro::Task<> ensureLoadedForPage(int p)
    {
        QPointer<MasterCompanyController> c(ctrl);
        while (c && c->companies.peek().size() < qsizetype(p) * pageSize) {
            if (!c->hasMore.peek() || c->isLoadingMore.peek())
                break;
            const qsizetype before = c->companies.peek().size();
            co_await c->fetchMasterCompany(true);
            if (!c || c->companies.peek().size() == before)
                break;
        }
    }

    void toggleSelectAll()
    {
        if (!ctrl)
            return;
        QList<qint64> ids;
        for (const CompanyData& c : model->companies())
            ids << c.id;
        if (ids.isEmpty())
            return;
        QList<qint64> selected = ctrl->selectedIds.peek();
        const bool all = std::all_of(ids.cbegin(), ids.cend(), [&](qint64 id) { return selected.contains(id); });
        for (qint64 id : ids) {
            if (all)
                selected.removeAll(id);
            else if (!selected.contains(id))
                selected.append(id);
        }
        if (selected.isEmpty()) {
            ctrl->clearSelection();
        } else {
            ctrl->selectedIds.assign(selected);
            ctrl->isSelectionMode = true;
        }
    }

    void confirmDelete(bool clearOnCancel)
    {
        if (!ctrl || ctrl->selectedIds.peek().isEmpty())
            return;
        QPointer<MasterCompanyController> c(ctrl);
        QCoro::connect(dtConfirmBulkDelete(q, int(c->selectedIds.peek().size()), QStringLiteral("companies"),
                           QStringLiteral("company")),
            q, [c, clearOnCancel](bool confirmed) {
                if (!c)
                    return;
                if (confirmed)
                    QCoro::connect(c->deleteSelectedCompanies(), c.data(), [](bool) {});
                else if (clearOnCancel)
                    c->clearSelection();
            });
    }

    void buildTable()
    {
        model = new CompaniesTableModel(q);
        table = new DtFrozenTableShell(body);
        table->setObjectName(QStringLiteral("masterCompaniesTable"));
        table->setFrozenWidth(CompaniesTableModel::kFrozenWidth);
        table->setScrollMinWidth(CompaniesTableModel::kScrollWidth);
        table->setRowHeight(CompaniesTableModel::kRowHeight);
        table->setLocalSort(false);
        table->setModel(model, CompaniesTableModel::kFrozenColumns);
        table->setColumnDelegate(CompaniesTableModel::Select, new DtCheckBoxDelegate(table));
        table->setColumnDelegate(CompaniesTableModel::Name, new DtAvatarDelegate(28, table));
        auto* actions = new DtHoverActionsDelegate(
            { { QStringLiteral("view"), QStringLiteral("visibility"), QStringLiteral("View") },
                { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                    QColor::fromRgba(0xFFDB0000) } },
            table);
        table->setColumnDelegate(CompaniesTableModel::Actions, actions);
        model->onToggle = [this](qint64 id) {
            if (ctrl)
                ctrl->toggleCompanySelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (!i.isValid() || !ctrl)
                    return;
                const CompanyData c = model->companyAt(i.row());
                if (key == u"view") {
                    CompanyProfileScreenDesktop::open(c.id, true, c.companyName);
                } else if (key == u"delete") {
                    ctrl->selectedIds.assign({ c.id });
                    confirmDelete(true);
                }
            });
        QObject::connect(table->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != CompaniesTableModel::Name)
                return;
            const CompanyData& c = model->companyAt(i.row());
            CompanyProfileScreenDesktop::open(c.id, true, c.companyName);
        });
        QObject::connect(table, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(CompaniesTableModel::sortKey(column)); });
        QObject::connect(table->frozenView()->header(), &QHeaderView::sectionClicked, q, [this](int section) {
            if (section == CompaniesTableModel::Select)
                toggleSelectAll();
        });
    }

    void build()
    {
        q->setObjectName(QStringLiteral("masterCompaniesScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        auto* header = new QWidget(q);
        auto* titles = new QVBoxLayout(header);
        titles->setContentsMargins(24, 20, 24, 0);
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Master Companies"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse and view master companies"), 13, 400, tokens::kSecondaryGrey, header));
        outer->addWidget(header);
        outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = new QVBoxLayout(cardHost);
        cardMargins->setContentsMargins(24, 0, 24, 28);
        auto* card = new DtPageCard(cardHost);
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);

        QPointer<MasterCompaniesScreenDesktop> guard(q);
        toolbar = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                          QStringLiteral("Search by name, email, phone, designation"),
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(
                                                      showMasterCompanyFilterDrawerDesktop(guard), guard.data(), [] {});
                                          },
                                          [guard] {
                                              if (guard)
                                                  guard->refresh();
                                          } },
            card);
        col->addWidget(toolbar);
        static core::RxList<AppliedFilter> noMasterFilters;
        QPointer<MasterCompanyController> c(ctrl);
        chips = new DtAppliedFiltersBar(
            c ? &c->appliedFilters : &noMasterFilters,
            [c](const QString& key, const QVariant& value) {
                if (!c)
                    return;
                c->removeAppliedFilter(key, value);
                QCoro::connect(c->applyMasterCompanyFilter(), c.data(), [] {});
            },
            [c] {
                if (c)
                    QCoro::connect(c->clearMasterCompanyFilter(), c.data(), [] {});
            },
            QMargins(16, 10, 16, 10), card);
        chips->setObjectName(QStringLiteral("masterCompanyFilterChips"));
        col->addWidget(chips);

        selection = new DtSelectionBar(
            0,
            [this] {
                if (ctrl)
                    ctrl->clearSelection();
            },
            [this] { confirmDelete(false); }, card);
        selection->floatOver(toolbar);
        selection->hide();

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, pageSize, 1,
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
        scaffold->addNotice(QStringLiteral("No companies found"));
        scaffold->addNotice(QStringLiteral("No companies on this page"));
        buildTable();
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

MasterCompaniesScreenDesktop::MasterCompaniesScreenDesktop(MasterCompanyController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = controller;
    d->build();
    if (controller) {
        d->search.setText(controller->searchQuery.peek());
        const auto onRows = [this] { d->updateBody(); };
        core::onChange(controller->companies.notifier(), d->lifetime, onRows);
        core::onChange(controller->isLoading.notifier(), d->lifetime, onRows);
        core::onChange(controller->selectedIds.notifier(), d->lifetime, [this] { d->updateSelection(); });
        core::onChange(controller->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(); });
        controller->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
            d->page = 1;
            d->updateAll();
        });
    }
    d->updateAll();
}

MasterCompaniesScreenDesktop::~MasterCompaniesScreenDesktop() = default;

void MasterCompaniesScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int MasterCompaniesScreenDesktop::currentPage() const
{
    return d->page;
}
int MasterCompaniesScreenDesktop::pageSize() const
{
    return d->pageSize;
}
bool MasterCompaniesScreenDesktop::isPaging() const
{
    return d->paging;
}
QString MasterCompaniesScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool MasterCompaniesScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtSearchToolbar* MasterCompaniesScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtAppliedFiltersBar* MasterCompaniesScreenDesktop::appliedFiltersBar() const
{
    return d->chips;
}
DtSelectionBar* MasterCompaniesScreenDesktop::selectionBar() const
{
    return d->selection;
}
DtFrozenTableShell* MasterCompaniesScreenDesktop::table() const
{
    return d->table;
}
CompaniesTableModel* MasterCompaniesScreenDesktop::model() const
{
    return d->model;
}
QStackedWidget* MasterCompaniesScreenDesktop::body() const
{
    return d->body;
}
DtTableFooter* MasterCompaniesScreenDesktop::footer() const
{
    return d->footer;
}

void MasterCompaniesScreenDesktop::onSearchChanged(const QString& text)
{
    d->page = 1;
    if (d->ctrl)
        d->ctrl->onSearchChanged(text);
    d->updateAll();
}

void MasterCompaniesScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

void MasterCompaniesScreenDesktop::refresh()
{
    d->page = 1;
    if (!d->ctrl)
        return;
    d->ctrl->clearSelection();
    d->lifetime.start(d->ctrl->refreshMasterCompany());
    d->updateAll();
}

QCoro::Task<> MasterCompaniesScreenDesktop::goToPage(int p)
{
    if (p < 1 || d->paging)
        co_return;
    QPointer<MasterCompaniesScreenDesktop> self(this);
    d->page = p;
    d->paging = true;
    d->updateAll();
    co_await d->ensureLoadedForPage(p);
    if (!self)
        co_return;
    d->paging = false;
    d->updateAll();
}

QCoro::Task<> MasterCompaniesScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0 || d->paging)
        co_return;
    QPointer<MasterCompaniesScreenDesktop> self(this);
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->total());
    d->pageSize = size;
    d->paging = true;
    d->updateAll();
    co_await d->ensureLoadedForPage(d->page);
    if (!self)
        co_return;
    d->paging = false;
    d->updateAll();
}

QWidget* createMasterCompaniesScreenDesktop()
{
    auto* ctrl = core::isRegistered<MasterCompanyController>() ? core::find<MasterCompanyController>() : nullptr;
    return new MasterCompaniesScreenDesktop(ctrl);
}
