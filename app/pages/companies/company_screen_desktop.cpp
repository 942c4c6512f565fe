#include "pages/companies/company_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/companies_controller.h"
#include "controller/company_list_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/companies/companies_source.h"
#include "pages/companies/companies_table_model.h"
#include "pages/companies/company_filter_drawer.h"
#include "pages/companies/company_list_detail_desktop.h"
#include "pages/companies/company_list_table_model.h"
#include "pages/companies/profile/company_profile_screen_desktop.h"
#include "pages/shared/contact_page_links.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum class CompanyBodyPage { EmptyCompanies = 1, Companies, EmptyLists, ListsEmptyPage, Lists };

QString companiesDeleteMessage(int count)
{
    return QStringLiteral("Are you sure you want to delete %1 %2? This action cannot be undone.")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("company") : QStringLiteral("companies"));
}

// Every shown id selected: they leave the selection; else the missing ones join it.
QList<qint64> companyScreenToggledIds(QList<qint64> selected, const QList<qint64>& shown)
{
    if (shown.isEmpty())
        return selected;
    const bool all = std::all_of(shown.cbegin(), shown.cend(), [&](qint64 id) { return selected.contains(id); });
    for (qint64 id : shown) {
        if (all)
            selected.removeAll(id);
        else if (!selected.contains(id))
            selected.append(id);
    }
    return selected;
}

} // namespace

struct CompanyScreenDesktop::Private {
    CompanyScreenDesktop* q = nullptr;
    QPointer<CompanyListController> lists;
    QPointer<CompaniesController> ctrl;
    std::unique_ptr<CompaniesSource> allSource;
    std::unique_ptr<CompaniesSource> mySource;

    TextEditingController search;
    int tab = 0;
    int listsPage = 1;
    int listsPageSize = 20;
    bool busy = false;
    DtSortState sort;

    DtTabStrip* tabs = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtSelectionBar* selection = nullptr;
    DtAppliedFiltersBar* chips = nullptr; // All Companies only
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    DtFrozenTableShell* table = nullptr;
    CompaniesTableModel* model = nullptr;
    DtFrozenTableShell* listsShell = nullptr;
    CompanyListTableModel* listsModel = nullptr;
    DtTableFooter* footer = nullptr;

    CompaniesSource* activeSource() const { return tab == 0 ? allSource.get() : mySource.get(); }
    CompaniesSource* sourceOf(int forTab) const { return forTab == 0 ? allSource.get() : mySource.get(); }

    qint64 activeTotal() const
    {
        if (tab == 2)
            return lists ? lists->totalCount.peek() : 0;
        CompaniesSource* s = activeSource();
        return s ? s->total() : 0;
    }

    int activePageSize() const
    {
        if (tab == 2)
            return listsPageSize;
        CompaniesSource* s = activeSource();
        return s ? s->pageSize() : 20;
    }

    int activePage() const
    {
        if (tab == 2)
            return listsPage;
        CompaniesSource* s = activeSource();
        return s ? s->currentPage() : 1;
    }

    int totalPages() const { return dt_paging::pageCount(activeTotal(), activePageSize()); }

    void setBusy(bool on)
    {
        busy = on;
        updateBody();
    }

    void updateBody()
    {
        if (busy) {
            scaffold->showLoading(activePageSize());
            return;
        }
        if (tab == 2) {
            if (!lists) {
                body->setCurrentIndex(int(CompanyBodyPage::EmptyLists));
                return;
            }
            const QList<CompanyList>& all = lists->companyLists.peek();
            if (lists->isLoading.peek() && all.isEmpty()) {
                scaffold->showLoading(listsPageSize);
                return;
            }
            if (all.isEmpty()) {
                body->setCurrentIndex(int(CompanyBodyPage::EmptyLists));
                return;
            }
            const QList<CompanyList> sorted = CompanyListTableModel::sorted(all, sort.key, sort.ascending);
            const qsizetype start = qsizetype(listsPage - 1) * listsPageSize;
            if (start >= sorted.size()) {
                listsModel->setRows({});
                body->setCurrentIndex(int(CompanyBodyPage::ListsEmptyPage));
                return;
            }
            listsModel->setRows(sorted.mid(start, listsPageSize));
            listsModel->setSelection(lists->selectedListIds.peek());
            listsShell->setSortState(CompanyListTableModel::columnOf(sort.key), sort.ascending);
            body->setCurrentIndex(int(CompanyBodyPage::Lists));
            return;
        }
        CompaniesSource* s = activeSource();
        if (!s) {
            body->setCurrentIndex(int(CompanyBodyPage::EmptyCompanies));
            return;
        }
        const QList<CompanyData> rows = s->pageRows();
        if (s->isLoading().peek() && rows.isEmpty()) {
            scaffold->showLoading(s->pageSize());
            return;
        }
        if (rows.isEmpty()) {
            body->setCurrentIndex(int(CompanyBodyPage::EmptyCompanies));
            return;
        }
        model->setRows(CompaniesTableModel::sorted(rows, sort.key, sort.ascending));
        model->setSelection(s->selectedIds().peek());
        table->setSortState(CompaniesTableModel::columnOf(sort.key), sort.ascending);
        body->setCurrentIndex(int(CompanyBodyPage::Companies));
    }

