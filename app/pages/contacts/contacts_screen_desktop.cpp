/*
 * Builds the contacts page from three tabs over two tables: All Contacts and My Contacts share one
 * contacts table, and the saved lists have their own. The constructor finds the controllers, makes
 * the header buttons and tables, then describes each tab as a set of callbacks and hands it to the
 * base page, with start() last. Table signals turn a row into an id and pass it to the base's
 * delete, a page link or the home controller. Filter changes go through a tab's reload, which
 * drops the selection before fetching. A static registration makes the screen available to the
 * home area.
 */
#include "pages/contacts/contacts_screen_desktop.h"

#include "common_widgets/icons/action_icons.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop/dt_selection_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/contact_export_helper.h"
#include "controller/contact_list_controller.h"
#include "controller/home_contacts.h"
#include "controller/my_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_dialogs.h"
#include "pages/contacts/contact_filter_drawer.h"
#include "pages/contacts/contact_list_table_model.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/contacts/contacts_table.h"
#include "pages/shared/saved_lists/saved_lists_tab.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shell/home_tabs.h"
#include "utils/query_encoder.h"

#include <QPointer>
#include <QStackedWidget>

namespace {

// A chip's removal from `owner`'s `filter`, then `reload`.
template <class Owner, class Filter, class Reload>
std::function<void(const QString&, const QVariant&)> removeChipThen(
    QPointer<Owner> owner, Filter Owner::*filter, Reload reload)
{
    // The chip leaves the filter before `reload` runs, so the new request is built from the
    // filters that remain. The member pointer lets one helper serve both controllers. `reload`
    // takes no argument and checks its own controller.
    return [owner, filter, reload](const QString& key, const QVariant& value) {
        if (!owner)
            return;
        (owner.data()->*filter).removeAppliedFilter(key, value);
        reload();
    };
}

// The values are positions in the tab strip, compared with activeTab(), so the addTab() calls in
// the constructor must keep this order: 0 All Contacts, 1 My Contacts, 2 the lists.
enum ContactsTab { AllContactsTab, MyContactsTab, ListsTab };

// The text becomes a ready query suffix: "ann" gives "&search=ann". An empty search gives an empty
// string, so the export request carries no search parameter at all.
QString searchParameter(const QString& text)
{
    return text.isEmpty() ? QString() : QStringLiteral("&search=") + query::encodeComponent(text);
}

// The contact delete question, counting the chosen ids while it is open.
std::function<QCoro::Task<bool>(int, bool)> contactDeleteQuestion(const core::RxList<qint64>* chosen)
{
    // `one` picks the overload: a fixed number for a single row, or the observable list for a
    // selection. The list is held by pointer, not copied, so it must outlive the question.
    return [chosen](int count, bool one) -> QCoro::Task<bool> {
        // A row's own delete counts that row, never the chosen ones.
        const std::optional<bool> answer = one ? co_await ContactDialogs::showDeleteConfirmation(qsizetype(count))
                                               : co_await ContactDialogs::showDeleteConfirmation(chosen);
        // A dialog that ends without an answer counts as "no", so nothing is deleted unless the
        // user confirmed.
        co_return answer.value_or(false);
    };
}

} // namespace

struct ContactsScreenDesktop::Private {
    // The controllers may go before the screen (a test or a sign-out replaces them).
    QPointer<HomeContacts> home;
    // Null when the controller is not registered. Each use checks the pointer first, and the tab
    // is then added without its rows.
    QPointer<MyContactsController> mine;
    QPointer<ContactListController> lists;

    ContactsTable* table = nullptr;
    ContactListTableModel* listsModel = nullptr;
    DtFrozenTableShell* listsTable = nullptr;
    QWidget* exportButton = nullptr;
    QWidget* moveButton = nullptr;

    // Bounds the call-option observers, whose callback uses the bare screen pointer. As the last
    // member it is destroyed first, while the pointers above still exist.
    core::Lifetime lifetime;
};

