/*
 * Builds the compact invites screen: a tabbed list of invites, the card for each row, and the
 * dialog that sends new ones. Rows live in lists owned by the shared InvitesController. Each tab
 * watches its list and rebuilds its cards when the rows, the selection mode or the chosen ids
 * change, and the cards hand taps, holds and menu clicks back through callbacks. The screen
 * watches the same lists to decide when its select and add buttons show. Deleting and sending run
 * as coroutines that may outlast the widget that started them, so they check their pointers after
 * each wait.
 */
#include "pages/invites/compact/invites_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/invites/compact/vertical_icon_button.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/invites_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/compact_member_screen.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"
#include "utils/toast.h"
#include "utils/plain_text.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The dialog's greatest width. The placement in show() also keeps kSendInviteInset free at each
// side, so on narrow areas the inset decides the width instead.
constexpr int kSendInviteWidth = 330;
constexpr int kSendInviteInset = 16;

// Upper-cases the first letter and lower-cases the rest, so "PENDING" and "pending" both read
// "Pending". Empty text comes back as it is.
QString inviteCapitalised(const QString& text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1).toLower();
}

// Expects the status in lower case, as the card's constructor passes it. A status outside the
// three listed, an empty one included, gets the grey.
tokens::Colour inviteStatusColour(const QString& status)
{
    return valueFor(status,
        { { u"completed", tokens::kSuccessGreen }, { u"pending", tokens::kWarningOrange },
            { u"expired", tokens::kDangerRed } },
        tokens::kSecondaryGrey);
}

QString compactDeleteInvitesText(qsizetype n)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(n) + QStringLiteral(" invite(s)?");
}

// Takes a count it does not use, so that it has the same signature as compactDeleteInvitesText and
// can be passed to askDelete in its place. The invite deleted from a card's menu need not be among
// the chosen ones, so a count of the selection would mislead.
QString compactDeleteOneInviteText(qsizetype)
{
    return QStringLiteral("Are you sure you want to delete this invite?");
}

QToolButton* inviteIconButton(const QString& icon, const QString& tip, tokens::Colour colour, QWidget* parent)
{
    // The lambda captures the icon and colour by reference, so it may run only while this function
    // is still on the stack; it must not be kept for later.
    QToolButton* b = centredGlyphButton(
        QSize(32, 32), [&](QWidget* on) -> QWidget* { return profile::icon(icon, 20, colour, on); }, parent);
    b->setToolTip(plainToolTip(tip));
    return b;
}

// Copies the signed-in user's signup link (no system share sheet here).
void copyOwnInviteLink()
{
    QGuiApplication::clipboard()->setText(InvitesController::ownSignupLink());
    customSnackBar(QStringLiteral("Invite link copied to clipboard"), ToastType::success);
}

} // namespace

// ---- The card ---------------------------------------------------------------------

