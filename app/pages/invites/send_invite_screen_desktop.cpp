/*
 * Builds the Send Invites page: a card with four tabs, of which only the chosen one has a body.
 * The email, WhatsApp and list tabs send through one shared InvitesController, while the link tab
 * only copies a URL. Each send is a coroutine that awaits the controller, checks that its tab
 * still exists, and then shows a success message or the controller's error. The controller's
 * isSending flag drives the send buttons of these three tabs, so a send begun in one also holds
 * back the others. The static checks at the end decide when an address or number may be sent.
 */
#include "pages/invites/send_invite_screen_desktop.h"

#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "controller/invite_saved_lists.h"
#include "controller/invites_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"
#include "utils/plain_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* sendInviteCaption(const QString& text, QWidget* parent)
{
    return dt::label(text, 13, 600, tokens::kTextOnSurface, parent);
}

// A send button: its tab's condition and no send on its way enable it.
class InviteSendButton : public DtPrimaryButton {
public:
    InviteSendButton(const QString& icon, const QString& label, std::function<void()> send, QWidget* parent)
        : DtPrimaryButton(icon, label, {}, 48, parent)
        , m_label(label)
        , m_send(std::move(send))
    {
        setMinimumWidth(200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The send function is kept in m_send, apart from the button's action, so that the action can
    // be taken away and given back. While a send runs the label changes too, whether or not the
    // tab's own condition holds.
    void setState(bool allowed, bool sending)
    {
        setText(sending ? QStringLiteral("Sending\u2026") : m_label);
        setAction(allowed && !sending ? m_send : std::function<void()>());
    }

private:
    QString m_label;
    std::function<void()> m_send;
};

// Collects addresses as chips and sends them in one request. m_emails is the truth and the chips
// are only its picture, so a change to the list has to be followed by rebuildChips and refresh.
class EmailInviteTab : public QWidget {
public:
    EmailInviteTab(QPointer<InvitesController> c, QWidget* parent)
        : QWidget(parent)
        , m_c(std::move(c))
    {
        setObjectName(QStringLiteral("emailInviteTab"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 12);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        DrawerTextField::Options o;
        o.controller = &m_text;
        o.hint = QStringLiteral("example@gmail.com");
        o.keyboardType = TextInputType::emailAddress;
        m_field = new DrawerTextField(o, this);
        m_field->lineEdit()->setObjectName(QStringLiteral("inviteEmailField"));
        row->addWidget(m_field, 1);
        m_add = new DtSecondaryButton(QStringLiteral("add"), QStringLiteral("Add"), {}, 40, this);
        m_add->setObjectName(QStringLiteral("addInviteEmailButton"));
        m_add->setToolTip(QStringLiteral("Add email"));
        row->addWidget(m_add, 0, Qt::AlignTop);
        column->addLayout(row);
        m_chips = new QWidget(this);
        m_chips->setObjectName(QStringLiteral("inviteEmailChips"));
        m_flow = new FlowLayout(m_chips, 8);
        m_flow->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_chips);
        m_send = new InviteSendButton(
            {}, QStringLiteral("Invite"), [this] { QCoro::connect(send(), this, [] {}); }, this);
        m_send->setObjectName(QStringLiteral("sendEmailInviteButton"));
        column->addWidget(m_send);
        column->addStretch(1);
        connect(&m_text, &TextEditingController::textChanged, this, [this] { refresh(); });
        connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, [this] { addCurrent(); });
        if (m_c)
            m_c->isSending.changes(m_lifetime, [this](bool) { refresh(); });
        // Has to come after the buttons and the chip area are made, as refresh uses them all. It
        // also picks up a send already running when the tab is opened.
        refresh();
    }

private:
    void addCurrent()
    {
        const QString text = m_text.text().trimmed();
        // Return in the field calls this directly, whatever the Add button's state, so the address
        // is checked here again. Text that is refused stays in the field. Duplicates are found by
        // exact text, so two spellings that differ in case count as two addresses.
        if (text.isEmpty() || !SendInviteScreenDesktop::isEmailAddress(text) || m_emails.contains(text))
            return;
        m_emails.append(text);
        m_text.clear();
        rebuildChips();
        refresh();
    }
    void rebuildChips()
    {
        // takeAt gives up the layout item without deleting it or its widget, so both are deleted
        // here. The deletion is immediate, which is why this must not run from inside a chip's own
        // click.
        while (QLayoutItem* item = m_flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& email : std::as_const(m_emails)) {
            auto* chip = new DtSecondaryButton(QStringLiteral("close"), email, {}, 30, m_chips);
            chip->setObjectName(QStringLiteral("inviteEmailChip"));
            chip->setToolTip(plainToolTip(QStringLiteral("Remove %1").arg(email)));
            chip->setAction([this, email] {
                // The address leaves the list at once, so a send started before the chips are
                // redrawn no longer includes it.
                m_emails.removeAll(email);
                // Removed after this click has been handled.
                QTimer::singleShot(0, this, [this] {
                    rebuildChips();
                    refresh();
                });
            });
            m_flow->addWidget(chip);
        }
        m_chips->setVisible(!m_emails.isEmpty());
    }
    // A valid address still in the field is enough, because send adds it to the list first. With
    // chips present the field does not matter: half-typed text beside two chips still allows a
    // send to those two.
    bool canSend() const
    {
        const QString text = m_text.text().trimmed();
        return !m_emails.isEmpty() || (!text.isEmpty() && SendInviteScreenDesktop::isEmailAddress(text));
    }
    void refresh()
    {
        const bool valid = SendInviteScreenDesktop::isEmailAddress(m_text.text().trimmed());
        // Add follows the field alone and the send button follows canSend, so with chips and an
        // empty field Add is off while Invite stays on.
        m_add->setAction(valid ? std::function<void()>([this] { addCurrent(); }) : std::function<void()>());
        m_send->setState(canSend(), m_c && m_c->isSending.peek());
        m_chips->setVisible(!m_emails.isEmpty());
    }
    QCoro::Task<> send()
    {
        if (!m_c)
            co_return;
        // Takes in an address that was typed but never added with the button.
        addCurrent();
        // The copy fixes which addresses this request covers and gives the count for the message,
        // whatever happens to m_emails during the wait.
        const QStringList emails = m_emails;
        if (emails.isEmpty())
            co_return;
        // Changing tabs deletes this widget while the request is on its way, so no member may be
        // touched after the wait until self has been checked.
        QPointer<EmailInviteTab> self(this);
        const bool ok = co_await m_c->sendInvitations(InvitesController::emailBody(emails));
        if (!self)
            co_return;
        if (ok) {
            customSnackBar(SendInviteScreenDesktop::sentText(int(emails.size())), ToastType::success);
            m_emails.clear();
            rebuildChips();
        } else {
            // The controller is held by a QPointer and may have gone during the wait, so it is
            // tested again. The general text stands in when it left no message. On this path the
            // chips stay, ready for another try.
            const QString why = m_c ? m_c->errorMessage.peek() : QString();
            customSnackBar(why.isEmpty() ? QStringLiteral("Failed to send invites") : why, ToastType::failed);
        }
        refresh();
    }

    QPointer<InvitesController> m_c;
    TextEditingController m_text;
    QStringList m_emails;
    DrawerTextField* m_field = nullptr;
    DtSecondaryButton* m_add = nullptr;
    QWidget* m_chips = nullptr;
    FlowLayout* m_flow = nullptr;
    InviteSendButton* m_send = nullptr;
    // Declared last, so it is destroyed first, before the members that the isSending callback
    // reads.
    core::Lifetime m_lifetime { this };
};

// Sends an invitation to one WhatsApp number. The dial code is held in m_dial without its "+" and
// goes to the controller apart from the typed number. The field's validator covers the whole text
// and also accepts an empty one, so the length is judged only by isWhatsappNumber.
class WhatsappInviteTab : public QWidget {
public:
    WhatsappInviteTab(QPointer<InvitesController> c, QWidget* parent)
        : QWidget(parent)
        , m_c(std::move(c))
    {
        setObjectName(QStringLiteral("whatsappInviteTab"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 12);
        column->addWidget(sendInviteCaption(QStringLiteral("Whatsapp Mobile No."), this));
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        m_code = new DtSecondaryButton(
            QStringLiteral("expand_more"), {}, [this] { pickCountry(); }, 40, this);
        m_code->setObjectName(QStringLiteral("inviteDialCodeButton"));
        row->addWidget(m_code, 0, Qt::AlignTop);
        DrawerTextField::Options o;
        o.controller = &m_text;
        o.hint = QStringLiteral("Enter your Phone");
        o.keyboardType = TextInputType::phone;
        m_field = new DrawerTextField(o, this);
        m_field->lineEdit()->setObjectName(QStringLiteral("inviteWhatsappField"));
        // Digits, blanks and "-" only.
        m_field->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 \\-]*")), m_field->lineEdit()));
        row->addWidget(m_field, 1);
        column->addLayout(row);
        m_send = new InviteSendButton(
            {}, QStringLiteral("Invite"), [this] { QCoro::connect(send(), this, [] {}); }, this);
        m_send->setObjectName(QStringLiteral("sendWhatsappInviteButton"));
        column->addWidget(m_send);
        column->addStretch(1);
        connect(&m_text, &TextEditingController::textChanged, this, [this] { refresh(); });
        if (m_c)
            m_c->isSending.changes(m_lifetime, [this](bool) { refresh(); });
        refresh();
    }

