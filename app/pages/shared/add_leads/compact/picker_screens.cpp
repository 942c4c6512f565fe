/*
 * Draws two full-screen pickers on one pattern: a constructor finds its controller, builds the
 * frame and selection bar through the shared helpers, subscribes to the controller's observables
 * and draws once. Taps and Add buttons leave the rows alone and call the controller, whose changed
 * state queues a rebuild that drops the old cards and makes new ones. Controllers are held by
 * QPointer because a callback can fire after its controller is gone. The object name has to be set
 * before the frame is built, and the frame has to exist before the selection bar is added.
 */
#include "pages/shared/add_leads/compact/picker_screens.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/add_contact_list_controller.h"
#include "controller/add_from_leads_controller.h"
#include "controller/master_contacts_controller.h"
#include "core/text_editing_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/add_leads/compact/picker_parts.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "utils/empty_text.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The frame both pickers share: app bar, search (given), list, selection bar.
QScrollArea* pickerFrame(QWidget* screen, const QString& title, QWidget* search, QVBoxLayout*& rows)
{
    screen->setAttribute(Qt::WA_StyledBackground, true);
    // The first arg fills %1 with the colour and the second fills %2 with the object name, so the
    // caller must have named the screen already. The id selector keeps the background from
    // spreading to the child widgets.
    screen->setStyleSheet(
        QStringLiteral("#%2{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)).arg(screen->objectName()));
    useThinScrollBars(screen);
    auto* layout = box::column(screen, QMargins(0, 0, 0, 0), 0);
    layout->addWidget(CustomAppBar::secondary(
        title, {}, [] { core::Navigator::instance().back(); }, true, screen));
    auto* searchBox = new QWidget(screen);
    auto* searchLayout = box::column(searchBox, QMargins(16, 12, 16, 8));
    searchLayout->addWidget(search);
    layout->addWidget(searchBox);
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(QStringLiteral("pickerList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The body needs no parent here because setWidget below hands it to the scroll area. Its
    // column goes back to the caller through `rows`, and each rebuild refills that column.
    auto* body = new QWidget;
    rows = box::column(body, QMargins(16, 4, 16, 20), 8);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    return scroll;
}

void clearPickerRows(QVBoxLayout* rows)
{
    // takeAt gives up the layout item but leaves its widget a child of the body. The widget is
    // therefore hidden at once, or the old card would stay painted until deleteLater takes effect.
    // The closing stretch has no widget, so only its item is deleted.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// The failure of the last load, with its Retry, at the head of the rows:
// over the rows still held or in their place.
void addPickerFailure(QVBoxLayout* rows, const QString& error, std::function<void()> retry)
{
    const compact_list::FailureLine failure = compact_list::FailureLine::make(rows->parentWidget(), std::move(retry));
    failure.show(error, false);
    // Only the box enters the layout, so the next clearPickerRows removes the failure line like
    // any other row.
    rows->addWidget(failure.box);
}

// The bar of the chosen rows under the list: "Clear" and "Add" the chosen.
template <class Controller> add_leads_picker::SelectionBar* pickerSelectionBar(Controller* controller, QWidget* screen)
{
    QPointer<Controller> c = controller;
    auto* bar = new add_leads_picker::SelectionBar(
        [c] {
            if (c)
                c->clearSelected();
        },
        [c] {
            if (c)
                c->lifetime().start(c->addSelected());
        },
        screen);
    // Relies on pickerFrame having installed the screen's column. The list was added there with
    // stretch 1, so the bar keeps its own height beneath it.
    screen->layout()->addWidget(bar);
    return bar;
}

// A person's card in its added, adding and chosen state; a tap chooses it,
// its Add runs `add`.
template <class Controller>
QWidget* pickerCard(Controller* controller, qint64 id, const add_leads_picker::CardTexts& texts,
    std::function<void(Controller*)> add, QWidget* body)
{
    // The state is read once, when the card is made, and the card does not follow it afterwards.
    // It stays current because both screens queue a rebuild whenever one of these three id sets
    // changes.
    const add_leads_picker::CardState state { controller->addedIds.peek().contains(id),
        controller->addingIds.peek().contains(id), controller->selectedIds.peek().contains(id) };
    QPointer<Controller> c = controller;
    return add_leads_picker::personCard(
        id, texts, state,
        [c, id] {
            // Only the controller's selection changes here; the card shows its new state when the
            // rebuild replaces it.
            if (c)
                c->toggleSelect(id);
        },
        [c, add = std::move(add)] {
            if (c)
                add(c.data());
        },
        body);
}

// Ends the rows and scrolls back to where the list was before the rebuild.
void finishPickerRows(QWidget* screen, QVBoxLayout* rows, QScrollArea* scrollArea, int kept)
{
    // The body is stretched to the height of the viewport, so without this a short list would
    // spread its cards over the spare height.
    rows->addStretch(1);
    QPointer<QScrollArea> scroll = scrollArea;
    // The new cards have not been laid out yet, so the scroll range is still out of date; waiting
    // for the event loop lets it settle first. The bar clamps the value: with `kept` at 480 and a
    // new maximum of 300, the list ends at 300.
    QTimer::singleShot(0, screen, [scroll, kept] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(kept);
    });
}

} // namespace

// ---- SelectContactsScreen -------------------------------------------------

SelectContactsScreen::SelectContactsScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selectContactsScreen"));
    // Registers the controller only when none is there yet, so one registered earlier is the one
    // this screen shows.
    if (!core::isRegistered<AddContactListController>())
        core::ServiceLocator::instance().lazyPut<AddContactListController>();
    m_c = core::find<AddContactListController>();
    MasterContactsController* contacts = m_c ? m_c->contactsController() : nullptr;
    InlineSearchBar::Options search;
    // The field works on the text controller owned by the contacts controller, not on one of the
    // screen's own, so the typed text lives there.
    search.controller = contacts ? &contacts->searchController : nullptr;
    search.hintText = QStringLiteral("Search contacts…");
    QPointer<MasterContactsController> master = contacts;
    search.onChanged = [master](const QString& text) {
        if (master)
            master->onSearchChanged(text);
    };
    // Without a contacts controller an empty widget takes the place of the search bar, so
    // pickerFrame still has something to lay out.
    QWidget* searchBar = contacts ? static_cast<QWidget*>(new InlineSearchBar(search, this)) : new QWidget(this);
    m_scroll = pickerFrame(this, QStringLiteral("Add contacts"), searchBar, m_rows);
    m_bar = pickerSelectionBar(m_c.data(), this);
    // With no controller the screen keeps its frame and its bar but has nothing to subscribe to or
    // draw.
    if (!m_c)
        return;
    QPointer<AddContactListController> c = m_c;
    // loadMore returns nothing to this callback; its effect reaches the list through the rows and
    // isLoadingMore subscriptions below.
    scroll_end::onReached(m_scroll->verticalScrollBar(), this, [c] {
        if (c)
            c->loadMore();
    });
    // Each subscription shares this queue. If addingIds and addedIds both change before the event
    // loop runs again, the flag lets one rebuild cover both. The subscriptions are tied to
    // m_lifetime, so they end with the screen.
    const auto queue = [this] { queueOnce(m_rebuildQueued, this, [this] { rebuild(); }); };
    m_c->addedIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->addingIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->selectedIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->isAdding.changes(m_lifetime, [queue](const auto&) { queue(); });
    if (contacts) {
        contacts->contacts.state.rows.changes(m_lifetime, [queue](const auto&) { queue(); });
        contacts->contacts.state.isLoading.changes(m_lifetime, [queue](const auto&) { queue(); });
        contacts->contacts.state.isLoadingMore.changes(m_lifetime, [queue](const auto&) { queue(); });
        contacts->contacts.state.error.changes(m_lifetime, [queue](const auto&) { queue(); });
    }
    // The first draw is made directly, since the controller may already hold rows and no change
    // would then announce them.
    rebuild();
}

void SelectContactsScreen::rebuild()
{
    // Cleared before anything else, even the early return, so that a change arriving during or
    // after this pass can queue another one.
    m_rebuildQueued = false;
    if (!m_c)
        return;
    // Read before the rows are cleared, because emptying the body shrinks the scroll range and
    // would lose the position.
    const int kept = m_scroll->verticalScrollBar()->value();
    clearPickerRows(m_rows);
    MasterContactsController* contacts = m_c->contactsController();
    const QList<ContactData> rows = m_c->visibleContacts();
    QWidget* body = m_scroll->widget();
    const bool loading = contacts && contacts->contacts.state.isLoading.peek();
    const QString error = contacts ? contacts->contacts.state.error.peek() : QString();
    // An old error is left out while a new load runs. Otherwise it is shown whether or not rows
    // are held: with 40 contacts loaded and a failed refresh, the failure line stands above the 40
    // cards.
    if (!loading && !error.isEmpty()) {
        QPointer<MasterContactsController> master = contacts;
        addPickerFailure(m_rows, error, [master] {
            if (master)
                master->lifetime().start(master->fetchMasterContacts());
        });
    }
    // The spinner stands in for the list only when there is nothing to show; a reload with rows in
    // hand keeps them visible.
    if (loading && rows.isEmpty()) {
        m_rows->addWidget(add_leads_picker::centredSpinner(body));
    } else if (rows.isEmpty()) {
        // A failed load has said why above: it is never "No contacts found".
        if (error.isEmpty())
            m_rows->addWidget(add_leads_picker::centredMessage(QStringLiteral("No contacts found"), body));
    } else {
        for (const ContactData& contact : rows) {
            add_leads_picker::CardTexts texts { AddContactListController::fullName(contact),
                AddContactListController::initials(contact),
                joinNonEmpty({ contact.title, contact.businessName.value_or(QString()) }, u" · "), contact.email };
            // The contact is captured by value because `rows` is gone long before Add is tapped.
            // The controller comes in as an argument, already checked by pickerCard.
            m_rows->addWidget(pickerCard<AddContactListController>(
                m_c, contact.id, texts,
                [contact](AddContactListController* c) { c->lifetime().start(c->addContact(contact)); }, body));
        }
        if (contacts && contacts->contacts.state.isLoadingMore.peek())
            m_rows->addWidget(add_leads_picker::centredSpinner(body));
    }
    m_bar->present(m_c->selectedIds.peek().size(), QStringLiteral("contact"), m_c->isAdding.peek());
    finishPickerRows(this, m_rows, m_scroll, kept);
}

// ---- AddFromLeadsScreen ---------------------------------------------------

AddFromLeadsScreen::AddFromLeadsScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("addFromLeadsScreen"));
    if (!core::isRegistered<AddFromLeadsController>())
        core::ServiceLocator::instance().lazyPut<AddFromLeadsController>();
    m_c = core::find<AddFromLeadsController>();
    QPointer<AddFromLeadsController> c = m_c;
    InlineSearchBar::Options search;
    // Seeded with the query the controller already holds, so the field agrees with the filtered
    // list from the first draw. The screen is its parent and deletes it.
    search.controller = new TextEditingController(m_c ? m_c->searchQuery.peek() : QString(), this);
    search.hintText = QStringLiteral("Search leads…");
    search.onChanged = [c](const QString& text) {
        if (c)
            c->setSearchQuery(text);
    };
    auto* searchBar = new InlineSearchBar(search, this);
    m_search = searchBar->input();
    m_search->setObjectName(QStringLiteral("leadsSearch"));
    m_scroll = pickerFrame(this, QStringLiteral("Add From Leads"), searchBar, m_rows);
    m_bar = pickerSelectionBar(m_c.data(), this);
    if (!m_c)
        return;
    const auto queue = [this] { queueOnce(m_rebuildQueued, this, [this] { rebuild(); }); };
    m_c->leads.state.rows.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->isLoading.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->error.changes(m_lifetime, [queue](const auto&) { queue(); });
    // Typing only sets the query; this subscription is what makes the list narrow, since rebuild
    // asks for filtered() afresh.
    m_c->searchQuery.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->addedIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->addingIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->selectedIds.changes(m_lifetime, [queue](const auto&) { queue(); });
    m_c->isAddingSelected.changes(m_lifetime, [queue](const auto&) { queue(); });
    rebuild();
}