InviteListItem::InviteListItem(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("inviteListItem"));
    setProperty("inviteId", m_o.row.id);
    // Read from m_o, not from the constructor's argument, which has been moved from by now.
    const InviteRow& row = m_o.row;
    // Lower-cased once here, because the colour lookup and the pending check further down compare
    // with lower-case words.
    const QString status = row.value("status").toLower();
    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* card = new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12 }, this);
    card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    outer->addWidget(card);
    auto* line = box::row(card, QMargins(12, 12, 8, 12), 12);
    CircularCommonWidget::Options badge;
    badge.selectionMode = m_o.selectionMode;
    badge.selected = m_o.selected;
    switch (inviteTypeOf(row.value("type"))) {
    case InviteType::email:
        badge.svgIconPath = QStringLiteral(":/assets/svg/email.svg");
        break;
    case InviteType::whatsapp:
        badge.svgIconPath = QStringLiteral(":/assets/svg/whatsapp.svg");
        break;
    case InviteType::url:
        badge.svgIconPath = QStringLiteral(":/assets/svg/invites.svg");
        break;
    }
    badge.svgColor = tokens::color(tokens::kBrandBlue);
    auto* circle = new CircularCommonWidget(badge, card);
    // Mouse events over the circle go to the card beneath it, so the circle does not take a press
    // meant for the row.
    circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(circle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* top = new QHBoxLayout;
    QLabel* title = profile::label(titleOf(row), 15, 600, tokens::kTextOnSurface, card);
    title->setObjectName(QStringLiteral("inviteTitle"));
    profile::elide(title);
    top->addWidget(title, 1);
    auto* more = inviteIconButton(QStringLiteral("more_vert"), QStringLiteral("More"), tokens::kSecondaryGrey, card);
    more->setObjectName(QStringLiteral("inviteMore"));
    // The callback is looked up at the click, not at construction, and may be empty, in which case
    // the click does nothing. Resend and the long press work the same way.
    connect(more, &QToolButton::clicked, this, [this] {
        if (m_o.onMore)
            m_o.onMore();
    });
    m_more = more;
    top->addWidget(more);
    texts->addLayout(top);
    // A blank name (empty, or null as the row keeps it) is no name either.
    const QString named = row.hasKey("inviter_name") ? row.value("inviter_name").trimmed() : QString();
    const QString inviter = named.isEmpty() ? QStringLiteral("No inviter name") : named;
    QLabel* by = profile::label(QStringLiteral("Invited by ") + inviter, 13, 400, tokens::kSecondaryGrey, card);
    by->setObjectName(QStringLiteral("inviteInviter"));
    profile::elide(by);
    texts->addWidget(by);
    texts->addWidget(profile::label(dateLineOf(row), 12, 400, tokens::kSecondaryGrey, card));
    auto* bottom = new QHBoxLayout;
    // One colour serves twice: at full strength for the pill's text and as a light tint for its
    // background.
    const tokens::Colour colour = inviteStatusColour(status);
    QLabel* pill = profile::boxedLabel(QStringLiteral("Status: ") + inviteCapitalised(status), 11, 600, colour,
        DtCardLook { profile::tint(colour, 0.1), Qt::transparent, 10 }, QMargins(8, 3, 8, 3), card);
    pill->setObjectName(QStringLiteral("inviteStatus"));
    bottom->addWidget(pill, 0, Qt::AlignLeft);
    bottom->addStretch(1);
    // Only a pending invite can be sent again, so on other cards no button is made and m_resend is
    // not set here.
    if (status == u"pending") {
        auto* resend = styledButton(QStringLiteral("Resend"), QStringLiteral("inviteResend"),
            QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;}").arg(tokens::css(tokens::kBrandBlue)),
            card);
        resend->setFlat(true);
        connect(resend, &QPushButton::clicked, this, [this] {
            if (m_o.onResend)
                m_o.onResend();
        });
        m_resend = resend;
        bottom->addWidget(resend);
    }
    texts->addLayout(bottom);
    line->addLayout(texts, 1);

    // Measures the long press. mousePressEvent starts it and mouseReleaseEvent stops it, so it
    // fires only when the left button has been held for 500 ms.
    m_press = new QTimer(this);
    m_press->setSingleShot(true);
    m_press->setInterval(500);
    connect(m_press, &QTimer::timeout, this, [this] {
        // Remembers that the hold has been dealt with. In the tab's callbacks both a hold and a
        // tap toggle the row, so without this the release that ends the hold could undo the choice
        // it had just made.
        m_longPressed = true;
        if (m_o.onLongPress)
            m_o.onLongPress();
    });
}

// The title depends on how the invite was sent: the address for email, the dial code and number
// for WhatsApp (91 and 9876543210 give "91-9876543210"), and a fixed word for a link.
QString InviteListItem::titleOf(const InviteRow& row)
{
    switch (inviteTypeOf(row.value("type"))) {
    case InviteType::email:
        return row.hasKey("email") ? row.value("email") : QStringLiteral("No email");
    case InviteType::whatsapp:
        return row.value("country_code") + u'-' + row.value("phone");
    case InviteType::url:
        return QStringLiteral("Url");
    }
    // Reached only if the type holds a value outside the cases above; the title is then empty.
    return {};
}

// Shows the signup date for a completed invite that has one. A completed invite without that key
// falls back to the date it was sent, like the other statuses.
QString InviteListItem::dateLineOf(const InviteRow& row)
{
    if (row.value("status").toLower() == u"completed" && row.hasKey("signup_date"))
        return QStringLiteral("Joined ") + row.value("signup_date");
    return QStringLiteral("Invited ") + row.value("date");
}

// Only the left button starts the long-press timer. The flag is cleared at each new press, so an
// earlier hold does not spoil the next tap.
void InviteListItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_longPressed = false;
        m_press->start();
    }
    QWidget::mousePressEvent(event);
}

void InviteListItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A timer that is not running means that the hold has already fired or that no left press
    // began here; neither counts as a tap. This must be read before stop(), which would make it
    // true for every release.
    const bool wasLong = m_longPressed || !m_press->isActive();
    m_press->stop();
    // The release must also fall inside the card, so a press can be called off by dragging away
    // before letting go.
    if (event->button() == Qt::LeftButton && !wasLong && rect().contains(event->position().toPoint()) && m_o.onTap)
        m_o.onTap();
    QWidget::mouseReleaseEvent(event);
}

// ---- The send dialog ------------------------------------------------------------

