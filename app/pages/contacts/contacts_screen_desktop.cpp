#include "pages/contacts/contacts_screen_desktop.h"

#include "core/text_editing_controller.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop/dt_bulk_delete_dialog.h"
#include "common_widgets/desktop/dt_check_box_delegate.h"
#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_paging.h"
#include "common_widgets/desktop/dt_primary_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_paged_list_body.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "controller/access/access_controller.h"
#include "controller/contact_list_controller.h"
#include "controller/home_controller.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/contacts/contact_dialogs.h"
#include "pages/contacts/contact_filter_drawer.h"
#include "pages/contacts/contact_list_detail_desktop.h"
#include "pages/contacts/contact_list_table_model.h"
#include "pages/shared/contact_page_links.h"
#include "pages/contacts/contact_table_format.h"
#include "pages/contacts/contacts_source.h"
#include "pages/contacts/contacts_table.h"
#include "pages/shell/home_tabs.h"
#include "controller/contact_export_helper.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include "core/lifetime.h"

#include <QHBoxLayout>
#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

enum ContactsBodyPage { ContactsLoading, EmptyContacts, Contacts, EmptyLists, ListsEmptyPage, Lists };

QList<DtChipOption> chipOptions(const QList<DropdownOptionModel>& options)
{
    return DtChipOption::fromOptions(options);
}

QString searchParameter(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("&search=") + query::encodeComponent(text);
}

} // namespace

struct ContactsScreenDesktop::Private {
    ContactsScreenDesktop* q = nullptr;
    // The controllers may go before the screen (a test or a sign-out replaces them).
    QPointer<HomeController> home;
    QPointer<MyContactsController> my;
    ContactListController* lists = nullptr;
    std::unique_ptr<ContactsSource> allSource;
    std::unique_ptr<ContactsSource> mySource;

    TextEditingController search;
    int tab = 0;
    int page = 1;
    bool loading = false;
    int listsPageSize = 20;
    DtSortState sort;

    DtTabStrip* tabs = nullptr;
    DtSearchToolbar* toolbar = nullptr;
    DtAppliedFiltersBar* chips = nullptr; // All Contacts
    DtAppliedFiltersBar* myChips = nullptr; // My Contacts
    DtSelectionBar* selection = nullptr;
    QWidget* moveButton = nullptr;
    DtPagedListBody* scaffold = nullptr;
    QStackedWidget* body = nullptr;
    ContactsTable* table = nullptr;
    DtFrozenTableShell* listsShell = nullptr;
    ContactListTableModel* listsModel = nullptr;
    DtTableFooter* footer = nullptr;
    QWidget* exportButton = nullptr;

    ContactsSource* activeSource() const { return tab != 0 ? mySource.get() : allSource.get(); }

    qint64 activeTotal() const
    {
        if (tab == 2)
            return lists ? lists->totalCount.peek() : 0;
        ContactsSource* s = activeSource();
        return s ? s->total() : 0;
    }

    int activePageSize() const
    {
        if (tab == 2)
            return listsPageSize;
        ContactsSource* s = activeSource();
        return s ? s->pageSize() : 20;
    }

    int totalPages() const { return dt_paging::pageCount(activeTotal(), activePageSize()); }

    void setLoading(bool on)
    {
        loading = on;
        updateBody();
    }

    void showShimmer(int rows) { scaffold->showLoading(rows); }