    const QString& dialCode() const { return m_dial; }

private:
    // The drawer answers later, when the tab may be gone, hence self. No country, or one without a
    // dial code, leaves the present code in place.
    void pickCountry()
    {
        QPointer<WhatsappInviteTab> self(this);
        QCoro::connect(showCountryPickerDrawerAsync(), this, [self](const std::optional<CountryRecord>& country) {
            if (!self || !country || country->dialCode.isEmpty())
                return;
            self->m_dial = country->dialCode;
            self->refresh();
        });
    }
    void refresh()
    {
        // The "+" is added for show only: "91" is shown as "+91" and sent as "91".
        m_code->setText(u'+' + m_dial);
        m_send->setState(SendInviteScreenDesktop::isWhatsappNumber(m_text.text()), m_c && m_c->isSending.peek());
    }
    // The number is not checked again here: refresh gives the button an action only while the
    // number passes isWhatsappNumber. The dial code is kept after a success, so the next number
    // can go to the same country.
    QCoro::Task<> send()
    {
        if (!m_c)
            co_return;
        QPointer<WhatsappInviteTab> self(this);
        const bool ok = co_await m_c->sendInvitations(InvitesController::whatsappBody(m_text.text(), m_dial));
        if (!self)
            co_return;
        if (ok) {
            customSnackBar(QStringLiteral("Invite sent"), ToastType::success);
            m_text.clear();
        } else {
            const QString why = m_c ? m_c->errorMessage.peek() : QString();
            customSnackBar(why.isEmpty() ? QStringLiteral("Failed to send invite") : why, ToastType::failed);
        }
        refresh();
    }

