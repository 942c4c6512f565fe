#include "pages/templates/templates_screen_desktop.h"

#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "controller/templates/template_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/contact_page_links.h"
#include "pages/templates/template_filter_drawer.h"
#include "pages/templates/template_preview_drawer.h"
#include "pages/templates/templates_table.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum TemplatesBodyPage { TemplatesLoading, TemplatesEmpty, TemplatesEmptyPage, TemplatesTablePage };

} // namespace

struct TemplatesScreenDesktop::Private {
    TemplatesScreenDesktop* q = nullptr;
    TemplateController* ctrl = nullptr;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    bool loading = false;
    DtSortState sort;

    QWidget* addNew = nullptr;
    QWidget* refreshStatus = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    TemplatesTable* table = nullptr;
    DtTableFooter* footer = nullptr;

    QList<Template> pageRows(int* firstIndex = nullptr) const
    {
        const QList<Template> sorted = TemplateTableModel::sorted(ctrl->filteredTemplates(), sort.key, sort.ascending);
        const qsizetype start = qsizetype(page - 1) * pageSize;
        if (firstIndex)
            *firstIndex = int(start);
        return start >= sorted.size() ? QList<Template> {} : sorted.mid(start, pageSize);
    }

    void updateBody()
    {
        if (loading || (ctrl->isLoading.peek() && ctrl->templates.peek().isEmpty())) {
            scaffold->showLoading(pageSize);
            return;
        }
        // Emptiness is of the whole loaded list; a filter matching nothing
        // leaves the table's own notice.
        if (ctrl->templates.peek().isEmpty()) {
            body->setCurrentIndex(TemplatesEmpty);
            return;
        }
        int first = 0;
        const QList<Template> rows = pageRows(&first);
        table->model()->setRows(rows, first);
        table->model()->setSelection(ctrl->selectedTemplateIds.peek());
        table->setSortState(sort.key, sort.ascending);
        body->setCurrentIndex(rows.isEmpty() ? TemplatesEmptyPage : TemplatesTablePage);
    }

    void updateSelection()
    {
        const int n = int(ctrl->selectedTemplateIds.peek().size());
        selection->setCount(n);
        selection->setVisible(n > 0);
        table->model()->setSelection(ctrl->selectedTemplateIds.peek());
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
        QPointer<TemplateController> c(ctrl);
        while (c && c->templates.peek().size() < qsizetype(p) * pageSize) {
            if (!c->hasMore.peek() || c->isLoadingMore.peek())
                break;
            const qsizetype before = c->templates.peek().size();
            co_await c->fetchTemplates(true);
            if (!c || c->templates.peek().size() == before)
                break;
        }
    }

    void toggleSelectAll()
    {
        const QList<Template> rows = pageRows();
        if (rows.isEmpty())
            return;
        QList<qint64> ids = ctrl->selectedTemplateIds.peek();
        const bool all
            = std::all_of(rows.cbegin(), rows.cend(), [&ids](const Template& t) { return ids.contains(t.id); });
        for (const Template& t : rows) {
            if (all)
                ids.removeAll(t.id);
            else if (!ids.contains(t.id))
                ids.append(t.id);
        }
        ctrl->selectedTemplateIds.assign(ids);
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Manage Templates"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(dt::label(QStringLiteral("Browse, search, and manage email and WhatsApp templates"), 13, 400,
            tokens::kSecondaryGrey, header));
        row->addLayout(titles, 1);
        QPointer<TemplateController> c(ctrl);
        auto* refresh = new DtSecondaryButton(
            QStringLiteral("refresh"), QStringLiteral("Refresh Status"),
            [c] {
                if (c)
                    QCoro::connect(c->refreshTemplates(), c.data(), [] {});
            },
            40, header);
        refresh->setObjectName(QStringLiteral("refreshStatusButton"));
        refreshStatus = refresh;
        row->addWidget(refresh);
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add New"),
            [] {
                contact_links::openPage(
                    QStringLiteral("CreateTemplateScreenDesktop"), QStringLiteral("Create New Template"));
            },
            40, header);
        add->setObjectName(QStringLiteral("addTemplateButton"));
        addNew = add;
        row->addWidget(add);
        return header;
    }

    void build()
    {
        q->setObjectName(QStringLiteral("templatesScreenDesktop"));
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

        QPointer<TemplatesScreenDesktop> guard(q);
        QPointer<TemplateController> c(ctrl);
        toolbar = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                          QStringLiteral("Search by name, email, phone, designation"),
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(
                                                      showTemplateFilterDrawerDesktop(guard), guard.data(), [] {});
                                          },
                                          [this, c] {
                                              backToFirstPage();
                                              if (c)
                                                  QCoro::connect(c->fetchTemplates(false), c.data(), [] {});
                                          } },
            card);
        col->addWidget(toolbar);
        chips = new DtAppliedFiltersBar(
            &ctrl->appliedFilters,
            [c](const QString& key, const QVariant&) {
                if (!c)
                    return;
                c->removeAppliedFilter(key);
                c->applyTemplateFilter();
            },
            [c] {
                if (!c)
                    return;
                c->clearTemplateFilter();
                c->templates.refresh();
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
        scaffold->addNotice(QStringLiteral("No templates yet"), QStringLiteral("description"));
        scaffold->addNotice(QStringLiteral("No templates on this page"));
        table = new TemplatesTable(body);
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);

        table->model()->onToggle = [c](qint64 id) {
            if (c)
                c->toggleTemplateSelection(id);
        };
        QObject::connect(table, &TemplatesTable::previewRequested, q, [this](int row) {
            QCoro::connect(showTemplatePreviewDrawerDesktop(q, table->model()->templateAt(row)), q, [] {});
        });
        QObject::connect(table, &TemplatesTable::editRequested, q,
            [this](int row) { ctrl->editTemplate(table->model()->templateAt(row)); });
        QObject::connect(table, &TemplatesTable::sortClicked, q, [this](const QString& key) { q->onSort(key); });
        QObject::connect(table, &TemplatesTable::selectAllClicked, q, [this] { toggleSelectAll(); });
    }
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