    void updateBody()
    {
        if (loading) {
            showShimmer(activePageSize());
            return;
        }
        if (tab == 2) {
            if (!lists) {
                body->setCurrentIndex(EmptyLists);
                return;
            }
            const QList<ContactList>& all = lists->contactLists.peek();
            if (lists->isLoading.peek() && all.isEmpty()) {
                showShimmer(listsPageSize);
                return;
            }
            if (all.isEmpty()) {
                body->setCurrentIndex(EmptyLists);
                return;
            }
            const QList<ContactList> sorted = ContactListTableModel::sorted(all, sort.key, sort.ascending);
            const qsizetype start = qsizetype(page - 1) * listsPageSize;
            if (start >= sorted.size()) {
                listsModel->setRows({});
                body->setCurrentIndex(ListsEmptyPage);
                return;
            }
            listsModel->setRows(sorted.mid(start, listsPageSize));
            listsModel->setSelection(lists->selectedListIds.peek());
            listsShell->setSortState(ContactListTableModel::columnOf(sort.key), sort.ascending);
            body->setCurrentIndex(Lists);
            return;
        }
        ContactsSource* s = activeSource();
        if (!s) {
            body->setCurrentIndex(EmptyContacts);
            return;
        }
        const QList<ContactData>& items = s->items().peek();
        if (s->isLoading().peek() && items.isEmpty()) {
            showShimmer(s->pageSize());
            return;
        }
        if (items.isEmpty()) {
            body->setCurrentIndex(EmptyContacts);
            return;
        }
        table->model()->setRows(ContactsTableModel::sorted(items, sort.key, sort.ascending));
        table->model()->setSelection(s->selectedIds().peek());
        table->setSortState(sort.key, sort.ascending);
        body->setCurrentIndex(Contacts);
    }

    void updateSelection()
    {
        int count = 0;
        if (tab == 2)
            count = lists ? int(lists->selectedListIds.peek().size()) : 0;
        else if (ContactsSource* s = activeSource())
            count = int(s->selectedIds().peek().size());
        selection->setCount(count);
        selection->setVisible(count > 0);
        moveButton->setVisible(tab == 0 && count > 0);
        if (tab == 2) {
            if (lists)
                listsModel->setSelection(lists->selectedListIds.peek());
        } else if (ContactsSource* s = activeSource()) {
            table->model()->setSelection(s->selectedIds().peek());
        }
    }

    void updateFooter()
    {
        footer->setTotal(activeTotal());
        footer->setPageSize(activePageSize());
        footer->setCurrentPage(page);
    }

    void updateAll()
    {
        updateBody();
        updateSelection();
        updateFooter();
        toolbar->filterButton()->setVisible(tab != 2);
        updateChips();
    }

    void updateChips()
    {
        chips->setVisible(tab == 0 && home && !home->contactFilter.appliedFilters.peek().isEmpty());
        myChips->setVisible(tab == 1 && my && !my->filter.appliedFilters.peek().isEmpty());
    }

    // The drawer filters the tab it was opened on, with that tab's search.
    ContactFilterTarget filterTarget()
    {
        ContactsSource* s = activeSource();
        if (!s)
            return {};
        const int forTab = tab;
        QPointer<ContactsScreenDesktop> guard(q);
        return { &s->filter(), s->owner(), [guard, forTab] {
                    if (!guard)
                        return;
                    ContactsSource* src = forTab == 0 ? guard->d->allSource.get() : guard->d->mySource.get();
                    if (src)
                        src->reloadFiltered();
                } };
    }

    DtAppliedFiltersBar* chipsFor(ContactsSource* s, QWidget* card)
    {
        static core::RxList<AppliedFilter> noFilters;
        return new DtAppliedFiltersBar(
            s ? &s->filter().appliedFilters : &noFilters,
            [s](const QString& key, const QVariant& value) {
                if (!s)
                    return;
                s->filter().removeAppliedFilter(key, value);
                s->reloadFiltered();
            },
            [s] {
                if (!s)
                    return;
                s->filter().clear();
                s->reloadFiltered();
            },
            QMargins(16, 10, 16, 10), card);
    }

    void updateCallOptions()
    {
        if (home)
            table->setCallOptions(chipOptions(home->callStatusList.peek()), chipOptions(home->callRemarkList.peek()));
    }