    void updateSelection()
    {
        int count = 0;
        if (tab == 2)
            count = lists ? int(lists->selectedListIds.peek().size()) : 0;
        else if (CompaniesSource* s = activeSource())
            count = int(s->selectedIds().peek().size());
        selection->setCount(count);
        selection->setVisible(count > 0);
        if (tab == 2) {
            if (lists)
                listsModel->setSelection(lists->selectedListIds.peek());
        } else if (CompaniesSource* s = activeSource()) {
            model->setSelection(s->selectedIds().peek());
        }
    }

    void updateFooter()
    {
        footer->setTotal(activeTotal());
        footer->setPageSize(activePageSize());
        footer->setCurrentPage(activePage());
    }

    void updateAll()
    {
        updateBody();
        updateSelection();
        updateFooter();
        toolbar->filterButton()->setVisible(tab != 2);
        updateChips();
    }

    void updateChips() { chips->setVisible(tab == 0 && ctrl && !ctrl->appliedFilters.peek().isEmpty()); }

    // The header box ticks or clears the rows shown. Emptying the company
    // selection this way ends selection mode; the lists' selection is only emptied.
    void toggleSelectAll()
    {
        if (tab == 2) {
            if (!lists)
                return;
            QList<qint64> ids;
            for (const CompanyList& l : listsModel->lists())
                ids << l.id;
            lists->selectedListIds.assign(companyScreenToggledIds(lists->selectedListIds.peek(), ids));
            return;
        }
        CompaniesSource* s = activeSource();
        if (!s)
            return;
        QList<qint64> ids;
        for (const CompanyData& c : model->companies())
            ids << c.id;
        const QList<qint64> next = companyScreenToggledIds(s->selectedIds().peek(), ids);
        if (next.isEmpty())
            s->clearSelection();
        else
            s->setSelection(next);
    }