struct SendInviteDialog::Private {
    QPointer<InvitesController> c;
    bool whatsapp = false;
    QStringList emails; // in the order added
    TextEditingController email;
    TextEditingController phone;
    // The picker writes the chosen country into this and countryName. It is optional because there
    // may be no choice, so readers fall back to empty text, which canSend() refuses.
    core::Rx<std::optional<QString>> dialCode { QStringLiteral("91") };
    core::Rx<std::optional<QString>> countryName { QStringLiteral("India") };
    VerticalEmailButton* emailKind = nullptr;
    VerticalWhatsAppButton* whatsappKind = nullptr;
    QWidget* emailForm = nullptr;
    QWidget* whatsappForm = nullptr;
    QWidget* chips = nullptr;
    QVBoxLayout* chipsLayout = nullptr;
    PrimaryButton* invite = nullptr;
    // Declared last, so it is destroyed first: the subscriptions bound to it end before dialCode
    // and the other members go.
    core::Lifetime lifetime;

    // Keeps the digits and drops spaces, dashes, brackets and plus signs, so that the length
    // checks count digits only: "98765-43210" counts as 10.
    static QString digitsOf(const QString& text)
    {
        QString digits;
        for (const QChar ch : text)
            if (ch.isDigit())
                digits += ch;
        return digits;
    }
    // Decides whether Invite has an action. For email, one added address is enough, or a valid one
    // still in the field, so a single address need not be added first. For WhatsApp it takes 10 to
    // 14 digits and a dial code that is not blank.
    bool canSend() const
    {
        if (!whatsapp) {
            const QString t = email.text().trimmed();
            return !emails.isEmpty() || (!t.isEmpty() && isValidEmail(t));
        }
        const qsizetype n = digitsOf(phone.text()).size();
        // The same limits stand in the phone field's validator; change both together, or the
        // field's message and the button will disagree.
        return n >= 10 && n <= 14 && !dialCode.peek().value_or(QString()).trimmed().isEmpty();
    }
};