    void watchSource(ContactsSource* s, int forTab)
    {
        if (!s)
            return;
        auto onChange = [this, forTab] {
            if (tab == forTab || (forTab == 1 && tab == 1))
                updateBody();
        };
        core::onChange(s->items().notifier(), lifetime, onChange);
        core::onChange(s->isLoading().notifier(), lifetime, onChange);
        core::onChange(s->selectedIds().notifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateSelection();
        });
        core::onChange(s->totalNotifier(), lifetime, [this, forTab] {
            if (tab == forTab)
                updateFooter();
        });
    }

    void deleteSelectedContacts()
    {
        ContactsSource* s = activeSource();
        if (!s || s->selectedIds().peek().isEmpty())
            return;
        QPointer<ContactsScreenDesktop> guard(q);
        const int forTab = tab;
        QCoro::connect(ContactDialogs::showDeleteConfirmation(&s->selectedIds()), q,
            [guard, forTab](std::optional<bool> confirmed) {
                if (!guard || !confirmed.value_or(false))
                    return;
                ContactsSource* src = forTab == 0 ? guard->d->allSource.get() : guard->d->mySource.get();
                if (src)
                    QCoro::connect(src->deleteSelected(), guard.data(), [](bool) {});
            });
    }

    void deleteOneContact(qint64 id)
    {
        ContactsSource* s = activeSource();
        if (!s)
            return;
        s->setSelection({ id });
        QPointer<ContactsScreenDesktop> guard(q);
        const int forTab = tab;
        QCoro::connect(ContactDialogs::showDeleteConfirmation(&s->selectedIds()), q,
            [guard, forTab](std::optional<bool> confirmed) {
                if (!guard)
                    return;
                ContactsSource* src = forTab == 0 ? guard->d->allSource.get() : guard->d->mySource.get();
                if (!src)
                    return;
                if (confirmed.value_or(false))
                    QCoro::connect(src->deleteSelected(), guard.data(), [](bool) {});
                else
                    src->clearSelection();
            });
    }

    void deleteSelectedLists()
    {
        if (!lists || lists->selectedListIds.peek().isEmpty())
            return;
        QPointer<ContactListController> c(lists);
        const int count = int(lists->selectedListIds.peek().size());
        QCoro::connect(dtConfirmBulkDelete(q, count, QStringLiteral("contact lists"), QStringLiteral("contact list")),
            q, [c](bool confirmed) {
                if (confirmed && c)
                    QCoro::connect(c->deleteSelectedLists(), c.data(), [](bool) {});
            });
    }

    void deleteOneList(qint64 id)
    {
        if (!lists)
            return;
        lists->selectedListIds.assign({ id });
        QPointer<ContactListController> c(lists);
        QCoro::connect(dtConfirmBulkDelete(q, 1, QStringLiteral("contact lists"), QStringLiteral("contact list")), q,
            [c](bool confirmed) {
                if (!c)
                    return;
                if (confirmed)
                    QCoro::connect(c->deleteSelectedLists(), c.data(), [](bool) {});
                else
                    c->clearSelection();
            });
    }

    // Loads further pages of 20 lists until page `p` is filled or none are left.
    QCoro::Task<> fillListsPage(int p)
    {
        QPointer<ContactListController> c(lists);
        while (c && c->contactLists.peek().size() < qsizetype(p) * listsPageSize && c->hasMore.peek()
            && !c->isLoadingMore.peek()) {
            const qsizetype before = c->contactLists.peek().size();
            co_await c->fetchContactLists(true);
            if (!c || c->contactLists.peek().size() == before)
                break;
        }
    }

    void runExport(int mode)
    {
        ContactsSource* s = tab == 1 ? mySource.get() : allSource.get();
        if (!s)
            return;
        const QString filter = s->filterParams();
        const QString searchParam = searchParameter(s->searchText());
        auto task = mode == 0 ? ContactExportHelper::exportPageWise(filter, searchParam, s->exportSection(), s->total())
                              : ContactExportHelper::exportAllData(filter, searchParam, s->exportSection(), s->total());
        QCoro::connect(std::move(task), q, [] {});
    }

    void openExportMenu()
    {
        DtMenu* menu = dtOpenExportMenu(exportButton);
        if (!menu)
            return;
        QPointer<ContactsScreenDesktop> guard(q);
        QObject::connect(menu, &DtMenu::picked, q, [guard](const QVariant& v) {
            if (guard)
                guard->d->runExport(v.toInt());
        });
    }

    QWidget* buildHeader()
    {
        auto* header = new QWidget(q);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(24, 20, 24, 0);
        row->setSpacing(10);
        auto* titles = new QVBoxLayout;
        titles->setSpacing(4);
        titles->addWidget(dt::label(QStringLiteral("Contacts"), 22, 700, tokens::kTextOnSurface, header));
        titles->addWidget(
            dt::label(QStringLiteral("Browse, search, and manage contacts"), 13, 400, tokens::kSecondaryGrey, header));
        row->addLayout(titles);
        row->addStretch(1);
        QPointer<ContactsScreenDesktop> guard(q);
        exportButton = new DtSecondaryButton(
            QStringLiteral("upload"), QStringLiteral("Export"),
            [guard] {
                if (guard)
                    guard->d->openExportMenu();
            },
            38, header);
        exportButton->setObjectName(QStringLiteral("exportButton"));
        row->addWidget(exportButton);
        row->addWidget(new DtSecondaryButton(
            QStringLiteral("file_download"), QStringLiteral("Import Contacts"),
            [] {
                contact_links::openPage(
                    QStringLiteral("ImportContactLandingDesktop"), QStringLiteral("Import Contacts"));
            },
            40, header));
        auto* add = new DtPrimaryButton(
            QStringLiteral("add"), QStringLiteral("Add Contact"),
            [] {
                contact_links::openPage(
                    QStringLiteral("AddNewContactScreenDesktop"), QStringLiteral("Add New Contact"));
            },
            40, header);
        add->setObjectName(QStringLiteral("addContactButton"));
        row->addWidget(add);
        return header;
    }

    void buildListsTable()
    {
        listsModel = new ContactListTableModel(q);
        listsShell = new DtFrozenTableShell(body);
        listsShell->setObjectName(QStringLiteral("contactListsTable"));
        listsShell->setFrozenWidth(ContactListTableModel::kFrozenWidth);
        listsShell->setScrollMinWidth(ContactListTableModel::kScrollWidth);
        listsShell->setRowHeight(48);
        listsShell->setLocalSort(false);
        listsShell->setModel(listsModel, ContactListTableModel::kFrozenColumns);
        listsShell->setColumnDelegate(ContactListTableModel::Select, new DtCheckBoxDelegate(listsShell));
        auto* actions = new DtHoverActionsDelegate({ { QStringLiteral("campaign"), QStringLiteral("campaign"),
                                                         QStringLiteral("Send campaign"), dt::c(tokens::kBrandBlue) },
                                                       { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                           QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
            listsShell);
        listsShell->setColumnDelegate(ContactListTableModel::Actions, actions);
        listsModel->onToggle = [this](qint64 id) {
            if (lists)
                lists->toggleListSelection(id);
        };
        QObject::connect(
            actions, &DtHoverActionsDelegate::triggered, q, [this](const QString& key, const QPersistentModelIndex& i) {
                if (key == u"delete" && i.isValid())
                    deleteOneList(listsModel->listAt(i.row()).id);
            });
        QObject::connect(listsShell->frozenView(), &QAbstractItemView::clicked, q, [this](const QModelIndex& i) {
            if (i.column() != ContactListTableModel::Name)
                return;
            const ContactList& l = listsModel->listAt(i.row());
            const QString title = l.listName.isEmpty() ? QStringLiteral("List Records") : l.listName;
            contact_links::openListDetail(l.id, title);
        });
        QObject::connect(listsShell, &DtFrozenTableShell::sortRequested, q,
            [this](int column, bool) { q->onSort(ContactListTableModel::sortKey(column)); });
    }

    void build()
    {
        q->setObjectName(QStringLiteral("contactsScreenDesktop"));
        q->setAutoFillBackground(true);
        QPalette pal = q->palette();
        pal.setColor(QPalette::Window, dt::c(tokens::kSurfaceMuted));
        q->setPalette(pal);
        auto* outer = new QVBoxLayout(q);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(buildHeader());
        outer->addSpacing(16);

        auto* cardHost = new QWidget(q);
        auto* cardMargins = new QVBoxLayout(cardHost);
        cardMargins->setContentsMargins(24, 0, 24, 28);
        auto* card = new DtPageCard(cardHost);
        card->setObjectName(QStringLiteral("contactsCard"));
        cardMargins->addWidget(card);
        outer->addWidget(cardHost, 1);

        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(1, 1, 1, 1);
        col->setSpacing(0);
        tabs = new DtTabStrip(
            { { QStringLiteral("All Contacts"), std::nullopt }, { QStringLiteral("My Contacts"), std::nullopt },
                { QStringLiteral("Contact List"), std::nullopt } },
            0, [this](int i) { q->onTabChanged(i); }, card);
        col->addWidget(tabs);
        QPointer<ContactsScreenDesktop> guard(q);
        toolbar = new DtSearchToolbar(
            { &search, [this](const QString& t) { q->onSearchChanged(t); },
                QStringLiteral("Search by name, email, phone, designation"),
                [guard] {
                    if (guard)
                        QCoro::connect(
                            showContactFilterDrawerDesktop(guard, guard->d->filterTarget()), guard.data(), [] {});
                },
                [guard] {
                    if (guard)
                        QCoro::connect(guard->refreshActiveTab(), guard.data(), [] {});
                } },
            card);
        col->addWidget(toolbar);

        chips = chipsFor(allSource.get(), card);
        col->addWidget(chips);
        myChips = chipsFor(mySource.get(), card);
        myChips->setObjectName(QStringLiteral("myContactsFilterChips"));
        col->addWidget(myChips);

        selection = new DtSelectionBar(
            0,
            [this] {
                if (tab == 2) {
                    if (lists)
                        lists->clearSelection();
                } else if (ContactsSource* s = activeSource()) {
                    s->clearSelection();
                }
            },
            [this] {
                if (tab == 2)
                    deleteSelectedLists();
                else
                    deleteSelectedContacts();
            },
            card);
        // Moving to leads acts on the All Contacts selection only.
        moveButton = new DtSecondaryButton(
            QStringLiteral("trending_up"), QStringLiteral("Move to Leads"),
            [guard] {
                if (guard && guard->d->home)
                    QCoro::connect(ContactDialogs::showMoveToLeads(guard->d->home), guard.data(), [](bool) {});
            },
            32, selection);
        moveButton->setObjectName(QStringLiteral("moveToLeadsButton"));
        selection->addAction(moveButton);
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
        body->setObjectName(QStringLiteral("contactsBody"));
        footer = scaffold->footer();
        scaffold->addNotice(QStringLiteral("No contacts found"));
        table = new ContactsTable(ContactsTableModel::Kind::Workspace, body);
        scaffold->addPage(table);
        scaffold->addNotice(QStringLiteral("No contact lists yet"));
        scaffold->addNotice(QStringLiteral("No contact lists on this page"));
        buildListsTable();
        scaffold->addPage(listsShell);
        col->addWidget(scaffold, 1);

        table->model()->onToggle = [this](qint64 id) {
            if (ContactsSource* s = activeSource())
                s->toggleSelection(id);
        };
        QObject::connect(table, &ContactsTable::sortClicked, q, [this](const QString& key) { q->onSort(key); });
        QObject::connect(table, &ContactsTable::nameClicked, q, [this](int row) {
            const ContactData& c = table->model()->contactAt(row);
            contact_links::openContactProfile(c.id, false, contact_format::fullName(c));
        });
        QObject::connect(table, &ContactsTable::actionTriggered, q, [this](const QString& key, int row) {
            if (key == u"delete")
                deleteOneContact(table->model()->contactAt(row).id);
        });
        QObject::connect(
            table, &ContactsTable::callValueChosen, q, [this](int row, const QString& value, bool isStatus) {
                if (home)
                    QCoro::connect(
                        home->updateContactStatus(table->model()->contactAt(row).id, value, isStatus), q, [](bool) {});
            });
    }
    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

ContactsScreenDesktop::ContactsScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->home = core::isRegistered<HomeController>() ? core::find<HomeController>() : nullptr;
    d->my = core::isRegistered<MyContactsController>() ? core::find<MyContactsController>() : nullptr;
    // The /home route's binding registered the contact controllers.
    d->lists = core::isRegistered<ContactListController>() ? core::find<ContactListController>() : nullptr;
    d->allSource = makeHomeContactsSource();
    d->mySource = makeMyContactsSource();
    d->build();

    if (d->home) {
        d->search.setText(d->home->contactSearchQuery.peek());
        d->home->selectedContactView = QStringLiteral("All Contacts");
        d->home->contactFilter.appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
            if (d->page != 1) {
                d->page = 1;
                d->updateFooter();
            }
            d->updateChips();
            d->updateBody();
        });
        core::onChange(d->home->callStatusList.notifier(), d->lifetime, [this] { d->updateCallOptions(); });
        core::onChange(d->home->callRemarkList.notifier(), d->lifetime, [this] { d->updateCallOptions(); });
        d->updateCallOptions();
    }
    if (d->my)
        d->my->filter.appliedFilters.changes(d->lifetime, [this](const QList<AppliedFilter>&) {
            if (d->tab == 1 && d->page != 1) {
                d->page = 1;
                d->updateFooter();
            }
            d->updateChips();
        });
    d->watchSource(d->allSource.get(), 0);
    d->watchSource(d->mySource.get(), 1);
    if (d->lists) {
        auto onLists = [this] {
            if (d->tab == 2) {
                d->updateBody();
                d->updateFooter();
            }
        };
        core::onChange(d->lists->contactLists.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->isLoading.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->totalCount.notifier(), d->lifetime, onLists);
        core::onChange(d->lists->selectedListIds.notifier(), d->lifetime, [this] {
            if (d->tab == 2)
                d->updateSelection();
        });
    }
    d->updateAll();
}