    void watchSource(CompaniesSource* s, int forTab)
    {
        if (!s)
            return;
        auto onRows = [this, forTab] {
            if (tab == forTab)
                updateBody();
        };
        core::onChange(s->items().notifier(), lifetime, onRows);
        core::onChange(s->isLoading().notifier(), lifetime, onRows);
        core::onChange(s->selectedIds().notifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateSelection();
        });
        core::onChange(s->totalNotifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateFooter();
        });
    }

    void askToDeleteCompanies(const QString& title, const QString& message, bool clearOnCancel)
    {
        QPointer<CompanyScreenDesktop> guard(q);
        const int forTab = tab;
        QCoro::connect(DtConfirmDialog::ask({ title, message }), q, [guard, forTab, clearOnCancel](bool confirmed) {
            if (!guard)
                return;
            CompaniesSource* s = guard->d->sourceOf(forTab);
            if (!s)
                return;
            if (confirmed)
                QCoro::connect(s->deleteSelected(), guard.data(), [](bool) {});
            else if (clearOnCancel)
                s->clearSelection();
        });
    }

    void deleteSelectedCompanies()
    {
        CompaniesSource* s = activeSource();
        if (!s || s->selectedIds().peek().isEmpty())
            return;
        askToDeleteCompanies(
            QStringLiteral("Delete companies?"), companiesDeleteMessage(int(s->selectedIds().peek().size())), false);
    }

    // A row's own delete acts on that company alone; cancelling leaves nothing selected.
    void deleteOneCompany(qint64 id)
    {
        CompaniesSource* s = activeSource();
        if (!s)
            return;
        s->setSelection({ id });
        askToDeleteCompanies(QStringLiteral("Delete company?"),
            QStringLiteral("Are you sure you want to delete this company? This action cannot be undone."), true);
    }

    void deleteLists(std::optional<qint64> only)
    {
        if (!lists)
            return;
        if (only)
            lists->selectedListIds.assign({ *only });
        const int count = int(lists->selectedListIds.peek().size());
        if (count == 0)
            return;
        QPointer<CompanyListController> c(lists);
        const bool clearOnCancel = only.has_value();
        QCoro::connect(dtConfirmBulkDelete(q, count, QStringLiteral("company lists"), QStringLiteral("company list")),
            q, [c, clearOnCancel](bool confirmed) {
                if (!c)
                    return;
                if (confirmed)
                    QCoro::connect(c->deleteSelectedLists(), c.data(), [](bool) {});
                else if (clearOnCancel)
                    c->clearSelection();
            });
    }

    // Loads further pages of lists until `p` pages are held or none are left.
    QCoro::Task<> fillListsPage(int p, int size)
    {
        QPointer<CompanyListController> c(lists);
        while (
            c && c->companyLists.peek().size() < qsizetype(p) * size && c->hasMore.peek() && !c->isLoadingMore.peek()) {
            const qsizetype before = c->companyLists.peek().size();
            co_await c->fetchCompanyLists(true);
            if (!c || c->companyLists.peek().size() == before)
                break;
        }
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(24, 20, 24, 0);
        row->setSpacing(10);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Companies"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage companies"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles);
        row->addStretch(1);
        auto* import = new DtSecondaryButton(
            QStringLiteral("file_download"), QStringLiteral("Import Companies"),
            [] {
                contact_links::openPage(
                    QStringLiteral("ImportCompanyLandingDesktop"), QStringLiteral("Import Companies"));
            },
            40, header);
        import->setObjectName(QStringLiteral("importCompaniesButton"));
        row->addWidget(import);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add Company"),
            [] {
                contact_links::openPage(
                    QStringLiteral("AddNewCompanyScreenDesktop"), QStringLiteral("Add New Company"));
            },
            40, header);
        add->setObjectName(QStringLiteral("addCompanyButton"));
        row->addWidget(add);
        return header;
    }

    void buildCompaniesTable()
    {
        model = new CompaniesTableModel(q);
        table = new DtFrozenTableShell(body);
        table->setObjectName(QStringLiteral("companiesTable"));
        table->setFrozenWidth(CompaniesTableModel::kFrozenWidth);
        table->setScrollMinWidth(CompaniesTableModel::kScrollWidth);
        table->setRowHeight(CompaniesTableModel::kRowHeight);
        table->setLocalSort(false);
        table->setModel(model, CompaniesTableModel::kFrozenColumns);
        table->setColumnDelegate(CompaniesTableModel::Select, new DtCheckBoxDelegate(table));
        table->setColumnDelegate(CompaniesTableModel::Name, new DtAvatarDelegate(28, table));
        auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                       QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
            table);
        table->setColumnDelegate(CompaniesTableModel::Actions, actions);
        model->onToggle = [this](qint64 id) {
            if (CompaniesSource* s = activeSource())
                s->toggleSelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (key == u"delete" && i.isValid())
                    deleteOneCompany(model->companyAt(i.row()).id);
            });
        QObject::connect(table->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != CompaniesTableModel::Name)
                return;
            const CompanyData& c = model->companyAt(i.row());
            CompanyProfileScreenDesktop::open(c.id, false, c.companyName);
        });
        QObject::connect(table, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(CompaniesTableModel::sortKey(column)); });
        QObject::connect(table->frozenView()->header(), &QHeaderView::sectionClicked, q, [this](int section) {
            if (section == CompaniesTableModel::Select)
                toggleSelectAll();
        });
    }

    void buildListsTable()
    {
        listsModel = new CompanyListTableModel(q);
        listsShell = new DtFrozenTableShell(body);
        listsShell->setObjectName(QStringLiteral("companyListsTable"));
        listsShell->setFrozenWidth(CompanyListTableModel::kFrozenWidth);
        listsShell->setScrollMinWidth(CompanyListTableModel::kScrollWidth);
        listsShell->setRowHeight(CompaniesTableModel::kRowHeight);
        listsShell->setLocalSort(false);
        listsShell->setModel(listsModel, CompanyListTableModel::kFrozenColumns);
        listsShell->setColumnDelegate(CompanyListTableModel::Select, new DtCheckBoxDelegate(listsShell));
        auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                       QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
            listsShell);
        listsShell->setColumnDelegate(CompanyListTableModel::Actions, actions);
        listsModel->onToggle = [this](qint64 id) {
            if (lists)
                lists->toggleListSelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (key == u"delete" && i.isValid())
                    deleteLists(listsModel->listAt(i.row()).id);
            });
        QObject::connect(listsShell->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != CompanyListTableModel::Name)
                return;
            const CompanyList& l = listsModel->listAt(i.row());
            CompanyListDetailScreenDesktop::open(l.id, l.name.isEmpty() ? QStringLiteral("List Records") : l.name);
        });
        QObject::connect(listsShell, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(CompanyListTableModel::sortKey(column)); });
        QObject::connect(listsShell->frozenView()->header(), &QHeaderView::sectionClicked, q, [this](int section) {
            if (section == CompanyListTableModel::Select)
                toggleSelectAll();
        });
    }

    void build()
    {
        q->setObjectName(QStringLiteral("companyScreenDesktop"));
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = new QVBoxLayout(cardHost);
        cardMargins->setContentsMargins(24, 0, 24, 28);
        auto* card = new DtPageCard(cardHost);
        card->setObjectName(QStringLiteral("companiesCard"));
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);

        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        tabs = new DtTabStrip(
            { { QStringLiteral("All Companies"), std::nullopt }, { QStringLiteral("My Companies"), std::nullopt },
                { QStringLiteral("Company List"), std::nullopt } },
            0, [this](int i) { q->onTabChanged(i); }, card);
        col->addWidget(tabs);
        QPointer<CompanyScreenDesktop> guard(q);
        toolbar = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                          QStringLiteral("Search by name, email, phone, designation"),
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(
                                                      showCompanyFilterDrawerDesktop(guard), guard.data(), [] {});
                                          },
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
                                          } },
            card);
        col->addWidget(toolbar);

        static core::RxList<AppliedFilter> noCompanyFilters;
        QPointer<CompaniesController> c(ctrl);
        chips = new DtAppliedFiltersBar(
            c ? &c->appliedFilters : &noCompanyFilters,
            [c](const QString& key, const QVariant& value) {
                if (c)
                    c->removeAppliedFilter(key, value);
            },
            [c] {
                if (!c)
                    return;
                c->clearFilterForm();
                QCoro::connect(c->fetchFilteredCompanies(), c.data(), [] {});
            },
            QMargins(16, 10, 16, 10), card);
        chips->setObjectName(QStringLiteral("companyFilterChips"));
        col->addWidget(chips);

        selection = new DtSelectionBar(
            0,
            [this] {
                if (tab == 2) {
                    if (lists)
                        lists->clearSelection();
                } else if (CompaniesSource* s = activeSource()) {
                    s->clearSelection();
                }
            },
            [this] {
                if (tab == 2)
                    deleteLists(std::nullopt);
                else
                    deleteSelectedCompanies();
            },
            card);
        selection->floatOver(toolbar);
        selection->hide();

        scaffold = new DtPagedListBody(DtPagedListBody::Loading::Shimmer,
            { nullptr, activePageSize(), 1,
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
        body->setObjectName(QStringLiteral("companiesBody"));
        footer = scaffold->footer();
        scaffold->addNotice(QStringLiteral("No companies found"));
        buildCompaniesTable();
        scaffold->addPage(table);
        scaffold->addNotice(QStringLiteral("No company lists yet"));
        scaffold->addNotice(QStringLiteral("No company lists on this page"));
        buildListsTable();
        scaffold->addPage(listsShell);
        col->addWidget(scaffold, 1);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

CompanyScreenDesktop::CompanyScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->lists = core::isRegistered<CompanyListController>() ? core::find<CompanyListController>() : nullptr;
    d->ctrl = core::isRegistered<CompaniesController>() ? core::find<CompaniesController>() : nullptr;
    d->allSource = makeAllCompaniesSource();
    d->mySource = makeMyCompaniesSource();
    d->build();
    if (d->allSource)
        d->search.setText(d->allSource->searchText());
    d->watchSource(d->allSource.get(), 0);
    d->watchSource(d->mySource.get(), 1);
    if (d->lists) {
        auto onLists = [this] {
            if (d->tab == 2) {
                d->updateBody();
                d->updateFooter();
            }
        };
        core::onChange(d->lists->companyLists.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->isLoading.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->totalCount.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->selectedListIds.notifier(), d->lifetime, [this] {
            if (d->tab == 2)
                d->updateSelection();
        });
    }
    if (d->ctrl) {
        // A newly filtered list starts on page 1.
        d->ctrl->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
            if (d->ctrl && d->ctrl->currentPage.peek() != 1)
                d->ctrl->currentPage = 1;
            d->updateChips();
            d->updateFooter();
        });
    }
    d->updateAll();
}