    QPointer<InvitesController> m_c;
    TextEditingController m_text;
    QString m_dial = QStringLiteral("91");
    DtSecondaryButton* m_code = nullptr;
    DrawerTextField* m_field = nullptr;
    InviteSendButton* m_send = nullptr;
    core::Lifetime m_lifetime { this };
};

// Shows the sign-up link and copies it. It needs no controller instance, since the link comes from
// a static function and nothing is sent.
class LinkInviteTab : public QWidget {
public:
    explicit LinkInviteTab(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("linkInviteTab"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 12);
        column->addWidget(sendInviteCaption(QStringLiteral("Invite URL"), this));
        auto* box = new DtPaintedCard(
            DtCardLook { tokens::color(tokens::kEditorToolbarFill), tokens::color(tokens::kBorderGrey), 8 }, this);
        auto* inBox = box::column(box, QMargins(14, 12, 14, 12));
        auto* link = dt::label(InvitesController::ownSignupLink(), 13, 400, tokens::kTextBody, box);
        link->setObjectName(QStringLiteral("inviteLinkText"));
        link->setTextFormat(Qt::PlainText);
        link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        link->setWordWrap(true);
        inBox->addWidget(link);
        column->addWidget(box);
        auto* copy = new InviteSendButton(
            QStringLiteral("link"), QStringLiteral("Copy URL"),
            [] {
                QGuiApplication::clipboard()->setText(InvitesController::ownSignupLink());
                customSnackBar(QStringLiteral("Invite link copied to clipboard"), ToastType::success);
            },
            this);
        copy->setObjectName(QStringLiteral("copyInviteLinkButton"));
        // InviteSendButton starts without an action, so this one call is what makes the button
        // work. Nothing changes its state later.
        copy->setState(true, false);
        column->addWidget(copy);
        column->addStretch(1);
    }
};

// Sends an invitation to a saved list picked from a searchable list that loads page by page. fetch
// brings the pages, showLists draws what is held, and m_chosen keeps the picked list by its id, so
// the pick survives the rows being rebuilt.
class ListInviteTab : public QWidget {
public:
    ListInviteTab(QPointer<InvitesController> c, QWidget* parent)
        : QWidget(parent)
        , m_c(std::move(c))
    {
        setObjectName(QStringLiteral("listInviteTab"));
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 12);
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        auto* typeColumn = new QVBoxLayout;
        typeColumn->setSpacing(6);
        typeColumn->addWidget(sendInviteCaption(QStringLiteral("Type"), this));
        // The labels are added in the order of listKinds, so a dropdown index is also the index
        // that kind looks up.
        QStringList labels;
        for (const InviteListKind& k : invite::listKinds())
            labels << k.label;
        m_type = new FilterDropdown(
            labels, [this](int index) { chooseType(index); }, this);
        m_type->setObjectName(QStringLiteral("inviteListTypeDropdown"));
        m_type->setCurrent(0);
        typeColumn->addWidget(m_type);
        row->addLayout(typeColumn, 1);
        auto* searchColumn = new QVBoxLayout;
        searchColumn->setSpacing(6);
        searchColumn->addWidget(sendInviteCaption(QStringLiteral("Search Lists"), this));
        DrawerTextField::Options o;
        o.controller = &m_search;
        o.hint = QStringLiteral("Search by list name\u2026");
        m_searchField = new DrawerTextField(o, this);
        m_searchField->lineEdit()->setObjectName(QStringLiteral("inviteListSearchField"));
        searchColumn->addWidget(m_searchField);
        row->addLayout(searchColumn, 1);
        column->addLayout(row);