SendInviteDialog::SendInviteDialog(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("sendInviteDialog"));
    setMaximumWidth(kSendInviteWidth);
    // Kept in a QPointer and checked for null wherever it is used, because the dialog does not own
    // the controller.
    d->c = core::findOrPut<InvitesController>();
    auto* v = box::column(this, QMargins(18, 16, 18, 18), 12);
    auto* head = new QHBoxLayout;
    head->addWidget(profile::label(QStringLiteral("Send Invites"), 17, 700, tokens::kTextOnSurface, this), 1);
    auto* close = inviteIconButton(QStringLiteral("close"), QStringLiteral("Close"), tokens::kSecondaryGrey, this);
    close->setObjectName(QStringLiteral("sendInviteDialogClose"));
    connect(close, &QToolButton::clicked, this, [this] { DtOverlayRoute::closeOf(this); });
    head->addWidget(close);
    v->addLayout(head);
    QLabel* intro = profile::label(QStringLiteral("Invite Users Via Email, WhatsApp, or Shareable Link ..."), 13, 400,
        tokens::kSecondaryGrey, this);
    intro->setWordWrap(true);
    v->addWidget(intro);
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(10);
    // Switches between the two forms without clearing either, so what was typed survives a change
    // of mind. It reaches both forms and, through refresh(), the Invite button, so it must not run
    // until the constructor has made all three.
    const auto chooseKind = [this](bool whatsapp) {
        d->whatsapp = whatsapp;
        d->emailKind->setSelected(!whatsapp);
        d->whatsappKind->setSelected(whatsapp);
        d->emailForm->setVisible(!whatsapp);
        d->whatsappForm->setVisible(whatsapp);
        refresh();
    };
    // The starting selection, email on and WhatsApp off, has to match Private::whatsapp being
    // false and the WhatsApp form being hidden at the end of its setup.
    d->emailKind = new VerticalEmailButton(
        true, [chooseKind] { chooseKind(false); }, this);
    d->whatsappKind = new VerticalWhatsAppButton(
        false, [chooseKind] { chooseKind(true); }, this);
    kinds->addWidget(d->emailKind, 1);
    kinds->addWidget(d->whatsappKind, 1);
    v->addLayout(kinds);

    d->emailForm = new QWidget(this);
    auto* ev = box::column(d->emailForm, QMargins(0, 0, 0, 0), 8);
    ev->addWidget(profile::label(QStringLiteral("Email"), 13, 600, tokens::kTextOnSurface, d->emailForm));
    AppTextField::Options eo;
    eo.controller = &d->email;
    eo.hintText = QStringLiteral("example@gmail.com");
    eo.keyboardType = TextInputType::emailAddress;
    eo.onChanged = [this](const QString&) { refresh(); };
    // Enter in the field and the plus button both go through addEmail(), so the checks for bad and
    // repeated addresses hold for either way in.
    eo.onFieldSubmitted = [this](const QString&) { addEmail(); };
    eo.suffixIcon = [this](QWidget* parent) -> QWidget* {
        auto* add
            = inviteIconButton(QStringLiteral("add_circle"), QStringLiteral("Add email"), tokens::kBrandBlue, parent);
        add->setObjectName(QStringLiteral("sendInviteDialogAdd"));
        connect(add, &QToolButton::clicked, this, [this] { addEmail(); });
        return add;
    };
    auto* emailField = new AppTextField(eo, d->emailForm);
    emailField->setObjectName(QStringLiteral("sendInviteDialogEmail"));
    ev->addWidget(emailField);
    d->chips = new QWidget(d->emailForm);
    d->chipsLayout = box::column(d->chips, QMargins(0, 0, 0, 0), 4);
    ev->addWidget(d->chips);
    v->addWidget(d->emailForm);

    d->whatsappForm = new QWidget(this);
    auto* wv = box::column(d->whatsappForm, QMargins(0, 0, 0, 0), 8);
    wv->addWidget(
        profile::label(QStringLiteral("WhatsApp Mobile No"), 13, 600, tokens::kTextOnSurface, d->whatsappForm));
    CountryCodePickerField::Binding b;
    b.compact = true;
    b.controller = &d->phone;
    b.countryCode = &d->dialCode;
    b.countryName = &d->countryName;
    b.hint = QStringLiteral("Enter Mobile No...");
    // Supplies the message under the phone field. The number is checked before the country, so
    // when both are wrong the number is reported first.
    b.validator = [this](const QString& text) -> std::optional<QString> {
        const qsizetype n = Private::digitsOf(text).size();
        if (n < 10 || n > 14)
            return QStringLiteral("Enter valid WhatsApp number (10–14 digits)");
        if (d->dialCode.peek().value_or(QString()).trimmed().isEmpty())
            return QStringLiteral("Select country code");
        return std::nullopt;
    };
    auto* phoneField = new CountryCodePickerField(b, d->whatsappForm);
    phoneField->setObjectName(QStringLiteral("sendInviteDialogPhone"));
    wv->addWidget(phoneField);
    d->whatsappForm->hide();
    v->addWidget(d->whatsappForm);

    PrimaryButton::Options po;
    po.label = QStringLiteral("Invite");
    po.height = 50;
    d->invite = new PrimaryButton(po, this);
    d->invite->setObjectName(QStringLiteral("sendInviteDialogInvite"));
    v->addWidget(d->invite);
    // The email field reports typing through its onChanged option. The phone field has no such
    // hook set here, so its controller's signal is used to keep the Invite button up to date.
    QObject::connect(&d->phone, &TextEditingController::textChanged, this, [this] { refresh(); });
    d->dialCode.changes(d->lifetime, [this](const std::optional<QString>&) { refresh(); });
    // Sending is a state of the shared controller, so the button follows it even when this dialog
    // did not start the sending.
    if (d->c)
        d->c->isSending.changes(d->lifetime, [this](bool) { refresh(); });
    // Sets the button's first state. It comes last because refresh() needs d->invite, and with
    // both fields empty it leaves the button without an action.
    refresh();
}

SendInviteDialog::~SendInviteDialog() = default;

bool SendInviteDialog::isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9.]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

// Moves the typed address into the list. Empty text is ignored without a message; a bad or
// repeated address brings a toast and stays in the field to be corrected.
void SendInviteDialog::addEmail()
{
    const QString text = d->email.text().trimmed();
    if (text.isEmpty())
        return;
    if (!isValidEmail(text)) {
        customSnackBar(QStringLiteral("Please enter a valid email address"), ToastType::failed);
        return;
    }
    if (d->emails.contains(text)) {
        customSnackBar(QStringLiteral("This email has already been added"), ToastType::failed);
        return;
    }
    d->emails.append(text);
    d->email.clear();
    rebuildChips();
    refresh();
}