TemplatesScreenDesktop::TemplatesScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    // Registered by the shell's binding (or, without one, by the page's).
    d->ctrl = core::find<TemplateController>();
    Q_ASSERT(d->ctrl);
    d->build();
    d->search.setText(d->ctrl->searchQuery.peek());
    auto onRows = [this] { d->updateBody(); };
    core::onChange(d->ctrl->templates.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->isLoading.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->filterType.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->filterStatus.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->filterDefaultOnly.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(); });
    core::onChange(d->ctrl->selectedTemplateIds.notifier(), d->lifetime, [this] { d->updateSelection(); });
    d->ctrl->appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
        if (d->page != 1)
            d->backToFirstPage();
    });
    d->updateBody();
    d->updateSelection();
    d->updateFooter();
}

TemplatesScreenDesktop::~TemplatesScreenDesktop() = default;

void TemplatesScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}

int TemplatesScreenDesktop::currentPage() const
{
    return d->page;
}
int TemplatesScreenDesktop::pageSize() const
{
    return d->pageSize;
}
bool TemplatesScreenDesktop::isPageLoading() const
{
    return d->loading;
}
QString TemplatesScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool TemplatesScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtSearchToolbar* TemplatesScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtAppliedFiltersBar* TemplatesScreenDesktop::appliedFiltersBar() const
{
    return d->chips;
}
DtSelectionBar* TemplatesScreenDesktop::selectionBar() const
{
    return d->selection;
}
QStackedWidget* TemplatesScreenDesktop::body() const
{
    return d->body;
}
TemplatesTable* TemplatesScreenDesktop::table() const
{
    return d->table;
}
DtTableFooter* TemplatesScreenDesktop::footer() const
{
    return d->footer;
}
QWidget* TemplatesScreenDesktop::addNewButton() const
{
    return d->addNew;
}
QWidget* TemplatesScreenDesktop::refreshStatusButton() const
{
    return d->refreshStatus;
}

void TemplatesScreenDesktop::onSearchChanged(const QString& text)
{
    d->ctrl->onSearchChanged(text);
    d->backToFirstPage();
}

void TemplatesScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> TemplatesScreenDesktop::goToPage(int page)
{
    QPointer<TemplatesScreenDesktop> self(this);
    d->page = page;
    d->loading = true;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(page);
    if (!self)
        co_return;
    d->loading = false;
    d->updateBody();
}

QCoro::Task<> TemplatesScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        co_return;
    QPointer<TemplatesScreenDesktop> self(this);
    d->page = dt_paging::pageAfterSizeChange(d->page, d->pageSize, size, d->ctrl->totalCount.peek());
    d->pageSize = size;
    d->loading = true;
    d->updateFooter();
    d->updateBody();
    co_await d->ensureLoadedForPage(d->page);
    if (!self)
        co_return;
    d->loading = false;
    d->updateBody();
}

QCoro::Task<> TemplatesScreenDesktop::deleteSelected()
{
    QPointer<TemplatesScreenDesktop> self(this);
    QPointer<TemplateController> c(d->ctrl);
    const int n = int(c->selectedTemplateIds.peek().size());
    if (n == 0)
        co_return;
    const bool confirmed
        = co_await dtConfirmBulkDelete(this, n, QStringLiteral("templates"), QStringLiteral("template"));
    if (!confirmed || !c)
        co_return;
    co_await c->deleteSelectedTemplates();
    if (self)
        d->updateFooter();
}

QWidget* createTemplatesScreenDesktop()
{
    return new TemplatesScreenDesktop;
}