        auto* box = new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 8 }, this);
        box->setMinimumHeight(200);
        box->setMaximumHeight(360);
        auto* inBox = box::column(box, QMargins(1, 1, 1, 1));
        m_scroll = clearScroll(box, QStringLiteral("inviteListsArea"), ScrollSideways::AsNeeded);
        dt::styleScrollBars(m_scroll);
        inBox->addWidget(m_scroll);
        column->addWidget(box, 1);

        m_send = new InviteSendButton(
            {}, QStringLiteral("Send Invite"), [this] { QCoro::connect(send(), this, [] {}); }, this);
        m_send->setObjectName(QStringLiteral("sendListInviteButton"));
        column->addWidget(m_send);

        // Waits for a pause in typing before asking the server, as each change starts the 350 ms
        // again. Keys at 0, 200 and 400 ms give one request, at 750 ms.
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(350);
        connect(m_timer, &QTimer::timeout, this, [this] { QCoro::connect(fetch(), this, [] {}); });
        connect(&m_search, &TextEditingController::textChanged, this, [this] { m_timer->start(); });
        if (m_c)
            m_c->isSending.changes(m_lifetime, [this](bool) { refresh(); });
        // Until a first page has arrived m_hasMore is false, so reaching the end of the still
        // empty area asks for nothing.
        scroll_end::onReached(
            m_scroll->verticalScrollBar(), this, [this] { QCoro::connect(fetch(true), this, [] {}); });
        showLists();
        QCoro::connect(fetch(), this, [] {});
    }

    int shownListCount() const { return int(m_lists.size()); }