CompanyScreenDesktop::~CompanyScreenDesktop() = default;

void CompanyScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int CompanyScreenDesktop::activeTab() const
{
    return d->tab;
}
int CompanyScreenDesktop::currentPage() const
{
    return d->activePage();
}
int CompanyScreenDesktop::totalPages() const
{
    return d->totalPages();
}
bool CompanyScreenDesktop::isBusy() const
{
    return d->busy;
}
QString CompanyScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool CompanyScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtTabStrip* CompanyScreenDesktop::tabStrip() const
{
    return d->tabs;
}
DtSearchToolbar* CompanyScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtSelectionBar* CompanyScreenDesktop::selectionBar() const
{
    return d->selection;
}
QStackedWidget* CompanyScreenDesktop::body() const
{
    return d->body;
}
DtFrozenTableShell* CompanyScreenDesktop::companiesTable() const
{
    return d->table;
}
CompaniesTableModel* CompanyScreenDesktop::companiesModel() const
{
    return d->model;
}
DtFrozenTableShell* CompanyScreenDesktop::listsTable() const
{
    return d->listsShell;
}
CompanyListTableModel* CompanyScreenDesktop::listsModel() const
{
    return d->listsModel;
}
DtTableFooter* CompanyScreenDesktop::footer() const
{
    return d->footer;
}

