/*
 * Lays out one invoice from a copy kept in the private state and runs the actions below it. The
 * constructor builds the page once; afterwards only the row of PDF tiles is rebuilt, whenever a
 * busy flag changes. A tile click passes the invoice and a callback to the InvoicePdfActionsHost
 * base, which reports the start and end of its work through that callback. Deleting asks first,
 * then calls the controller, then navigates back. These steps are coroutines that can outlast the
 * screen, so a QPointer is tested after a wait before the screen is touched again.
 */
#include "pages/invoices/compact/invoice_detail_screen.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "pages/invoices/compact/invoice_card_look.h"
#include "utils/app_clock.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/invoice_controller.h"
#include "core/navigator.h"
#include "pages/invoices/invoice_card.h"
#include "utils/empty_text.h"
#include "pages/invoices/invoice_colours.h"
#include "utils/toast.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Takes over `value` by reparenting it to the new row, which is why callers may build it without a
// parent. The stretch after the caption pushes the value to the right edge.
QWidget* invoiceDetailRow(const QString& icon, const QString& caption, QWidget* value, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* h = box::row(row, QMargins(14, 12, 14, 12), 10);
    h->addWidget(profile::icon(icon, 18, tokens::kSecondaryGrey, row));
    h->addWidget(profile::label(caption, 13, 400, tokens::kSecondaryGrey, row));
    h->addStretch(1);
    value->setParent(row);
    h->addWidget(value, 0, Qt::AlignRight);
    return row;
}

// With no date the dash is grey whatever `red` says; the flag only matters once there is a day to
// show.
QLabel* invoiceDetailDate(const std::optional<QDateTime>& value, bool red, QWidget* parent)
{
    if (!value)
        return profile::label(QStringLiteral("—"), 13, 500, tokens::kSecondaryGrey, parent);
    return profile::label(invoice_format::cardDate(invoice_format::dayOf(*value)), 13, 600,
        red ? tokens::kDangerRed : tokens::kTextPrimarySlate, parent);
}

// An action tile under the invoice: its icon and caption on a light wash
// while hovered, pressed or focused from the keyboard, never the stock
// focus frame.
class InvoiceActionTile : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // The base paint is not called, so the button draws no text, icon or frame itself; what shows
    // on it are the child widgets that rebuildActions() puts inside. A disabled tile gets no wash
    // either, so a busy one stays plain under the pointer.
    void paintEvent(QPaintEvent*) override
    {
        // Focus counts only if it came by Tab; focus that returns with the window's activation or
        // is set from code leaves the tile unlit.
        const bool lit = isDown() || underMouse() || (hasFocus() && focusReason == Qt::TabFocusReason);
        if (!lit || !isEnabled())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kSelectedRow));
        // Inset by 2 px left and right so neighbouring washes keep a gap: a 100 px wide tile gets
        // a 96 px wash.
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 0, -2, 0), 10, 10);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // The reason is known only while this event is handled, so it is stored for paintEvent()
        // to read later.
        focusReason = event->reason();
        QToolButton::focusInEvent(event);
    }

private:
    Qt::FocusReason focusReason = Qt::OtherFocusReason;
};

} // namespace

struct InvoiceDetailScreen::Private {
    InvoiceModel invoice;
    // One flag per PDF action, written by the busy callback and read by rebuildActions(). They are
    // separate so that one action can run while the other tiles stay usable.
    bool downloading = false;
    bool emailing = false;
    bool sharing = false;
    // Both are set in the constructor before its call to rebuildActions(), which uses them without
    // a null test.
    QHBoxLayout* actions = nullptr;
    QWidget* actionsHost = nullptr;
};

InvoiceDetailScreen* InvoiceDetailScreen::fromRoute()
{
    // If the route carries nothing that converts to an invoice, value() returns a
    // default-constructed one and the screen opens with empty fields.
    return new InvoiceDetailScreen(core::Navigator::instance().arguments().value<InvoiceModel>());
}