private:
    const InviteListKind& kind() const { return invite::listKinds().at(m_kind); }

    // m_kind is set before setCurrent, so if the dropdown reported that change back, the first
    // test would end the call there.
    void chooseType(int index)
    {
        if (index == m_kind || index < 0)
            return;
        m_kind = index;
        m_type->setCurrent(index);
        // The pick belongs to the kind just left: send pairs the id with the current kind's
        // listType, so keeping it would send the wrong pair.
        m_chosen.reset();
        QCoro::connect(fetch(), this, [] {});
    }

    // The first page (`more` false) or the next one, added to the lists held.
    QCoro::Task<> fetch(bool more = false)
    {
        // A next page waits its turn, but a first page goes out even during a load, because a new
        // search or type makes the running one out of date.
        if (more && (m_loading || !m_hasMore))
            co_return;
        QPointer<ListInviteTab> self(this);
        // Each request takes a new number, and only the holder of the latest may write its answer.
        // If request 1 is slow and request 2 has started, answer 1 is dropped on arrival, even if
        // it comes last.
        const int ticket = ++m_ticket;
        // m_page moves on only after a success. With page 2 held, a failed request for page 3
        // leaves m_page at 2, so the next try asks for 3 again.
        const int page = more ? m_page + 1 : 1;
        m_loading = true;
        m_error.clear();
        // Draws "Loading…" if nothing is held yet. Otherwise the present rows stay until the
        // answer comes, so the area does not flicker while typing.
        if (!more)
            showLists();
        const Result<InviteSavedListPage> answer
            = co_await invite_lists::load(kind().sourceModel, m_search.text(), page);
        // An older answer never replaces a newer one.
        if (!self || ticket != m_ticket)
            co_return;
        // Done only after the ticket test: a dropped answer must not clear the flag while the
        // newer request is still running.
        m_loading = false;
        if (answer.ok()) {
            if (!more)
                m_lists.clear();
            // Pages can overlap when lists are added or removed between two requests, so a list
            // already held is skipped. With 1, 2, 3 held, a page of 3, 4 gives 1, 2, 3, 4.
            for (const InviteSavedList& l : answer.value->lists)
                if (std::none_of(
                        m_lists.begin(), m_lists.end(), [&](const InviteSavedList& h) { return h.id == l.id; }))
                    m_lists.append(l);
            m_page = page;
            m_hasMore = answer.value->hasMore;
            // A new search can drop the picked list from the rows. The pick is then dropped too,
            // so that a list which is not shown cannot be sent to.
            const bool stillThere = m_chosen
                && std::any_of(
                    m_lists.begin(), m_lists.end(), [&](const InviteSavedList& l) { return l.id == *m_chosen; });
            if (!stillThere)
                m_chosen.reset();
        } else {
            // A failed next page keeps its number and the lists shown; the end of the list asks again.
            m_error = answer.error;
            if (more)
                customSnackBar(answer.error, ToastType::failed);
        }
        showLists();
    }

    // Rebuilds the whole content from the members and ends with refresh, so callers need not
    // update the send button themselves. Text from the server is shown as plain text, so markup in
    // a list's name appears as typed.
    void showLists()
    {
        auto* content = new QWidget;
        dtFillBackground(content, Qt::white);
        auto* rows = box::column(content, QMargins(0, 0, 0, 0), 0);
        const auto centred = [&](const QString& text) {
            auto* l = dt::label(text, 13, 400, tokens::kSecondaryGrey, content);
            l->setObjectName(QStringLiteral("inviteListsNotice"));
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(Qt::AlignCenter);
            rows->addStretch(1);
            rows->addWidget(l);
            rows->addStretch(1);
        };
        // The order of the cases matters. Loading comes before the error and the empty notice, and
        // rows already held win over all three, so a failed next page does not hide them.
        if (m_lists.isEmpty() && m_loading) {
            centred(QStringLiteral("Loading\u2026"));
        } else if (m_lists.isEmpty() && !m_error.isEmpty()) {
            centred(m_error);
        } else if (m_lists.isEmpty()) {
            centred(QStringLiteral("No lists found"));
        } else {
            for (const InviteSavedList& l : std::as_const(m_lists)) {
                auto* rowWidget = new QWidget(content);
                rowWidget->setObjectName(QStringLiteral("inviteListRow"));
                auto* line = box::row(rowWidget, QMargins(14, 10, 14, 10));
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                auto* name = dt::label(l.name.isEmpty() ? QStringLiteral("Untitled list") : l.name, 13, 600,
                    tokens::kTextOnSurface, rowWidget);
                name->setTextFormat(Qt::PlainText);
                texts->addWidget(name);
                texts->addWidget(dt::label(
                    invite::recordCountText(l.recordCount, kind()), 12, 400, tokens::kSecondaryGrey, rowWidget));
                line->addLayout(texts, 1);
                auto* radio = new QRadioButton(rowWidget);
                radio->setObjectName(QStringLiteral("inviteListRadio"));
                radio->setChecked(m_chosen && *m_chosen == l.id);
                const qint64 id = l.id;
                // Each radio button sits in its own row widget, and Qt makes only siblings
                // exclusive. The old mark is therefore cleared by redrawing all rows from
                // m_chosen, not by the buttons themselves.
                connect(radio, &QRadioButton::clicked, this, [this, id] { choose(id); });
                line->addWidget(radio);
                rows->addWidget(rowWidget);
                rows->addWidget(dt::horizontalDivider(content));
            }
            rows->addStretch(1);
        }
        // The rows are built anew: the place scrolled to stays.
        const int scrolled = m_scroll->verticalScrollBar()->value();
        // The scroll area takes over the content and deletes the old one, which is why the
        // position is read beforehand. The new content gets its size before the position is put
        // back, as a scroll bar cuts a value down to its range.
        m_scroll->setWidget(content);
        content->adjustSize();
        m_scroll->verticalScrollBar()->setValue(scrolled);
        refresh();
    }

    // The redraw waits for the event loop, because it deletes the very radio button whose click is
    // being handled.
    void choose(qint64 id)
    {
        m_chosen = id;
        QTimer::singleShot(0, this, [this] { showLists(); });
    }

    void refresh() { m_send->setState(m_chosen.has_value(), m_c && m_c->isSending.peek()); }

    QCoro::Task<> send()
    {
        if (!m_c || !m_chosen)
            co_return;
        QPointer<ListInviteTab> self(this);
        // The id and the list type are read before the wait, so a change of type or pick during it
        // does not alter this request.
        const bool ok = co_await m_c->sendInvitations(InvitesController::listBody(*m_chosen, kind().listType));
        if (!self)
            co_return;
        if (ok) {
            customSnackBar(QStringLiteral("Invite sent to selected list"), ToastType::success);
            // A success clears the pick, so the same list is not sent to twice by a second click.
            // After a failure the pick stays for another try.
            m_chosen.reset();
            showLists();
        } else {
            const QString why = m_c ? m_c->errorMessage.peek() : QString();
            customSnackBar(why.isEmpty() ? QStringLiteral("Failed to send invite") : why, ToastType::failed);
        }
    }

    QPointer<InvitesController> m_c;
    TextEditingController m_search;
    FilterDropdown* m_type = nullptr;
    DrawerTextField* m_searchField = nullptr;
    QScrollArea* m_scroll = nullptr;
    InviteSendButton* m_send = nullptr;
    QTimer* m_timer = nullptr;
    int m_kind = 0;
    int m_ticket = 0;
    int m_page = 1;
    bool m_hasMore = false;
    bool m_loading = false;
    QString m_error;
    QList<InviteSavedList> m_lists;
    std::optional<qint64> m_chosen;
    core::Lifetime m_lifetime { this };
};

} // namespace