void SendInviteDialog::rebuildChips()
{
    // Deleting a layout item does not delete its widget, so both are deleted. Deleting the chip
    // takes its label and button with it.
    while (QLayoutItem* item = d->chipsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Newest first.
    for (auto it = d->emails.crbegin(); it != d->emails.crend(); ++it) {
        const QString email = *it;
        auto* chip = new QWidget(d->chips);
        chip->setObjectName(QStringLiteral("sendInviteDialogChip"));
        auto* h = box::row(chip, QMargins(0, 0, 0, 0));
        QLabel* text = profile::label(email, 13, 500, tokens::kBrandBlue, chip);
        profile::elide(text);
        h->addWidget(text, 1);
        auto* remove = inviteIconButton(QStringLiteral("close"), QStringLiteral("Remove"), tokens::kBrandBlue, chip);
        connect(remove, &QToolButton::clicked, this, [this, email] {
            d->emails.removeAll(email);
            // The rebuild deletes the very button whose click is being handled, so it waits until
            // control is back in the event loop. Having the dialog as context drops the call if
            // the dialog goes first.
            QTimer::singleShot(0, this, [this] {
                rebuildChips();
                refresh();
            });
        });
        h->addWidget(remove);
        d->chipsLayout->addWidget(chip);
    }
    // An empty list hides the holder, so it leaves no gap under the email field.
    d->chips->setVisible(!d->emails.isEmpty());
}

bool SendInviteDialog::event(QEvent* event)
{
    // The base class handles the event first, so the layout has taken in the change before the
    // overlay measures the dialog again.
    const bool handled = QWidget::event(event);
    // The card grows and shrinks with its chips, or its fields are squeezed
    // into the height it had.
    if (event->type() == QEvent::LayoutRequest)
        if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget()))
            layer->place();
    return handled;
}

// Works out the Invite button's spinner and action from the present state. It has to be called
// after each change that canSend() or the sending state depends on; an empty function takes the
// action away, which also stops a second send while one is running.
void SendInviteDialog::refresh()
{
    const bool sending = d->c && d->c->isSending.peek();
    d->invite->setLoading(sending);
    d->invite->setOnPressed(d->canSend() && !sending
            ? std::function<void()>([this] { QCoro::connect(send(), this, [] {}); })
            : std::function<void()>());
}

// Sends what the chosen form holds. The dialog can be closed during the wait, and its members with
// it, so after the co_await the code relies on its own pointers to the controller and the dialog.
QCoro::Task<> SendInviteDialog::send()
{
    QPointer<InvitesController> c = d->c;
    if (!c)
        co_return;
    // The body is built before the wait, while the fields still exist. With no added addresses the
    // typed one is sent alone; canSend() has already found it valid.
    json::Object body = d->whatsapp
        ? InvitesController::whatsappBody(d->phone.text(), d->dialCode.peek().value_or(QString()))
        : InvitesController::emailBody(d->emails.isEmpty() ? QStringList { d->email.text().trimmed() } : d->emails);
    QPointer<SendInviteDialog> self(this);
    const bool ok = co_await c->sendInvitations(std::move(body));
    // The dialog closes whatever the answer.
    if (self)
        DtOverlayRoute::closeOf(self);
    if (ok)
        customSnackBar(QStringLiteral("Invitation sent successfully"), ToastType::success);
    else if (c)
        customSnackBar(c->errorMessage.peek(), ToastType::failed);
}

// A plain QWidget subclass draws nothing by itself, so the white rounded card behind the fields is
// painted here.
void SendInviteDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), 14, 14);
}

void SendInviteDialog::show()
{
    OverlayOptions o;
    // Centred at its width, narrower on a phone, with room at both sides.
    o.placement = [](const QRect& area, QWidget* content) {
        // On an area 360 wide this gives min(330, 360 - 32) = 328; from 362 upwards it stays at
        // 330.
        const int width = std::min(kSendInviteWidth, area.width() - 2 * kSendInviteInset);
        // The introduction wraps, so the height depends on the width just chosen. The plain size
        // hint is the fallback, and the area's height is the upper limit.
        const int tall = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        QRect r(0, 0, width, std::min(tall, area.height()));
        r.moveCenter(area.center());
        return r;
    };
    DtOverlayRoute::push(new SendInviteDialog, o);
}

// ---- The tabs -----------------------------------------------------------------