ContactsScreenDesktop::~ContactsScreenDesktop() = default;

int ContactsScreenDesktop::activeTab() const
{
    return d->tab;
}
int ContactsScreenDesktop::currentPage() const
{
    return d->page;
}
int ContactsScreenDesktop::totalPages() const
{
    return d->totalPages();
}
bool ContactsScreenDesktop::isPageLoading() const
{
    return d->loading;
}
QString ContactsScreenDesktop::sortKey() const
{
    return d->sort.key;
}
bool ContactsScreenDesktop::sortAscending() const
{
    return d->sort.ascending;
}
int ContactsScreenDesktop::listsPageSize() const
{
    return d->listsPageSize;
}
DtTabStrip* ContactsScreenDesktop::tabStrip() const
{
    return d->tabs;
}
DtSearchToolbar* ContactsScreenDesktop::searchToolbar() const
{
    return d->toolbar;
}
DtAppliedFiltersBar* ContactsScreenDesktop::appliedFiltersBar() const
{
    return d->chips;
}
DtSelectionBar* ContactsScreenDesktop::selectionBar() const
{
    return d->selection;
}
QStackedWidget* ContactsScreenDesktop::body() const
{
    return d->body;
}
ContactsTable* ContactsScreenDesktop::contactsTable() const
{
    return d->table;
}
DtFrozenTableShell* ContactsScreenDesktop::listsTable() const
{
    return d->listsShell;
}
DtTableFooter* ContactsScreenDesktop::footer() const
{
    return d->footer;
}
QWidget* ContactsScreenDesktop::exportButton() const
{
    return d->exportButton;
}