// The controller is shared and only watched here, not owned. body points to the one tab body in
// use and is replaced by showTab.
struct SendInviteScreenDesktop::Private {
    QPointer<InvitesController> c;
    DtTabStrip* tabs = nullptr;
    QVBoxLayout* bodyColumn = nullptr;
    QWidget* body = nullptr;
    int tab = 0;
};

SendInviteScreenDesktop::SendInviteScreenDesktop(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("sendInviteScreenDesktop"));
    d->c = core::findOrPut<InvitesController>();
    // The page scrolls when the window is shorter than its card.
    auto* pageLayout = box::column(this, QMargins(0, 0, 0, 0));
    QScrollArea* scroll = clearScroll(this, QStringLiteral("sendInviteScroll"), ScrollSideways::AsNeeded);
    scroll->setAutoFillBackground(false);
    dt::styleScrollBars(scroll);
    pageLayout->addWidget(scroll);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* outer = box::column(content, QMargins(24, 20, 24, 20), 16);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(dt::label(QStringLiteral("Invites"), 20, 700, tokens::kTextOnSurface, this));
    heading->addWidget(
        dt::label(QStringLiteral("Send invites to users via mail"), 13, 400, tokens::kSecondaryGrey, this));
    outer->addLayout(heading);

    auto* card = new DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 12 }, content);
    card->setObjectName(QStringLiteral("sendInviteCard"));
    auto* inCard = box::column(card, QMargins(24, 20, 24, 24), 14);
    auto* panelHead = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("Send Invites"), 16, 600, tokens::kTextOnSurface, card));
    titles->addWidget(dt::label(
        QStringLiteral("Invite Users Via Email, WhatsApp, or Shareable Link"), 13, 400, tokens::kSecondaryGrey, card));
    panelHead->addLayout(titles, 1);
    auto* close = new CustomTextButton(
        QStringLiteral("Close"),
        [] {
            // Without a registered navigation controller the button does nothing.
            if (core::isRegistered<DesktopNavController>())
                core::find<DesktopNavController>()->pop();
        },
        card);
    close->setObjectName(QStringLiteral("closeSendInviteButton"));
    panelHead->addWidget(close, 0, Qt::AlignTop);
    inCard->addLayout(panelHead);
    inCard->addWidget(dt::horizontalDivider(card));
    d->tabs = new DtTabStrip(
        { { QStringLiteral("Email Invite"), {} }, { QStringLiteral("Whatsapp Invite"), {} },
            { QStringLiteral("Invite Via Link"), {} }, { QStringLiteral("Invite From List"), {} } },
        0, [this](int index) { showTab(index); }, card);
    d->tabs->setObjectName(QStringLiteral("sendInviteTabs"));
    inCard->addWidget(d->tabs);
    inCard->addWidget(dt::horizontalDivider(card));
    d->bodyColumn = new QVBoxLayout;
    inCard->addLayout(d->bodyColumn, 1);
    outer->addWidget(card, 1);
    scroll->setWidget(content);
    // No tab has this number, so the showTab call below does not take tab 0 for the one already
    // open and return without making a body.
    d->tab = -1;
    showTab(0);
}