ContactsScreenDesktop::ContactsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("contactsScreenDesktop"), QStringLiteral("Contacts"),
                          QStringLiteral("Browse, search, and manage contacts"), QStringLiteral("contactsCard"),
                          QStringLiteral("contactsBody"), 20, false, false, /* loadsWhenShown */ true },
        parent)
    , d(std::make_unique<Private>())
{
    // The /home route's binding registered the contact controllers.
    d->home = HomeContacts::find();
    d->mine = core::isRegistered<MyContactsController>() ? core::find<MyContactsController>() : nullptr;
    d->lists = core::isRegistered<ContactListController>() ? core::find<ContactListController>() : nullptr;

    // For callbacks that can run after the screen is gone, such as a menu pick or the end of a
    // task. They test it before touching `d`.
    QPointer<ContactsScreenDesktop> guard(this);
    auto* exportButton = new DtSecondaryButton(
        QString::fromLatin1(action_icons::kExport), QStringLiteral("Export"),
        [guard] {
            if (!guard)
                return;
            DtMenu* menu = dtOpenExportMenu(guard->d->exportButton);
            if (!menu)
                return;
            // The pick comes later than the click that opened the menu, so the screen is checked
            // again, and tab, filter, search and total are all read at the time of the pick.
            QObject::connect(menu, &DtMenu::picked, guard, [guard](const QVariant& v) {
                if (!guard)
                    return;
                // My Contacts exports its own rows; every other tab All Contacts'.
                const bool my = guard->activeTab() == MyContactsTab;
                const ContactFilterController* filter = my
                    ? (guard->d->mine ? &guard->d->mine->filter : nullptr)
                    : (guard->d->home ? &guard->d->home->contactFilter : nullptr);
                // Past this check the controller of the chosen branch is known to exist, which is
                // what allows `mine` or `home` to be dereferenced below without a further test.
                if (!filter)
                    return;
                const QString search
                    = my ? guard->d->mine->list.state.searchText.peek() : guard->d->home->all.state.searchText.peek();
                const qint64 total
                    = my ? guard->d->mine->list.state.total.peek() : guard->d->home->all.state.total.peek();
                // A picked value of 0 exports one page, any other value all rows. Both forms get
                // the same filter, search, section and total; only the first also needs the page
                // number and size.
                const QString section = my ? QStringLiteral("my") : QStringLiteral("all");
                // Page wise: the page the table shows, at its rows a page.
                auto task = v.toInt() == 0 ? ContactExportHelper::exportPageWise(filter->generateFilterParams(),
                                searchParameter(search), section, total, guard->currentPage(), guard->pageSize())
                                           : ContactExportHelper::exportAllData(
                                               filter->generateFilterParams(), searchParameter(search), section, total);
                QCoro::connect(std::move(task), guard.data(), [] {});
            });
        },
        38);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    d->exportButton = exportButton;
    addHeaderAction(exportButton);
    addHeaderAction(new DtSecondaryButton(
        QString::fromLatin1(action_icons::kImport), QStringLiteral("Import Contacts"),
        [] {
            contact_links::openPage(QStringLiteral("ImportContactLandingDesktop"), QStringLiteral("Import Contacts"));
        },
        40));
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add Contact"),
        [] {
            contact_links::openPage(QStringLiteral("AddNewContactScreenDesktop"), QStringLiteral("Add New Contact"));
        },
        40);
    add->setObjectName(QStringLiteral("addContactButton"));
    addHeaderAction(add);

    // The contacts table, shared by All Contacts and My Contacts.
    d->table = new ContactsTable(ContactsTableModel::Kind::Workspace, body());
    // The name is left empty because ContactsTable has already named its shell. The sizes repeat
    // what its constructor set, from the same constants.
    adoptTable(d->table, d->table->shell(), d->table->model(),
        { QString(), ContactsTableModel::kFrozenColumns, ContactsTableModel::kFrozenWidth,
            ContactsTableModel::kScrollWidth, ContactsTableModel::kRowHeight });
    connect(d->table, &ContactsTable::nameClicked, this, [this](int row) {
        const ContactData& c = d->table->model()->contactAt(row);
        contact_links::openContactProfile(c.id, false, contact_format::fullName(c));
    });
    // The row is turned into a contact id at once, since a row number stops meaning the same
    // contact when the rows are replaced while the delete question is open.
    connect(d->table, &ContactsTable::actionTriggered, this, [this](const QString& key, int row) {
        if (key == u"delete")
            deleteRow(d->table->model()->contactAt(row).id);
    });
    // `isStatus` tells a call status (true) from a call remark (false); both go through the same
    // update. The result is not used here.
    connect(d->table, &ContactsTable::callValueChosen, this, [this](int row, const QString& value, bool isStatus) {
        if (d->home)
            QCoro::connect(
                d->home->updateContactStatus(d->table->model()->contactAt(row).id, value, isStatus), this, [](bool) {});
    });

    d->listsModel = new ContactListTableModel(this);
    d->listsTable = addTable(d->listsModel,
        { QStringLiteral("contactListsTable"), ContactListTableModel::kFrozenColumns,
            ContactListTableModel::kFrozenWidth, ContactListTableModel::kScrollWidth, 48,
            ContactListTableModel::Name });
    auto* listActions = new DtHoverActionsDelegate({ { QStringLiteral("campaign"), QStringLiteral("campaign"),
                                                         QStringLiteral("Send campaign"), dt::c(tokens::kBrandBlue) },
                                                       { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                           QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
        d->listsTable);
    d->listsTable->setColumnDelegate(ContactListTableModel::Actions, listActions);
    connect(listActions, &DtHoverActionsDelegate::triggered, this,
        [this](const QString& key, const QPersistentModelIndex& i) {
            // The persistent index turns invalid when its row leaves the model, and listAt() needs
            // a real row, so such a trigger is dropped.
            if (key == u"delete" && i.isValid())
                deleteRow(d->listsModel->listAt(i.row()).id);
        });

    // Moving to leads acts on the All Contacts selection only.
    d->moveButton = new DtSecondaryButton(
        QStringLiteral("trending_up"), QStringLiteral("Move to Leads"),
        [guard] {
            // The controller is looked at on each click, not when the button is made, because it
            // can be replaced during the life of the screen.
            if (guard && guard->d->home)
                QCoro::connect(ContactDialogs::showMoveToLeads(guard->d->home), guard.data(), [](bool) {});
        },
        32, selectionBar());
    d->moveButton->setObjectName(QStringLiteral("moveToLeadsButton"));
    selectionBar()->addAction(d->moveButton);

    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    // The drawer filters the tab it was opened on, with that tab's search.
    auto openFilters = [guard](ContactFilterTarget target) {
        // Returns the callable that a tab keeps, with its target bound in, so the same code opens
        // the drawer for either controller's filter.
        return [guard, target] {
            if (guard)
                QCoro::connect(showContactFilterDrawerDesktop(guard, target), guard.data(), [] {});
        };
    };
    // Both contact tabs point at the same shell and model, so the table holds the rows of one of
    // them at a time. The `fill` set on each tab later decides whose rows those are.
    auto contactsTab = [this, hint](const QString& title) {
        Tab t;
        t.title = title;
        t.table = d->table->shell();
        t.model = d->table->model();
        t.emptyText = QStringLiteral("No contacts found");
        t.emptyIcon = QStringLiteral("people");
        t.searchHint = hint;
        return t;
    };

    Tab allTab = contactsTab(QStringLiteral("All Contacts"));
    allTab.chipsName = QStringLiteral("contactFilterChips");
    // The button is shared by all tabs, so each tab's `opened` has to set its visibility: shown
    // here, hidden by the other two.
    allTab.opened = [this] {
        d->moveButton->show();
        if (d->home)
            d->home->selectedContactView = QStringLiteral("All Contacts");
    };
    // Without the controller the block is skipped but the tab is still added below, which keeps
    // the later tabs at their enum positions. The callbacks copy this guarded pointer and test it
    // when they run.
    if (QPointer<HomeContacts> h = d->home) {
        allTab.list = &h->all;
        allTab.fill = dtFillFrom(h->all.state, d->table->model());
        held_rows::bindSearchAndDelete(allTab, h, &HomeContacts::deleteRows, HomeContacts::contactDeleteTexts());
        // The selection goes first, because ids chosen under the old filter may not be among the
        // rows the new one brings. The drawer and the chips share this one reload.
        auto reload = [h] {
            if (h) {
                h->clearSelection();
                QCoro::connect(h->getContactData(), h.data(), [](bool) {});
            }
        };
        allTab.openFilters = openFilters({ &h->contactFilter, h.data(), reload });
        allTab.chips = &h->contactFilter.appliedFilters;
        allTab.removeChip = removeChipThen(h, &HomeContacts::contactFilter, reload);
        allTab.clearChips = [h] {
            if (h)
                h->clearAllContactFilters();
        };
        allTab.confirmDelete = contactDeleteQuestion(&h->all.state.selectedIds);
        // A change of either list sends both to the table, as setCallOptions() takes statuses and
        // remarks together.
        auto callOptions = [this, h] {
            if (h)
                d->table->setCallOptions(DtChipOption::fromOptions(h->callStatusList.peek()),
                    DtChipOption::fromOptions(h->callRemarkList.peek()));
        };
        core::onChange(h->callStatusList.notifier(), d->lifetime, callOptions);
        core::onChange(h->callRemarkList.notifier(), d->lifetime, callOptions);
        // The observers cover later changes only; this call hands over options that were loaded
        // before the screen was made.
        callOptions();
    }
    addTab(std::move(allTab));

    Tab mineTab = contactsTab(QStringLiteral("My Contacts"));
    mineTab.chipsName = QStringLiteral("myContactsFilterChips");
    // "Move to Leads" works on the home controller's selection, which is not the one shown on this
    // tab.
    mineTab.opened = [this] { d->moveButton->hide(); };
    if (QPointer<MyContactsController> c = d->mine) {
        mineTab.list = &c->list;
        mineTab.fill = dtFillFrom(c->list.state, d->table->model());
        held_rows::bindSearchAndDelete(
            mineTab, c, &MyContactsController::deleteRows, MyContactsController::deleteTexts());
        // The same steps as for All Contacts, against this controller's own selection and fetch,
        // so filtering one tab leaves the other's rows alone.
        auto reload = [c] {
            if (c) {
                c->clearSelection();
                QCoro::connect(c->fetchMyContacts(), c.data(), [] {});
            }
        };
        mineTab.openFilters = openFilters({ &c->filter, c.data(), reload });
        mineTab.chips = &c->filter.appliedFilters;
        mineTab.removeChip = removeChipThen(c, &MyContactsController::filter, reload);
        mineTab.clearChips = [c, reload] {
            if (!c)
                return;
            // The filter must be emptied before the reload, otherwise the request would still
            // carry the old conditions.
            c->filter.clear();
            reload();
        };
        mineTab.confirmDelete = contactDeleteQuestion(&c->list.state.selectedIds);
    }
    addTab(std::move(mineTab));

    Tab listsTab = saved_lists::tab(
        d->listsTable, d->listsModel, QStringLiteral("contact"), hint, QStringLiteral("folder_open"));
    listsTab.opened = [this] { d->moveButton->hide(); };
    // The row is resolved when it is opened, and the detail page gets the list's id together with
    // a title made from its name.
    listsTab.openRow = [this](int row) {
        const ContactList& l = d->listsModel->listAt(row);
        contact_links::openListDetail(l.id, saved_lists::pageTitle(l.listName));
    };
    // The controller tells the outcome of a delete.
    if (QPointer<ContactListController> c = d->lists)
        saved_lists::bindTab(listsTab, c, d->listsModel);
    addTab(std::move(listsTab));

    if (d->home)
        d->home->selectedContactView = QStringLiteral("All Contacts");
    // Comes last, once the tables, the tabs and their callbacks are all in place.
    start();
}

// Defined here because Private is complete only in this file, and the unique_ptr needs the full
// type to delete it.
ContactsScreenDesktop::~ContactsScreenDesktop() = default;

void ContactsScreenDesktop::loadAhead()
{
    // The base starts its own loading first. Call options that arrive later reach the table
    // through the observers set in the constructor.
    DtWorkspacePage::loadAhead();
    if (d->home)
        d->home->loadCallOptionsOnce();
}

ContactsTable* ContactsScreenDesktop::contactsTable() const
{
    return d->table;
}
DtFrozenTableShell* ContactsScreenDesktop::listsTable() const
{
    return d->listsTable;
}
QWidget* ContactsScreenDesktop::exportButton() const
{
    return d->exportButton;
}

QWidget* createContactsScreenDesktop(QWidget* parent)
{
    return new ContactsScreenDesktop(parent);
}

namespace {
// The home area shows this screen under its "contacts" tab.
const bool kContactsRegistered = [] {
    // Runs during static initialisation; the constant exists only to make that happen. Just a
    // factory is stored, so no widget is created until the home area asks for one.
    hometabs::registerScreen(
        QStringLiteral("contacts"), [](QWidget* parent) { return createContactsScreenDesktop(parent); });
    return true;
}();
} // namespace
