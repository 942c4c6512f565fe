/*
 * Shows the master contacts as one column: app bar, search, count and a stacked body with a
 * spinner, an empty text, a failure box and the refreshable list. Changes of the controller's
 * contact state go through queue(), which folds a burst of them into one sync(). sync() picks the
 * body page to show and rebuilds the tiles. Pulling, scrolling on, retrying and searching all call
 * the controller, whose state changes bring the result back the same way.
 */
#include "pages/master_contacts/compact/master_contacts_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/master_contacts_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/contacts/compact/contact_list_tile.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// Widgets, redraw logic and the pending flag of the page. The controller is held weakly and tested
// before use.
struct MasterContactsScreen::Private {
    MasterContactsScreen* q = nullptr;
    QPointer<MasterContactsController> c;
    InlineSearchBar* search = nullptr;
    QLabel* count = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* spinner = nullptr;
    QLabel* empty = nullptr;
    compact_list::FailureLine failure;
    AppSmartRefresh* refresh = nullptr;
    QWidget* rows = nullptr;
    QVBoxLayout* rowsLayout = nullptr;
    // True while a sync is waiting to run, so that further changes do not queue another one.
    bool queued = false;
    // Owns the subscriptions and the load tasks. As the last member it is destroyed first, before
    // the widgets' pointers and the flag go.
    core::Lifetime lifetime;

    // One load can change rows, total and the loading flag one after another; queueing lets a
    // single sync() see them all settled.
    void queue()
    {
        queueOnce(queued, q, [this] { sync(); });
    }

    // Redraws everything from the controller's present state, so a skipped intermediate state does
    // no harm.
    void sync()
    {
        if (!c)
            return;
        const bool loading = c->contacts.state.isLoading.peek();
        const bool any = !c->contacts.state.rows.isEmpty();
        // A search text keeps the bar visible through loading and empty results, so that it can be
        // edited or cleared. Without one it appears only with rows to search.
        search->setVisible(!c->contacts.state.searchText.peek().isEmpty() || (!loading && any));
        count->setVisible(!loading && any);
        count->setText(countText(c->contacts.state.total.peek()));
        // A failed load says why with Retry, never "No contacts found".
        const QString failed = c->contacts.state.error.peek();
        failure.text->setText(failed);
        // The order of the cases matters. Rows already held win over a running reload and over an
        // error, so a failed refresh keeps the list; the failure box and the empty text are
        // reached only with no rows and no load running.
        if (loading && !any)
            body->setCurrentWidget(spinner);
        else if (any)
            body->setCurrentWidget(refresh);
        else if (!failed.isEmpty())
            body->setCurrentWidget(failure.box);
        else
            body->setCurrentWidget(empty);
        refresh->setEnablePullUp(c->contacts.state.hasMore.peek());
        fillRows();
    }

    // Replaces all tiles on each sync, without comparing them with the ones shown. The tiles are
    // laid out afresh after the old stretch is taken out too.
    void fillRows()
    {
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            // takeAt() hands over the item but not its widget, so both are released here. The
            // widget goes later because a rebuild may come from a tap inside that very tile.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        QPointer<MasterContactsController> controller(c);
        for (const ContactData& contact : c->contacts.state.rows.peek()) {
            ContactListTile::Options o;
            o.contact = contact;
            o.isMaster = true;
            // The tile keeps its own copy of the contact, since the controller's row list may be
            // replaced before the tap.
            o.onTap = [controller, contact] {
                if (controller)
                    controller->onContactTap(contact);
            };
            rowsLayout->addWidget(new ContactListTile(o, rows));
        }
        // Takes up the spare height, so a short list stays at the top.
        rowsLayout->addStretch(1);
    }
};

// Only exactly 1 takes the singular; 0 gives "Showing 0 Contacts".
QString MasterContactsScreen::countText(qint64 total)
{
    return QStringLiteral("Showing ") + QString::number(total)
        + (total == 1 ? QStringLiteral(" Contact") : QStringLiteral(" Contacts"));
}

// Needs a non-null controller, as its search and refresh controllers are bound by address and must
// stay alive while those widgets use them.
MasterContactsScreen::MasterContactsScreen(MasterContactsController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->c = controller;
    setObjectName(QStringLiteral("masterContactsScreen"));
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    v->addWidget(CustomAppBar::secondary(
        QStringLiteral("Master Contacts"), {}, [] { core::Navigator::instance().back(); }, true, this));
    auto* column = box::column(nullptr, QMargins(16, 12, 16, 0), 8);
    InlineSearchBar::Options so;
    so.controller = &controller->searchController;
    QPointer<MasterContactsController> c(controller);
    so.onChanged = [c](const QString& text) {
        if (c)
            c->onSearchChanged(text);
    };
    d->search = new InlineSearchBar(so, this);
    d->search->setObjectName(QStringLiteral("masterSearch"));
    column->addWidget(d->search);
    d->count = profile::label(QString(), 13, 500, tokens::kSecondaryGrey);
    d->count->setObjectName(QStringLiteral("masterCount"));
    column->addWidget(d->count);
    v->addLayout(column);

    d->body = new QStackedWidget(this);
    auto* spinner = new QProgressBar(d->body);
    // Equal minimum and maximum make QProgressBar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    d->spinner = new QWidget(d->body);
    d->spinner->setObjectName(QStringLiteral("masterLoading"));
    auto* sv = new QVBoxLayout(d->spinner);
    sv->addWidget(spinner, 0, Qt::AlignCenter);
    d->empty = profile::label(QStringLiteral("No contacts found"), 15, 500, tokens::kSecondaryGrey);
    d->empty->setObjectName(QStringLiteral("masterEmpty"));
    d->empty->setAlignment(Qt::AlignCenter);
    auto* scroll = clearScroll(nullptr, QString(), ScrollSideways::AsNeeded);
    d->rows = new QWidget;
    d->rows->setObjectName(QStringLiteral("masterRows"));
    d->rowsLayout = box::column(d->rows, QMargins(16, 8, 16, 8), 8);
    scroll->setWidget(d->rows);
    // Wraps the scroll area with pull gestures: the first callback reloads the list, the second
    // fetches more with the flag set to true. Both tasks belong to the page's lifetime.
    d->refresh = new AppSmartRefresh(
        scroll, &controller->refreshController, true,
        [this, c] {
            if (c)
                d->lifetime.start(c->refreshMasterContacts());
        },
        [this, c] {
            if (c)
                d->lifetime.start(c->fetchMasterContacts(true));
        },
        nullptr, d->body);
    // Retry runs the same reload as pulling down; the failure box itself is shown or left by
    // sync().
    d->failure = compact_list::FailureLine::make(d->body, [this, c] {
        if (c)
            d->lifetime.start(c->refreshMasterContacts());
    });
    d->body->addWidget(d->spinner);
    d->body->addWidget(d->empty);
    d->body->addWidget(d->failure.box);
    d->body->addWidget(d->refresh);
    v->addWidget(d->body, 1);

    const auto onChange = [this](const auto&) { d->queue(); };
    // These are the six values sync() reads. A further value used there must be added here too, or
    // its changes would not redraw the page.
    core::onAnyChange(d->lifetime, onChange, controller->contacts.state.rows, controller->contacts.state.isLoading,
        controller->contacts.state.error, controller->contacts.state.hasMore, controller->contacts.state.total,
        controller->contacts.state.searchText);
    d->sync();
}

MasterContactsScreen::~MasterContactsScreen() = default;

void MasterContactsScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}