void ContactsScreenDesktop::onTabChanged(int index)
{
    if (index == d->tab)
        return;
    d->tab = index;
    d->page = 1;
    d->sort = {};
    d->tabs->setSelectedIndex(index);
    if (index == 0 && d->home)
        d->home->selectedContactView = QStringLiteral("All Contacts");
    QString text;
    if (index == 0 && d->home)
        text = d->home->contactSearchQuery.peek();
    else if (index == 1 && d->my)
        text = d->my->searchQuery.peek();
    else if (index == 2 && d->lists)
        text = d->lists->searchQuery.peek();
    if (text != d->search.text()) {
        // Showing another tab's text must not search with it.
        const int tabNow = d->tab;
        d->tab = -1;
        d->search.setText(text);
        d->tab = tabNow;
    }
    d->updateAll();
}

void ContactsScreenDesktop::onSearchChanged(const QString& text)
{
    if (d->tab < 0)
        return;
    d->page = 1;
    d->updateFooter();
    if (d->tab == 2) {
        if (d->lists)
            d->lists->onSearchChanged(text);
    } else if (ContactsSource* s = d->activeSource()) {
        s->search(text);
    }
}

void ContactsScreenDesktop::onSort(const QString& key)
{
    if (d->sort.clicked(key))
        d->updateBody();
}

