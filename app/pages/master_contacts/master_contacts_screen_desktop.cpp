#include "pages/master_contacts/master_contacts_screen_desktop.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_header_view.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/shared/contact_page_links.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/contacts/contacts_table.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/master_contacts/master_contact_filter_drawer.h"

#include "core/lifetime.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum MasterContactsBodyPage { Loading, Empty, EmptyPage, Table };

} // namespace

struct MasterContactsScreenDesktop::Private {
    MasterContactsScreenDesktop* q = nullptr;
    MasterContactsController* ctrl = nullptr;
    TextEditingController search;
    int pageSize = 20;
    int page = 1;
    bool loading = false;
    DtSortState sort;

    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr;
    DtSelectionBar* selection = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    ContactsTable* table = nullptr;
    DtTableFooter* footer = nullptr;

    QList<ContactData> pageRows(int* firstIndex = nullptr) const
    {
        const QList<ContactData> sorted = ContactsTableModel::sorted(ctrl->contacts.peek(), sort.key, sort.ascending);
        const qsizetype start = qsizetype(page - 1) * pageSize;
        if (firstIndex)
            *firstIndex = int(start);
        return start >= sorted.size() ? QList<ContactData> {} : sorted.mid(start, pageSize);
    }

    void showShimmer() { scaffold->showLoading(pageSize); }

    void updateBody()
    {
        if (loading || (ctrl->isLoading.peek() && ctrl->contacts.peek().isEmpty())) {
            showShimmer();
            return;
        }
        if (ctrl->contacts.peek().isEmpty()) {
            body->setCurrentIndex(Empty);
            return;
        }
        int first = 0;
        const QList<ContactData> rows = pageRows(&first);
        table->model()->setRows(rows, first);
        table->model()->setSelection(ctrl->selectedIds.peek());
        table->setSortState(sort.key, sort.ascending);
        body->setCurrentIndex(rows.isEmpty() ? EmptyPage : Table);
    }

    void updateSelection()
    {
        const int n = int(ctrl->selectedIds.peek().size());
        selection->setCount(n);
        selection->setVisible(n > 0);
        table->model()->setSelection(ctrl->selectedIds.peek());
    }

    void updateFooter()
    {
        footer->setTotal(ctrl->totalCount.peek());
        footer->setPageSize(pageSize);
        footer->setCurrentPage(page);
    }

    QCoro::Task<> ensureLoadedForPage(int p)
    {
        QPointer<MasterContactsController> c(ctrl);
        while (c && c->contacts.peek().size() < qsizetype(p) * pageSize) {
            if (!c->hasMore.peek() || c->isLoadingMore.peek())
                break;
            const qsizetype before = c->contacts.peek().size();
            co_await c->fetchMasterContacts(true);
            if (!c || c->contacts.peek().size() == before)
                break;
        }
    }

    void build()
    {
        q->setObjectName(QStringLiteral("masterContactsScreenDesktop"));
        q->setAutoFillBackground(true);
        QPalette pal = q->palette();
        pal.setColor(QPalette::Window, dt::c(tokens::kSurfaceMuted));
        q->setPalette(pal);
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(24, 20, 24, 28);
        outer->setSpacing(0);
        outer->addWidget(dt::label(QStringLiteral("Master Contacts"), 22, 700, tokens::kTextOnSurface, q));
        outer->addSpacing(4);
        outer->addWidget(
            dt::label(QStringLiteral("Browse and view master contacts"), 13, 400, tokens::kSecondaryGrey, q));
        outer->addSpacing(16);
        auto* card = new DtPageCard(q);
        outer->addWidget(card, 1);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);

        QPointer<MasterContactsScreenDesktop> guard(q);
        toolbar = new DtSearchToolbar({ &search, [this](const QString& t) { q->onSearchChanged(t); },
                                          QStringLiteral("Search by name, email, phone, designation"),
                                          [guard] {
                                              if (guard)
                                                  QCoro::connect(
                                                      showMasterContactFilterDrawerDesktop(guard), guard.data(), [] {});
                                          },
                                          [guard] {
                                              if (guard)
                                                  guard->refresh();
                                          } },
            card);
        col->addWidget(toolbar);
        QPointer<MasterContactsController> c(ctrl);
        chips = new DtAppliedFiltersBar(
            &ctrl->filter.appliedFilters,
            [c](const QString& key, const QVariant& value) {
                if (!c)
                    return;
                c->filter.removeAppliedFilter(key, value);
                QCoro::connect(c->applyMasterContactsFilters(), c.data(), [] {});
            },
            [c] {
                if (c)
                    QCoro::connect(c->clearMasterContactsFilter(), c.data(), [] {});
            },
            QMargins(16, 10, 16, 10), card);
        col->addWidget(chips);
        selection = new DtSelectionBar(
            0,
            [c] {
                if (c)
                    c->clearSelection();
            },
            {}, card);
        if (auto* del = selection->deleteButton())
            del->hide();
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
        scaffold->addNotice(QStringLiteral("No contacts found"));
        scaffold->addNotice(QStringLiteral("No contacts on this page"));
        table = new ContactsTable(ContactsTableModel::Kind::Master, body);
        scaffold->addPage(table);
        col->addWidget(scaffold, 1);