void CompanyScreenDesktop::onTabChanged(int index)
{
    if (index == d->tab)
        return;
    d->tab = index;
    d->listsPage = 1;
    d->sort = {};
    d->tabs->setSelectedIndex(index);
    QString text;
    if (index == 2)
        text = d->lists ? d->lists->searchQuery.peek() : QString();
    else if (CompaniesSource* s = d->activeSource())
        text = s->searchText();
    if (text != d->search.text()) {
        // Showing another tab's text must not search with it.
        const int tabNow = d->tab;
        d->tab = -1;
        d->search.setText(text);
        d->tab = tabNow;
    }
    d->updateAll();
}

void CompanyScreenDesktop::onSearchChanged(const QString& text)
{
    if (d->tab < 0)
        return;
    if (d->tab == 2) {
        d->listsPage = 1;
        if (d->lists)
            d->lists->onSearchChanged(text);
    } else if (CompaniesSource* s = d->activeSource()) {
        s->search(text);
    }
    d->updateFooter();
}

void CompanyScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> CompanyScreenDesktop::refreshActiveTab()
{
    if (d->busy)
        co_return;
    QPointer<CompanyScreenDesktop> self(this);
    d->setBusy(true);
    if (d->tab == 2) {
        d->listsPage = 1;
        if (d->lists) {
            d->lists->clearSelection();
            co_await d->lists->fetchCompanyLists();
        }
    } else if (CompaniesSource* s = d->activeSource()) {
        co_await s->refresh();
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> CompanyScreenDesktop::goToPage(int p)
{
    if (p < 1 || p > d->totalPages() || p == d->activePage() || d->busy)
        co_return;
    QPointer<CompanyScreenDesktop> self(this);
    d->setBusy(true);
    if (d->tab == 2) {
        co_await d->fillListsPage(p, d->listsPageSize);
        if (self)
            d->listsPage = p;
    } else if (CompaniesSource* s = d->activeSource()) {
        co_await s->loadPage(p, s->pageSize());
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QCoro::Task<> CompanyScreenDesktop::changePageSize(int size)
{
    const int old = d->activePageSize();
    if (size == old || size <= 0)
        co_return;
    QPointer<CompanyScreenDesktop> self(this);
    const int next = dt_paging::pageAfterSizeChange(d->activePage(), old, size, d->activeTotal());
    d->footer->setPageSize(size);
    d->footer->setCurrentPage(next);
    if (d->tab == 2) {
        d->listsPageSize = size;
        d->listsPage = next;
        d->setBusy(true);
        co_await d->fillListsPage(next, size);
    } else if (CompaniesSource* s = d->activeSource()) {
        d->setBusy(true);
        co_await s->loadPage(next, size);
    }
    if (self) {
        d->setBusy(false);
        d->updateAll();
    }
}

QWidget* createCompanyScreenDesktop()
{
    return new CompanyScreenDesktop;
}