SendInviteScreenDesktop::~SendInviteScreenDesktop() = default;

// Serves both the tab strip's callback and the constructor. The strip is marked first, even when
// the tab does not change, and the body is then swapped. A new body reads the controller's present
// state, so it shows a running send at once.
void SendInviteScreenDesktop::showTab(int index)
{
    d->tabs->setSelectedIndex(index);
    if (index == d->tab)
        return;
    d->tab = index;
    // A tab's body is made anew: what was typed in another is dropped.
    if (d->body)
        d->body->deleteLater();
    // The strip's parent is the card, so the new body becomes a child of the card as well.
    QWidget* parent = d->tabs->parentWidget();
    switch (index) {
    case 1:
        d->body = new WhatsappInviteTab(d->c, parent);
        break;
    case 2:
        d->body = new LinkInviteTab(parent);
        break;
    case 3:
        d->body = new ListInviteTab(d->c, parent);
        break;
    // Tab 0, and any index not listed above, opens the email tab.
    default:
        d->body = new EmailInviteTab(d->c, parent);
        break;
    }
    d->bodyColumn->addWidget(d->body, 1);
}

DtTabStrip* SendInviteScreenDesktop::tabs() const
{
    return d->tabs;
}

int SendInviteScreenDesktop::currentTab() const
{
    return d->tab;
}

QWidget* SendInviteScreenDesktop::currentBody() const
{
    return d->body;
}

// Wants one "@" and a domain whose last part has at least two letters: an ending of ".co" passes,
// ".c" or no dot at all does not. Blanks around the text are ignored here, so a caller that keeps
// the text has to trim it itself.
bool SendInviteScreenDesktop::isEmailAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(text.trimmed()).hasMatch();
}

// Counts the digits 0 to 9 and skips everything else, so "98765 43210" has 10 and passes. The dial
// code is not part of the text and does not count towards the 10 to 14.
bool SendInviteScreenDesktop::isWhatsappNumber(const QString& text)
{
    qsizetype digits = 0;
    for (const QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            ++digits;
    return digits >= 10 && digits <= 14;
}

// Gives "1 invite sent" but "0 invites sent" and "2 invites sent".
QString SendInviteScreenDesktop::sentText(int count)
{
    return QStringLiteral("%1 invite%2 sent").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

// This colour shows around the card because the scroll area and its content are told not to fill
// their own backgrounds.
void SendInviteScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kShellBackground));
}

QWidget* createSendInviteScreenDesktop(QWidget* parent)
{
    return new SendInviteScreenDesktop(parent);
}