        table->model()->onToggle = [c](qint64 id) {
            if (!c)
                return;
            if (c->selectedIds.peek().contains(id))
                c->selectedIds.removeIf([id](qint64 v) { return v == id; });
            else
                c->selectedIds.append(id);
        };
        auto open = [this](int row) {
            const ContactData& x = table->model()->contactAt(row);
            contact_links::openContactProfile(x.id, true, contact_format::fullName(x));
        };
        QObject::connect(table, &ContactsTable::nameClicked, q, open);
        QObject::connect(table, &ContactsTable::actionTriggered, q, [open](const QString& key, int row) {
            if (key == u"view")
                open(row);
        });
        QObject::connect(table, &ContactsTable::sortClicked, q, [this](const QString& key) { q->onSort(key); });
        QObject::connect(table->shell()->frozenView()->header(), &QHeaderView::sectionClicked, q, [this](int s) {
            if (s == ContactsTableModel::Select)
                q->toggleSelectAll();
        });
    }
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

MasterContactsScreenDesktop::MasterContactsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    // Registered by the page's binding (or the /master-contacts route's).
    d->ctrl = core::find<MasterContactsController>();
    Q_ASSERT(d->ctrl);
    d->build();
    d->search.setText(d->ctrl->searchQuery.peek());
    auto onRows = [this] { d->updateBody(); };
    core::onChange(d->ctrl->contacts.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->isLoading.notifier(), d->lifetime, onRows);
    core::onChange(d->ctrl->totalCount.notifier(), d->lifetime, [this] { d->updateFooter(); });
    core::onChange(d->ctrl->selectedIds.notifier(), d->lifetime, [this] { d->updateSelection(); });
    d->ctrl->filter.appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
        if (d->page != 1) {
            d->page = 1;
            d->updateFooter();
            d->updateBody();
        }
    });
    d->updateBody();
    d->updateSelection();
    d->updateFooter();
}

MasterContactsScreenDesktop::~MasterContactsScreenDesktop() = default;

int MasterContactsScreenDesktop::currentPage() const
{
    return d->page;
}
int MasterContactsScreenDesktop::pageSize() const
{
    return d->pageSize;
}
bool MasterContactsScreenDesktop::isPageLoading() const
{
    return d->loading;
}
QString MasterContactsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool MasterContactsScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
DtSearchToolbar* MasterContactsScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtAppliedFiltersBar* MasterContactsScreenDesktop::appliedFiltersBar() const
{
    return d->chips;
}
DtSelectionBar* MasterContactsScreenDesktop::selectionBar() const
{
    return d->selection;
}
QStackedWidget* MasterContactsScreenDesktop::body() const
{
    return d->body;
}
ContactsTable* MasterContactsScreenDesktop::table() const
{
    return d->table;
}
DtTableFooter* MasterContactsScreenDesktop::footer() const
{
    return d->footer;
}

void MasterContactsScreenDesktop::onSearchChanged(const QString& text)
{
    d->ctrl->onSearchChanged(text);
    d->page = 1;
    d->updateFooter();
    d->updateBody();
}

void MasterContactsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

void MasterContactsScreenDesktop::refresh()
{
    d->page = 1;
    d->ctrl->clearSelection();
    QCoro::connect(d->ctrl->refreshMasterContacts(), this, [] {});
    d->updateFooter();
    d->updateBody();
}

void MasterContactsScreenDesktop::toggleSelectAll()
{
    const QList<ContactData> rows = d->pageRows();
    if (rows.isEmpty())
        return;
    QList<qint64> ids = d->ctrl->selectedIds.peek();
    const bool all
        = std::all_of(rows.cbegin(), rows.cend(), [&ids](const ContactData& c) { return ids.contains(c.id); });
    for (const ContactData& c : rows) {
        if (all)
            ids.removeAll(c.id);
        else if (!ids.contains(c.id))
            ids.append(c.id);
    }
    if (ids.isEmpty())
        d->ctrl->clearSelection();
    else
        d->ctrl->selectedIds.assign(ids);
}

QCoro::Task<> MasterContactsScreenDesktop::goToPage(int page)
{
    QPointer<MasterContactsScreenDesktop> self(this);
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

QCoro::Task<> MasterContactsScreenDesktop::changePageSize(int size)
{
    if (size == d->pageSize || size <= 0)
        co_return;
    QPointer<MasterContactsScreenDesktop> self(this);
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

QWidget* createMasterContactsScreenDesktop()
{
    return new MasterContactsScreenDesktop;
}