namespace {

// One tab's texts, plus the status string that picks the controller's list and goes with its
// fetch, refresh and delete calls. The status is therefore data, not wording to be edited freely.
struct CompactInviteTabSpec {
    const char* title;
    const char* status;
    const char* label;
    const char* empty;
};
// The order here is the order of the tabs, the pages and tabViews. The TabController in
// InvitesScreen is given the count 3 by hand, so a new entry needs that changed too.
constexpr CompactInviteTabSpec kCompactInviteTabs[] = {
    { "All Invites", "", "All Invites", "No invites found" },
    { "Pending", "Pending", "Pending", "No pending invites found" },
    { "Completed", "Completed", "Completed", "No completed invites" },
};

class InvitesCompactTab : public QWidget {
public:
    // Needs a controller that is not null, since it takes the list's address straight away; the
    // screen makes tabs only when it has one. The search text controller is shared by the tabs.
    InvitesCompactTab(InvitesController* controller, const CompactInviteTabSpec& spec, TextEditingController* search)
        : m_c(controller)
        , m_status(QString::fromLatin1(spec.status))
        , m_list(&controller->listFor(m_status))
    {
        setObjectName(QStringLiteral("invitesCompactTab"));
        QPointer<InvitesController> c(controller);
        const QString status = m_status;
        m_f.sync = [this] { sync(); };
        m_f.build(
            this,
            [this, c, status] {
                // The pull indicator is told to finish once the refresh has ended, whatever it
                // brought.
                if (c)
                    QCoro::connect(c->refreshInvites(status), this, [this] { m_f.refresh.refreshCompleted(true); });
            },
            [this, c, status] {
                if (c)
                    QCoro::connect(c->fetchInvites(true, status), this, [this] { m_f.refresh.loadComplete(); });
            });
        // Leaves space after the last row, so the screen's floating button does not cover it.
        m_f.smart->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
        m_f.addSelectionBar(false, &m_list->state);
        m_f.selection->setObjectName(QStringLiteral("invitesSelectionBar"));
        // Must follow addSelectionBar(), which makes the bar that holds this button.
        connect(m_f.selection->deleteButton, &QPushButton::clicked, this, [this] { m_lifetime.start(deleteChosen()); });
        m_f.search = m_f.makeSearch(search,
            [c](const QString& text) {
                if (c)
                    c->onSearchChanged(text);
            },
            {});
        m_f.search->setObjectName(QStringLiteral("invitesSearch"));
        m_f.layout->addWidget(m_f.search);
        m_f.shimmer = new TeamListShimmer(8, m_f.column);
        m_f.layout->addWidget(m_f.shimmer);
        EmptyStateWidget::Options eo;
        eo.imagePath = QStringLiteral(":/assets/svg/invites.svg");
        eo.buttonText = QStringLiteral("Invite Users");
        // The button under an empty list copies the user's own signup link and does not open the
        // send dialog.
        eo.onButtonPressed = [] { copyOwnInviteLink(); };
        eo.isPrimaryBtnShow = true;
        eo.isSecondaryBtnShow = false;
        m_f.empty = new EmptyStateWidget(QString::fromLatin1(spec.empty), eo, m_f.column);
        m_f.empty->setObjectName(QStringLiteral("invitesEmpty"));
        m_f.layout->addWidget(m_f.empty);
        m_f.addFailure([this, c, status] {
            if (c)
                m_lifetime.start(c->refreshInvites(status));
        });
        RecordList<InviteRow>* list = m_list;
        m_f.addCount([list] { return QString::number(list->state.total.peek()); }, QString::fromLatin1(spec.label));
        m_f.count->setObjectName(QStringLiteral("invitesCount"));
        m_f.addRows();
        m_f.watch(m_list->state, m_lifetime);
        // The first sync comes last because it uses the search field, the count and the rows made
        // above.
        sync();
    }

    RecordList<InviteRow>* list() const { return m_list; }
    const QString& status() const { return m_status; }

private:
    QList<InviteRow> shownRows() const
    {
        QList<InviteRow> rows = m_list->state.rows.peek();
        // The pending tab shows pending rows only, whatever else came.
        if (m_status == u"Pending")
            rows.removeIf([](const InviteRow& r) { return r.value("status") != u"pending"; });
        return rows;
    }

    // Brings the tab in line with its list. The parts that show or hide are updated on each call;
    // the cards are rebuilt only when changedRows() reports a difference.
    void sync()
    {
        if (!m_c)
            return;
        const core::ListState<InviteRow>& s = m_list->state;
        m_f.showState(s);
        const bool selecting = s.selectionMode.peek();
        m_f.search->setVisible(!selecting && !s.isLoading.peek());
        // The count stands aside while rows are chosen.
        if (selecting)
            m_f.count->hide();
        const QList<InviteRow> rows = shownRows();
        const QList<qint64> chosen = s.selectedIds.peek();
        // The selection mode and the chosen ids are compared along with the rows, because a card
        // takes both when it is built and has to be replaced to show a change in them.
        if (!m_f.changedRows(rows, selecting, chosen))
            return;
        m_f.clearRows();
        QPointer<InvitesController> c(m_c);
        core::ListState<InviteRow>* state = &m_list->state;
        const QString status = m_status;
        for (const InviteRow& r : rows) {
            const qint64 id = r.id;
            InviteListItem::Options o;
            o.row = r;
            o.selectionMode = selecting;
            o.selected = chosen.contains(id);
            // A tap does something only in selection mode. An id below zero marks a row that
            // cannot be acted on: it is not toggled here, nor chosen by a hold, resent or deleted.
            o.onTap = [state, id] {
                if (state->selectionMode.peek() && id >= 0)
                    state->toggle(id);
            };
            // A hold enters selection mode if need be and toggles the row, so the first hold
            // leaves that row chosen.
            o.onLongPress = [state, id] {
                if (id < 0)
                    return;
                if (!state->selectionMode.peek())
                    state->setSelectionMode(true);
                state->toggle(id);
            };
            o.onResend = [c, id] {
                if (id < 0) {
                    customSnackBar(QStringLiteral("Invalid invite"), ToastType::failed);
                    return;
                }
                // The controller is the context here, not the card or the tab, because a sync may
                // replace the card while the request runs. The result is ignored at this point.
                if (c)
                    QCoro::connect(c->resendInvite(id), c.data(), [](bool) {});
            };
            const QString code = r.value("invite_code");
            QPointer<InvitesCompactTab> self(this);
            o.onMore = [self, code, id] {
                // The coroutine belongs to the tab's lifetime, not the card's: the rows can be
                // rebuilt while the sheet is open, and the menu must still work on the code and id
                // it was opened with.
                if (self)
                    self->m_lifetime.start(self->moreOptions(code, id));
            };
            m_f.rowsLayout->addWidget(new InviteListItem(std::move(o), m_f.rows));
        }
    }