void AddFromLeadsScreen::rebuild()
{
    m_rebuildQueued = false;
    if (!m_c)
        return;
    const int kept = m_scroll->verticalScrollBar()->value();
    clearPickerRows(m_rows);
    QWidget* body = m_scroll->widget();
    QPointer<AddFromLeadsController> c = m_c;
    const QList<Lead> rows = m_c->filtered();
    // Loading, failure, empty and list exclude one another here, in that order. Unlike in the
    // contacts picker, a load or an error replaces the cards even when leads are held.
    if (m_c->isLoading.peek()) {
        m_rows->addWidget(add_leads_picker::centredSpinner(body));
    } else if (!m_c->error.peek().isEmpty()) {
        addPickerFailure(m_rows, m_c->error.peek(), [c] {
            if (c)
                c->lifetime().start(c->fetchLeads());
        });
    } else if (rows.isEmpty()) {
        // The rows are the filtered ones, so this also answers a search that matches none of the
        // leads.
        m_rows->addWidget(add_leads_picker::centredMessage(QStringLiteral("No leads found"), body));
    } else {
        for (const Lead& lead : rows) {
            add_leads_picker::CardTexts texts { lead.fullName(), AddFromLeadsController::initials(lead),
                joinNonEmpty({ lead.seniority.value_or(QString()), lead.company.value_or(QString()) }, u" · "),
                lead.email };
            // The lead is copied into the callback, as the loop's reference does not outlast this
            // rebuild.
            m_rows->addWidget(pickerCard<AddFromLeadsController>(
                m_c, lead.id, texts, [lead](AddFromLeadsController* c) { c->lifetime().start(c->addLead(lead)); },
                body));
        }
    }
    // Presented in each state, also while loading or after a failure, because the selection lives
    // in the controller and not in the cards.
    m_bar->present(m_c->selectedIds.peek().size(), QStringLiteral("lead"), m_c->isAddingSelected.peek());
    finishPickerRows(this, m_rows, m_scroll, kept);
}