InvoiceDetailScreen::InvoiceDetailScreen(InvoiceModel invoice, QWidget* parent)
    : QWidget(parent)
    , InvoicePdfActionsHost(this)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("invoiceDetailScreen"));
    // The parameter is moved from here, so everything below reads the stored copy through `m`.
    d->invoice = std::move(invoice);
    const InvoiceModel& m = d->invoice;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Invoice Details");
    bar.showBackButton = true;
    bar.centerTitle = true;
    bar.onBackPressed = [] { core::Navigator::instance().back(); };
    v->addWidget(new CustomAppBar(bar, this));

    auto* scroll = clearScroll(this, QStringLiteral("invoiceDetailScroll"));
    auto* body = new QWidget;
    auto* col = box::column(body, QMargins(16, 16, 16, 24), 14);
    scroll->setWidget(body);
    // Must follow setWidget(), because QScrollArea switches autoFillBackground on for the widget
    // it is given; the body would then paint over the page background.
    body->setAutoFillBackground(false);
    v->addWidget(scroll, 1);

    // Number and amount.
    auto* head = new QHBoxLayout;
    QLabel* number = profile::label(m.invoiceId, 16, 700, tokens::kBrandBlue, body);
    number->setObjectName(QStringLiteral("invoiceDetailNumber"));
    profile::elide(number);
    head->addWidget(number, 1);
    QLabel* amount
        = profile::label(invoice_format::money(m.currency.symbol, m.amount), 22, 800, tokens::kTextPrimarySlate, body);
    amount->setObjectName(QStringLiteral("invoiceDetailAmount"));
    head->addWidget(amount);
    col->addLayout(head);

    // The badges.
    const QDate today = app_clock::today();
    auto* badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(invoice_widgets::statusBadge(invoice_status::label(m.status), m.status, body));
    const QString timing = invoice_format::timingText(m, today);
    if (!timing.isEmpty()) {
        // Borrows the look of the pending badge, whatever the invoice's own status is.
        QLabel* t = invoice_widgets::statusBadge(timing, InvoiceStatus::pending, body);
        t->setObjectName(QStringLiteral("invoiceTimingBadge"));
        badges->addWidget(t);
    }
    QLabel* kind = profile::boxedLabel(QStringLiteral("Invoice"), 11, 600, tokens::kSecondaryGrey,
        DtCardLook { tokens::color(tokens::kQuietFill), Qt::transparent, 6 }, QMargins(8, 3, 8, 3), body);
    // Keeps the box from growing wider than its text when the row has room to spare.
    kind->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    badges->addWidget(kind);
    badges->addStretch(1);
    col->addLayout(badges);

    // The details.
    QWidget* details = invoice_card::card(body);
    auto* dv = invoice_card::column(details, 0, QMargins(0, 0, 0, 0));
    // Built without a parent; invoiceDetailRow() adopts it together with the avatar and name
    // inside.
    auto* customer = new QWidget;
    auto* ch = box::row(customer, QMargins(0, 0, 0, 0), 8);
    const QString name = m.clientDetails.name;
    // The first letter in upper case: "acme" gives "A", and an empty name gives "?".
    QWidget* avatar = profile::initialsCircle(
        name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), 26, tokens::kBrandBlue, tokens::kBrandBlue);
    ch->addWidget(avatar);
    QLabel* client = profile::label(name, 13, 600, tokens::kTextPrimarySlate, customer);
    client->setObjectName(QStringLiteral("invoiceDetailClient"));
    client->setMaximumWidth(170);
    profile::elide(client);
    // Its own width up to the cap, beside the row's stretch.
    client->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ch->addWidget(client);
    dv->addWidget(invoiceDetailRow(QStringLiteral("person"), QStringLiteral("Customer"), customer, details));
    dv->addWidget(profile::rule(tokens::kBorderGrey));
    // Red if the status is overdue or the due day has passed: a date of the 10th turns red on the
    // 11th, not on the 10th itself. The test for a date comes first because the comparison
    // dereferences it. `today` is the same value the timing text used, so both judge by one day.
    const bool dueRed = m.dueDate && (m.status == InvoiceStatus::overdue || invoice_format::dayOf(*m.dueDate) < today);
    QLabel* due = invoiceDetailDate(m.dueDate, dueRed, nullptr);
    due->setObjectName(QStringLiteral("invoiceDetailDue"));
    dv->addWidget(invoiceDetailRow(QStringLiteral("event"), QStringLiteral("Due Date"), due, details));
    dv->addWidget(profile::rule(tokens::kBorderGrey));
    dv->addWidget(invoiceDetailRow(QStringLiteral("calendar_today"), QStringLiteral("Issue Date"),
        invoiceDetailDate(m.createdOn, false, nullptr), details));
    dv->addWidget(profile::rule(tokens::kBorderGrey));
    QLabel* creator = profile::label(
        m.createdBy ? orDash(m.createdBy->name) : QStringLiteral("—"), 13, 600, tokens::kTextPrimarySlate, nullptr);
    creator->setMaximumWidth(170);
    profile::elide(creator);
    creator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    dv->addWidget(invoiceDetailRow(QStringLiteral("badge"), QStringLiteral("Created By"), creator, details));
    col->addWidget(details);

    // The lines.
    QWidget* items = invoice_card::card(body);
    items->setObjectName(QStringLiteral("invoiceDetailItems"));
    auto* iv = invoice_card::column(items, 10, QMargins(14, 12, 14, 12));
    auto* ih = new QHBoxLayout;
    ih->addWidget(profile::label(QStringLiteral("ITEMS"), 12, 700, tokens::kSecondaryGrey, items));
    ih->addStretch(1);
    const qsizetype lineCount = m.invoiceProducts.size();
    if (lineCount > 0)
        ih->addWidget(profile::label(
            QString::number(lineCount) + (lineCount == 1 ? QStringLiteral(" item") : QStringLiteral(" items")), 12, 500,
            tokens::kSecondaryGrey, items));
    iv->addLayout(ih);
    // An invoice without lines gets the notice alone: no count in the heading, no rule and no
    // subtotal.
    if (lineCount == 0) {
        iv->addWidget(profile::label(QStringLiteral("No items"), 13, 400, tokens::kSecondaryGrey, items));
    } else {
        for (const InvoiceProduct& p : m.invoiceProducts) {
            auto* row = new QHBoxLayout;
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            QLabel* pn = profile::label(p.productName, 14, 600, tokens::kTextPrimarySlate, items);
            pn->setObjectName(QStringLiteral("invoiceDetailLine"));
            profile::elide(pn);
            texts->addWidget(pn);
            const QString qty = invoice_format::quantity(p.quantity);
            // A price above zero adds the unit price and a line total: quantity 3 at 20 shows 60
            // on the right. Otherwise the row shows its quantity only, with nothing on the right.
            if (p.unitPrice > 0) {
                texts->addWidget(
                    profile::label(qty + QStringLiteral(" × ") + invoice_format::money(m.currency.symbol, p.unitPrice),
                        12, 400, tokens::kSecondaryGrey, items));
                row->addLayout(texts, 1);
                row->addWidget(profile::label(invoice_format::money(m.currency.symbol, p.quantity * p.unitPrice), 14,
                                   600, tokens::kTextPrimarySlate, items),
                    0, Qt::AlignTop);
            } else {
                texts->addWidget(profile::label(QStringLiteral("Qty: ") + qty, 12, 400, tokens::kSecondaryGrey, items));
                row->addLayout(texts, 1);
            }
            iv->addLayout(row);
        }
        iv->addWidget(profile::rule(tokens::kBorderGrey));
        auto* sub = new QHBoxLayout;
        sub->addWidget(profile::label(QStringLiteral("Subtotal"), 14, 600, tokens::kTextPrimarySlate, items));
        sub->addStretch(1);
        // Reads the invoice's stored amount, the same figure as at the top of the page, rather
        // than adding up the rows.
        QLabel* subtotal
            = profile::label(invoice_format::money(m.currency.symbol, m.amount), 15, 700, tokens::kBrandBlue, items);
        subtotal->setObjectName(QStringLiteral("invoiceDetailSubtotal"));
        sub->addWidget(subtotal);
        iv->addLayout(sub);
    }
    col->addWidget(items);

    // The PDF actions.
    QWidget* actions = invoice_card::card(body);
    auto* av = invoice_card::column(actions, 10);
    av->addWidget(profile::label(QStringLiteral("ACTIONS"), 12, 700, tokens::kSecondaryGrey, actions));
    // The tiles sit in a widget of their own, so rebuildActions() can empty that layout without
    // touching the heading above it.
    d->actionsHost = new QWidget(actions);
    d->actions = box::row(d->actionsHost, QMargins(0, 0, 0, 0));
    av->addWidget(d->actionsHost);
    col->addWidget(actions);
    rebuildActions();

    auto* remove = new QPushButton(body);
    // The button has no text of its own, its caption being a child label, so assistive tools need
    // the name set here.
    remove->setAccessibleName(QStringLiteral("Delete Invoice"));
    remove->setObjectName(QStringLiteral("invoiceDeleteButton"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFixedHeight(46);
    remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; "
                                         "font-size: 14px; font-weight: 600; }")
                              .arg(tokens::css(tokens::kDangerRed), tokens::css(tokens::kChipRedFill)));
    // The coroutine starts running inside the click and returns at its first wait; the screen is
    // the context of the connection.
    connect(remove, &QPushButton::clicked, this, [this] { QCoro::connect(confirmDelete(), this, [] {}); });
    auto* removeLook = box::row(remove, QMargins(0, 0, 0, 0));
    removeLook->addStretch(1);
    QLabel* bin = profile::icon(QStringLiteral("delete_outline"), 18, tokens::kDangerRed, remove);
    // Lets the pointer through, so a press on the icon counts as a press on the button.
    bin->setAttribute(Qt::WA_TransparentForMouseEvents);
    removeLook->addWidget(bin);
    QLabel* removeText = profile::label(QStringLiteral("Delete Invoice"), 14, 600, tokens::kDangerRed, remove);
    removeText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Replaces the label's whole style sheet, hence the colour is given again; the transparent
    // background lets the button's fill show behind the text.
    removeText->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(tokens::css(tokens::kDangerRed)));
    removeLook->addWidget(removeText);
    removeLook->addStretch(1);
    col->addWidget(remove);
    // Without a creation date this line is left out, while the Issue Date row above shows a dash.
    if (m.createdOn) {
        QLabel* created = profile::label(
            QStringLiteral("Created on ") + invoice_format::cardDate(invoice_format::dayOf(*m.createdOn)), 12, 400,
            tokens::kSecondaryGrey, body);
        created->setAlignment(Qt::AlignCenter);
        col->addWidget(created);
    }
    // Takes up spare height, so a short invoice stays at the top instead of spreading out.
    col->addStretch(1);
    useThinScrollBars(this);
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
InvoiceDetailScreen::~InvoiceDetailScreen() = default;