    // The arguments are taken by value, because references to the caller's strings could be gone
    // after the first wait.
    QCoro::Task<> moreOptions(QString code, qint64 id)
    {
        QPointer<InvitesCompactTab> self(this);
        const std::optional<QString> choice
            = co_await CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; },
                { QStringLiteral("Copy"), QStringLiteral("Delete") }, QStringLiteral("Options"));
        if (!self || !choice)
            co_return;
        // The labels in the sheet are also the values compared here, so renaming one means
        // changing both places. Whatever is not "Copy" goes on to the delete path, which starts by
        // refusing an id below zero.
        if (*choice == u"Copy") {
            QGuiApplication::clipboard()->setText(InvitesController::signupLinkFor(code));
            customSnackBar(QStringLiteral("Invite link copied to clipboard"), ToastType::success);
            co_return;
        }
        if (id < 0)
            co_return;
        const bool yes = co_await compact_list::askDelete(
            QStringLiteral("Delete Invite"), &m_list->state.selectedIds, &compactDeleteOneInviteText);
        // The question may stay open for long, so the tab and the controller are both checked
        // again before the deletion starts.
        if (!self || !yes || !m_c)
            co_return;
        const BulkOutcome outcome = co_await m_c->deleteRows({ id }, m_status);
        if (!self)
            co_return;
        // Both conditions are required, so an outcome in which nothing was deleted is reported as
        // a failure. The controller's message is preferred, with a fixed text if it is empty or
        // the controller has gone.
        if (outcome.allDone() && outcome.anyDone())
            customSnackBar(QStringLiteral("Invite deleted successfully"), ToastType::success);
        else
            customSnackBar(m_c && !m_c->errorMessage.peek().isEmpty() ? m_c->errorMessage.peek()
                                                                      : QStringLiteral("Failed to delete invite"),
                ToastType::failed);
    }

    QCoro::Task<> deleteChosen()
    {
        QPointer<InvitesCompactTab> self(this);
        const bool yes = co_await compact_list::askDelete(
            QStringLiteral("Delete Invites"), &m_list->state.selectedIds, &compactDeleteInvitesText);
        if (!self || !yes || !m_c)
            co_return;
        // The chosen ids are read after the question is answered, so the deletion covers the
        // selection as it stands at that moment.
        const BulkOutcome outcome = co_await m_c->deleteRows(m_list->state.selectedIds.peek(), m_status);
        if (!self)
            co_return;
        if (outcome.allDone() && outcome.anyDone()) {
            customSnackBar(QStringLiteral("Invites deleted successfully"), ToastType::success);
            // Selection mode ends only on success. After a failure this method leaves the choice
            // as it was, so the user can try again.
            m_list->state.setSelectionMode(false);
        } else {
            customSnackBar(m_c && !m_c->errorMessage.peek().isEmpty() ? m_c->errorMessage.peek()
                                                                      : QStringLiteral("Failed to delete invites"),
                ToastType::failed);
        }
    }

    QPointer<InvitesController> m_c;
    // Must stay declared before m_list: members are initialised in the order they are declared,
    // and m_list is looked up with this status.
    QString m_status;
    RecordList<InviteRow>* m_list = nullptr;
    compact_list::Frame m_f;
    // Declared last, so it is destroyed first and the watches and coroutines bound to it end
    // before the frame they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

struct InvitesScreen::Private {
    QPointer<InvitesController> c;
    TabController* tabs = nullptr;
    QStackedWidget* pages = nullptr;
    QList<InvitesCompactTab*> tabViews;
    TextEditingController* search = nullptr;
    QToolButton* select = nullptr;
    QToolButton* add = nullptr;
    core::Lifetime lifetime;