QCoro::Task<> ContactsScreenDesktop::refreshActiveTab()
{
    if (d->loading)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    d->page = 1;
    d->setLoading(true);
    d->updateFooter();
    if (d->tab == 2) {
        if (d->lists) {
            d->lists->clearSelection();
            co_await d->lists->fetchContactLists();
        }
    } else if (ContactsSource* s = d->activeSource()) {
        co_await s->loadPage(1, s->pageSize());
    }
    if (self) {
        d->setLoading(false);
        d->updateAll();
    }
}

QCoro::Task<> ContactsScreenDesktop::goToPage(int p)
{
    if (p < 1 || p > d->totalPages() || p == d->page || d->loading)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    d->page = p;
    d->setLoading(true);
    d->updateFooter();
    if (d->tab == 2) {
        if (d->lists)
            d->lists->clearSelection();
        co_await d->fillListsPage(p);
    } else if (ContactsSource* s = d->activeSource()) {
        co_await s->loadPage(p, s->pageSize());
    }
    if (self) {
        d->setLoading(false);
        d->updateAll();
    }
}

QCoro::Task<> ContactsScreenDesktop::changePageSize(int size)
{
    const int old = d->activePageSize();
    if (size == old || size <= 0)
        co_return;
    QPointer<ContactsScreenDesktop> self(this);
    const int next = dt_paging::pageAfterSizeChange(d->page, old, size, d->activeTotal());
    d->page = next;
    if (d->tab == 2)
        d->listsPageSize = size;
    d->setLoading(true);
    d->footer->setPageSize(size);
    d->footer->setCurrentPage(next);
    if (d->tab == 2) {
        if (d->lists)
            d->lists->clearSelection();
        co_await d->fillListsPage(next);
    } else if (ContactsSource* s = d->activeSource()) {
        co_await s->loadPage(next, size);
    }
    if (self) {
        d->setLoading(false);
        d->updateAll();
    }
}

QWidget* createContactsScreenDesktop()
{
    return new ContactsScreenDesktop;
}

namespace {
// The home area shows this screen under its "contacts" tab.
const bool kContactsRegistered = [] {
    hometabs::registerScreen(QStringLiteral("contacts"), [] { return createContactsScreenDesktop(); });
    return true;
}();
} // namespace