const InvoiceModel& InvoiceDetailScreen::invoice() const
{
    // A reference into the screen's own state, valid only as long as the screen lives.
    return d->invoice;
}

// Throws away the current tiles and builds new ones from the three busy flags. It runs once from
// the constructor and again on each busy change, so a pointer to a tile must not be kept across
// calls.
void InvoiceDetailScreen::rebuildActions()
{
    while (QLayoutItem* item = d->actions->takeAt(0)) {
        // deleteLater() is needed because this can run inside a tile's own click: Download calls
        // busy(true) before its first wait, which lands here while that tile is still emitting the
        // signal. The layout item belongs to the caller after takeAt() and can be deleted at once.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QPointer<InvoiceDetailScreen> self(this);
    const struct {
        const char* caption;
        const char* icon;
        const char* name;
        bool busy;
        // Selects both the flag and the handler in the click code below, so a number must mean the
        // same action in both places: 0 email, 1 download, 2 share.
        int which;
    } buttons[] = {
        { "Send Email", "mail", "invoiceEmailAction", d->emailing, 0 },
        { "Download", "download", "invoiceDownloadAction", d->downloading, 1 },
        { "Share", "share", "invoiceShareAction", d->sharing, 2 },
    };
    for (const auto& b : buttons) {
        auto* tile = new InvoiceActionTile(d->actionsHost);
        tile->setObjectName(QString::fromLatin1(b.name));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setAutoRaise(true);
        tile->setFixedHeight(78);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* tv = box::column(tile, QMargins(0, 4, 0, 4), 6);
        // The square has no layout, so its content is centred by hand: a 20 px spinner at (44 -
        // 20) / 2 = 12, a 22 px icon at (44 - 22) / 2 = 11.
        auto* square = new QWidget(tile);
        square->setFixedSize(44, 44);
        square->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 10px;").arg(tokens::css(tokens::kBrandBlueWash)));
        if (b.busy) {
            auto* spin = new CircularProgress(20, tokens::color(tokens::kBrandBlue), square);
            spin->move(12, 12);
        } else {
            QLabel* glyph = profile::icon(QString::fromLatin1(b.icon), 22, tokens::kBrandBlue, square);
            glyph->move(11, 11);
        }
        tv->addWidget(square, 0, Qt::AlignHCenter);
        tv->addWidget(profile::label(QString::fromLatin1(b.caption), 12, 500, tokens::kTextPrimarySlate, tile), 0,
            Qt::AlignHCenter);
        // Comes after the last child is created, since it reaches only those that exist. With them
        // transparent, hover and clicks anywhere on the tile belong to the button.
        for (QWidget* child : tile->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A disabled tile cannot start the same action twice while it is running.
        tile->setEnabled(!b.busy);
        const int which = b.which;
        connect(tile, &QToolButton::clicked, this, [self, which] {
            if (!self)
                return;
            // Holds copies of `self` and `which`, because the action calls it after this click has
            // returned and the tile may have been replaced.
            const auto busy = [self, which](bool on) {
                if (!self)
                    return;
                (which == 0 ? self->d->emailing : which == 1 ? self->d->downloading : self->d->sharing) = on;
                self->rebuildActions();
            };
            // The handlers take the invoice by value, so their coroutines keep their own copy even
            // if the screen closes.
            const InvoiceModel invoice = self->d->invoice;
            // The email handler shows the template sheet first, so this tile turns busy only after
            // a template is chosen.
            if (which == 0)
                QCoro::connect(self->handleEmailInvoice(invoice, busy), self.data(), [] {});
            else if (which == 1)
                QCoro::connect(self->handleDownloadInvoice(invoice, busy), self.data(), [] {});
            else
                QCoro::connect(self->handleShareInvoice(invoice, busy), self.data(), [] {});
        });
        d->actions->addWidget(tile, 1);
    }
}

// Asks, deletes, then leaves the page. A refusal ends it without any change.
QCoro::Task<> InvoiceDetailScreen::confirmDelete()
{
    const QPointer<InvoiceDetailScreen> self(this);
    DtConfirmDialog::Options question;
    question.title = QStringLiteral("Delete Invoice");
    question.message = QStringLiteral("Are you sure you want to delete this invoice? This action cannot be undone.");
    question.confirmLabel = QStringLiteral("Delete");
    const bool yes = co_await DtConfirmDialog::ask(question);
    // The screen can be gone by the time the dialog is answered, and `d` with it; past this test
    // both may be used until the next wait.
    if (!yes || !self)
        co_return;
    const bool deleted = co_await InvoiceController::deleteInvoice(d->invoice.invoiceId);
    if (!self)
        co_return;
    // After a failure the screen stays open with its delete button, so the user can try again.
    if (!deleted) {
        customSnackBar(QStringLiteral("Failed to delete invoice. Please try again."), ToastType::failed);
        co_return;
    }
    core::Navigator::instance().back();
}

void InvoiceDetailScreen::paintEvent(QPaintEvent*)
{
    // Fills the whole widget; the cards in the scroll area are painted over it.
    QPainter(this).fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}