    // QList::value gives a null pointer for an index out of range, as happens when there was no
    // controller and so no tabs were made. Callers check for that.
    InvitesCompactTab* current() const { return tabViews.value(tabs->index()); }
    // Sets the two buttons from the tab in view. Both are hidden while selecting. With no rows,
    // add is hidden, as the empty state has its own button, and select shows only while loading.
    void sync()
    {
        InvitesCompactTab* t = current();
        if (!t)
            return;
        const core::ListState<InviteRow>& s = t->list()->state;
        const bool empty = s.rows.peek().isEmpty();
        select->setVisible(!s.selectionMode.peek() && !(empty && !s.isLoading.peek()));
        add->setVisible(!s.selectionMode.peek() && !empty);
    }
};

InvitesScreen::InvitesScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("invitesScreen"));
    d->c = core::findOrPut<InvitesController>();
    QPointer<InvitesController> c = d->c;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->select = inviteIconButton(QStringLiteral("checklist"), QStringLiteral("Select"), tokens::kBrandBlue, this);
    d->select->setObjectName(QStringLiteral("invitesSelect"));
    d->select->setFixedSize(40, 40);
    connect(d->select, &QToolButton::clicked, this, [this] {
        if (InvitesCompactTab* t = d->current())
            t->list()->state.setSelectionMode(!t->list()->state.selectionMode.peek());
    });
    v->addWidget(CustomAppBar::secondary(
        QStringLiteral("Invites"), { d->select }, [] { core::Navigator::instance().back(); }, true, this));
    d->tabs = new TabController(3, this, 0);
    QStringList titles;
    for (const CompactInviteTabSpec& t : kCompactInviteTabs)
        titles << QString::fromLatin1(t.title);
    auto* strip = new AppTabBarCommonWidget(titles, {}, d->tabs, this);
    strip->setObjectName(QStringLiteral("invitesTabBar"));
    v->addWidget(strip);
    // Starts with the text the controller already holds, so the field agrees with a search that is
    // still in force there.
    d->search = new TextEditingController(c ? c->allInvites.state.searchText.peek() : QString(), this);
    d->pages = new QStackedWidget(this);
    if (c)
        for (const CompactInviteTabSpec& t : kCompactInviteTabs) {
            auto* view = new InvitesCompactTab(c, t, d->search);
            d->tabViews << view;
            d->pages->addWidget(view);
            // Changes in tabs out of view call this too, but sync() reads only the tab in view, so
            // they have no effect on the buttons beyond a repeated check.
            view->list()->state.rows.changes(d->lifetime, [this](const auto&) { d->sync(); });
            view->list()->state.selectionMode.changes(d->lifetime, [this](bool) { d->sync(); });
            view->list()->state.isLoading.changes(d->lifetime, [this](bool) { d->sync(); });
        }
    v->addWidget(d->pages, 1);
    // Runs on each tab change: shows the page, drops the selections and the search, records the
    // new status and loads the list if needed. Without a controller it stops after the selection
    // step.
    connect(d->tabs, &TabController::indexChanged, this, [this, c](int index) {
        d->pages->setCurrentIndex(index);
        // A tab change ends the selection and clears the search.
        for (InvitesCompactTab* t : std::as_const(d->tabViews))
            t->list()->state.clearSelection();
        if (!c)
            return;
        if (!d->search->text().isEmpty())
            d->search->clear();
        c->onSearchChanged(QString());
        InvitesCompactTab* t = d->current();
        if (!t)
            return;
        c->currentStatus = t->status();
        // A list that has rows or is already loading is not fetched again, so going back and forth
        // between filled tabs makes no request here. The first argument is false here and true
        // when a tab loads more.
        if (t->list()->state.rows.peek().isEmpty() && !t->list()->state.isLoading.peek())
            QCoro::connect(c->fetchInvites(false, t->status()), c.data(), [] {});
        d->sync();
    });
    // The controller may have been found, not newly made, and can still hold the status of a tab
    // opened earlier, while this screen starts at index 0.
    if (c)
        c->currentStatus = QString();

    d->add = compact_member::addFab(this, QStringLiteral("invitesAddFab"));
    d->add->setToolTip(QStringLiteral("Send Invites"));
    connect(d->add, &QToolButton::clicked, this, [] { SendInviteDialog::show(); });
    useThinScrollBars(this);
    // Waits until here because sync() uses both buttons, and the add button has only just been
    // made.
    d->sync();
}

InvitesScreen::~InvitesScreen() = default;

TabController* InvitesScreen::tabController() const
{
    return d->tabs;
}

QAbstractButton* InvitesScreen::selectButton() const
{
    return d->select;
}

QAbstractButton* InvitesScreen::addButton() const
{
    return d->add;
}

void InvitesScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

// The add button floats over the pages and is not in the layout, so it has to be placed again
// whenever the screen's size changes.
void InvitesScreen::resizeEvent(QResizeEvent*)
{
    compact_member::placeFab(this, d->add);
}
