/*
 * Sets up the desktop workspace page for master contacts by describing a single tab to its base
 * class. The table and its model are created first, then the tab is given callbacks that fill a
 * page, search, filter and open a row, all working on the controller's contact list. Filling sorts
 * the rows held and passes one window of them to the model. The tab must be complete when it is
 * added, and start() comes after that.
 */
#include "pages/master_contacts/master_contacts_screen_desktop.h"

#include "common_widgets/desktop/dt_tab_strip.h"
#include "controller/master_contacts_controller.h"
#include "core/service_locator.h"
#include "pages/shared/records/contact_table_format.h"
#include "pages/contacts/contacts_table.h"
#include "pages/master_contacts/master_contact_filter_drawer.h"
#include "pages/shell/contact_page_links.h"

#include <QPointer>

struct MasterContactsScreenDesktop::Private {
    ContactsTable* table = nullptr;
};

MasterContactsScreenDesktop::MasterContactsScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("masterContactsScreenDesktop"), QStringLiteral("Master Contacts"),
                          QStringLiteral("Browse and view master contacts"), QStringLiteral("masterContactsCard"),
                          QStringLiteral("masterContactsBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // Registered by the page's binding (or the /master-contacts route's).
    QPointer<MasterContactsController> c(core::find<MasterContactsController>());
    // Q_ASSERT vanishes in release builds, so c is still tested below; without a controller the
    // tab keeps its texts but gets no list, search or chips.
    Q_ASSERT(c);

    d->table = new ContactsTable(ContactsTableModel::Kind::Master, this);
    ContactsTableModel* model = d->table->model();
    adoptTable(d->table, d->table->shell(), model, { QString(), 0, 0, 0, 0, ContactsTableModel::Name });
    // Both the "view" action and opening a row end here. The row index refers to the model's
    // current window, not to the whole list.
    auto open = [this](int row) {
        const ContactData& x = d->table->model()->contactAt(row);
        contact_links::openContactProfile(x.id, true, contact_format::fullName(x));
    };
    connect(d->table, &ContactsTable::actionTriggered, this, [open](const QString& key, int row) {
        if (key == u"view")
            open(row);
    });

    Tab tab;
    tab.title = QStringLiteral("Master Contacts");
    tab.table = d->table->shell();
    tab.model = model;
    tab.pages = PagesOf::HeldRows;
    tab.emptyText = QStringLiteral("No contacts found");
    tab.emptyPageText = QStringLiteral("No contacts on this page");
    tab.searchHint = QStringLiteral("Search by name, email, phone, designation");
    tab.openFilters = [this] { QCoro::connect(showMasterContactFilterDrawerDesktop(this), this, [] {}); };
    tab.openRow = open;
    if (c) {
        tab.list = &c->contacts;
        // The model numbers its rows from the first shown (their colours
        // alternate over the whole list).
        tab.fill = [c, model](qsizetype first, qsizetype count, const DtSortState& sort) {
            if (!c)
                return;
            // Sorts all rows held before cutting out the window, so the order runs on from page to
            // page and the controller's own list is left as it was.
            const QList<ContactData> rows
                = ContactsTableModel::sorted(c->contacts.state.rows.peek(), sort.key, sort.ascending);
            // With 45 rows, first 40 and count 20 give the last 5 rows, and first 60 gives an
            // empty page. The offset goes along for the row numbering.
            model->setRows(first >= rows.size() ? QList<ContactData>() : rows.mid(first, count), int(first));
        };
        tab.search = [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        };
        tab.chips = &c->filter.appliedFilters;
        tab.chipsName = QStringLiteral("masterContactFilterChips");
        tab.removeChip = [c](const QString& key, const QVariant& value) {
            if (!c)
                return;
            // The filter must lose the value before it is applied, or the reload would still use
            // it.
            c->filter.removeAppliedFilter(key, value);
            QCoro::connect(c->applyMasterContactsFilters(), c.data(), [] {});
        };
        tab.clearChips = [c] {
            if (c)
                QCoro::connect(c->clearMasterContactsFilter(), c.data(), [] {});
        };
    }
    // The tab is moved away here, so nothing may be set on it afterwards.
    addTab(std::move(tab));
    start();
    // One list: its tab strip names nothing to choose.
    tabStrip()->hide();
}

MasterContactsScreenDesktop::~MasterContactsScreenDesktop() = default;

ContactsTable* MasterContactsScreenDesktop::table() const
{
    return d->table;
}

QWidget* createMasterContactsScreenDesktop(QWidget* parent)
{
    return new MasterContactsScreenDesktop(parent);
}
