// The Senders tab: one card per sender (type, status, today's use, warm-up
// week, last send), the pause switch, edit and removal, and the add button.

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/progress/fraction_bar.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "core/lifetime.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shared/email_ui.h"
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"
#include "pages/vendaro_v2/vendaro_v2_page_parts.h"
#include "pages/vendaro_v2/vendaro_v2_pages.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace vendaro_senders {

namespace rules = vendaro_v2_rules;
namespace parts = vendaro_v2_parts;

// Shows the controller's sender list as cards in a scrolling column. The list belongs to the
// controller; this class keeps only the ids with a pause change under way. A change to the list or
// to the loading flag leads to `rebuild`, which throws the column away and makes it again, so no
// card widget may be held across a rebuild. Actions on a card work from copied ids or copied
// senders for the same reason.
class SendersTab : public QWidget {
public:
    SendersTab(VendaroV2Controller* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("vendaroSendersTab"));
        auto* outer = box::column(this, QMargins(0, 0, 0, 0));
        auto* head = box::row(nullptr, QMargins(24, 12, 24, 0));
        head->addWidget(email_ui::text(QStringLiteral("Senders"), 16, 700, tokens::kTextOnSurface, this));
        head->addStretch(1);
        auto* reload = new DtRefreshButton([this] { m_c->fetchSenders(); }, 34, this);
        reload->setObjectName(QStringLiteral("sendersReload"));
        head->addWidget(reload);
        outer->addLayout(head);
        // `scrollColumn` also fills `m_scroll`, so it has to run before the scroll area is added
        // to the outer layout.
        m_column = email_ui::scrollColumn(this, &m_scroll, QStringLiteral("sendersScroll"));
        m_column->setContentsMargins(24, 12, 24, 24);
        outer->addWidget(m_scroll, 1);
        // The button is a child of the tab but sits in no layout, so it floats over the list
        // instead of taking a row in it.
        auto* add = new parts::FloatingButton(QStringLiteral("add"), QString(), this);
        add->setObjectName(QStringLiteral("addSenderButton"));
        connect(add, &QAbstractButton::clicked, this, [] {
            // A null sender opens the form for a new one; the edit button on a card passes a
            // sender to the same function.
            parts::pushPage(createVendaroV2AddSenderScreen(nullptr), QStringLiteral("VendaroV2AddSenderScreen"));
        });
        // Both subscriptions capture a bare `this` and are tied to `m_lifetime`, which must
        // therefore end before the members that `rebuild` uses.
        m_c->senders.changes(m_lifetime, [this](const auto&) { rebuild(); });
        m_c->isSendersLoading.changes(m_lifetime, [this](bool) { rebuild(); });
        // Draws the current state at once, so the tab does not depend on a later change to show
        // its first content.
        rebuild();
    }

private:
    // Draws one of four states: the spinner, the unreadable notice alone, the empty text, or the
    // cards with the notice above them when there is one. The early returns keep these apart, so a
    // new state needs its own return before the card loop.
    void rebuild()
    {
        email_ui::clear(m_column);
        // Loading wins over the list: during a reload the spinner replaces cards that were already
        // on show.
        if (m_c->isSendersLoading.peek()) {
            auto* spinner = new CircularProgress(36, tokens::color(tokens::kBrandBlue), m_column->parentWidget());
            spinner->setObjectName(QStringLiteral("sendersSpinner"));
            m_column->addStretch(1);
            m_column->addWidget(spinner, 0, Qt::AlignCenter);
            m_column->addStretch(1);
            return;
        }
        const QList<VendaroV2Sender>& senders = m_c->senders.peek();
        // The result may be null, which means there is nothing to report; the tests below rely on
        // that.
        QLabel* unread = dt::unreadableNotice(
            m_c->unreadableSenders.peek(), QStringLiteral("sendersUnreadable"), m_column->parentWidget());
        if (unread)
            m_column->addWidget(unread);
        // With no readable sender but a notice on show, the "No senders configured" text would be
        // misleading, because entries exist that could not be read. The notice then stands alone,
        // pushed to the top by the stretch.
        if (senders.isEmpty() && unread) {
            m_column->addStretch(1);
            return;
        }
        if (senders.isEmpty()) {
            m_column->addStretch(1);
            m_column->addWidget(email_ui::text(QStringLiteral("No senders configured"), 14, 500, tokens::kSecondaryGrey,
                                    m_column->parentWidget()),
                0, Qt::AlignCenter);
            m_column->addStretch(1);
            return;
        }
        m_column->setSpacing(10);
        for (const VendaroV2Sender& s : senders)
            m_column->addWidget(card(s, m_column->parentWidget()));
        // Leaves 80 px under the last card, so that its buttons can be scrolled clear of the
        // floating add button.
        m_column->addSpacing(80);
        m_column->addStretch(1);
    }

    static QLabel* caption(const QString& text, QWidget* parent)
    {
        QLabel* l = email_ui::text(text, 12, 600, tokens::kSecondaryGrey, parent);
        QFont f = l->font();
        // Absolute spacing is in pixels and is added between letters whatever the font size. It is
        // set on a copy of the label's font, so the size and weight chosen above stay.
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        l->setFont(f);
        return l;
    }

    // Builds one card from top to bottom: address and buttons, badges and switch, today's use,
    // then warm-up and last send. The card is a snapshot of `s`; nothing in it updates by itself,
    // and new values appear only when `rebuild` makes a new card.
    QWidget* card(const VendaroV2Sender& s, QWidget* parent)
    {
        // The sender's id goes into the object name, as in "senderCard:42" for id 42, which tells
        // the cards apart although their inner widgets share names. The binding `card` hides the
        // method of the same name from here on.
        auto [card, col] = vendaro_ui::cardColumn(
            parent, 12, QStringLiteral("senderCard:") + QString::number(s.id), { 16, 12, 16, 14 }, 8);
        auto* head = new QHBoxLayout;
        // A long address ends in "…" before the card's buttons.
        auto* email = new ElidedLabel(s.email, 15, 600, tokens::kTextOnSurface, card);
        email->setObjectName(QStringLiteral("senderEmail"));
        head->addWidget(email, 1);
        // `s` refers into the controller's list, which can change while the card is still on
        // screen. The button handlers run later, so each captures this copy instead of the
        // reference.
        const VendaroV2Sender copy = s;
        auto* edit = new DtIconButton(
            QStringLiteral("edit"), 18, tokens::color(tokens::kBrandBlue),
            [copy] {
                parts::pushPage(createVendaroV2AddSenderScreen(&copy), QStringLiteral("VendaroV2AddSenderScreen"));
            },
            card);
        edit->setObjectName(QStringLiteral("editSender"));
        head->addWidget(edit);
        auto* remove = new DtIconButton(
            QStringLiteral("delete"), 18, tokens::color(tokens::kDangerRed), [this, copy] { confirmDelete(copy); },
            card);
        remove->setObjectName(QStringLiteral("removeSender"));
        head->addWidget(remove);
        col->addLayout(head);
        col->addWidget(dt::horizontalDivider(card, tokens::kDividerLight));

        auto* badges = new QHBoxLayout;
        badges->setSpacing(6);
        // The badges wrap where the card is narrow (a phone's); the switch stays at the end.
        auto* badgeBox = new QWidget(card);
        // The badges wrap inside their own box, which takes the stretch in the row, so the switch
        // is never part of the wrapping.
        auto* flow = new FlowLayout(badgeBox, 6);
        flow->setContentsMargins(0, 0, 0, 0);
        auto* type = parts::badge(s.senderType.toUpper(), rules::senderTypeColor(s.senderType), card);
        type->setObjectName(QStringLiteral("senderTypeBadge"));
        flow->addWidget(type);
        const QColor statusColor
            = s.isActive ? tokens::color(tokens::kEmerald) : tokens::color(tokens::kSeriesGreyLight);
        auto* status = parts::badge(s.isActive ? QStringLiteral("Active") : QStringLiteral("Paused"), statusColor, card,
            QStringLiteral("circle"));
        status->setObjectName(QStringLiteral("senderStatusBadge"));
        flow->addWidget(status);
        badges->addWidget(badgeBox, 1);
        badges->addWidget(pausedToggle(s, card));
        col->addLayout(badges);

        col->addWidget(caption(QStringLiteral("CAPACITY (TODAY)"), card));
        // The one fraction feeds both the percentage text and the bar, so the two cannot disagree.
        // The count beside them is written from the raw numbers: 12 sent of 50 reads "12/50".
        const double fraction = rules::usedFraction(s.sentToday, s.dailyCapacity);
        auto* use = new QHBoxLayout;
        auto* count = email_ui::text(
            QStringLiteral("%1/%2").arg(s.sentToday).arg(s.dailyCapacity), 14, 600, tokens::kTextOnSurface, card);
        count->setObjectName(QStringLiteral("senderUse"));
        use->addWidget(count);
        use->addStretch(1);
        auto* pct = email_ui::text(rules::usedPercent(fraction), 13, 500, tokens::kSecondaryGrey, card);
        pct->setObjectName(QStringLiteral("senderUsePercent"));
        use->addWidget(pct);
        col->addLayout(use);
        // The thin bar of today's use.
        auto* useBar = new FractionBar(fraction, 6, tokens::kProfileCardRule, card);
        useBar->setObjectName(QStringLiteral("senderUseBar"));
        // Also kept as a dynamic property, so the value can be read from the widget by name.
        useBar->setProperty("fraction", fraction);
        col->addWidget(useBar);

        // Empty when no warm-up week applies. The value drives two places: for 3, the line reads
        // "Warmup · week 3" and the badge further down "Week 3"; when empty, the line is left out
        // and the badge gives way to "Off".
        const std::optional<qint64> week = rules::warmingWeek(s, app_clock::now());
        if (week) {
            auto* line = email_ui::text(
                QStringLiteral("Warmup · week ") + QString::number(*week), 12, 500, tokens::kAccentIndigo, card);
            line->setObjectName(QStringLiteral("senderWarmupLine"));
            col->addWidget(line);
        }
        auto* bottom = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(caption(QStringLiteral("WARMUP"), card));
        // The cast gives both arms of the conditional the common type `QWidget*`, since a badge
        // and a plain label need not have the same one.
        QWidget* warm = week
            ? parts::badge(QStringLiteral("Week ") + QString::number(*week), tokens::color(tokens::kAccentIndigo), card,
                QStringLiteral("bolt"))
            : static_cast<QWidget*>(email_ui::text(QStringLiteral("Off"), 13, 500, tokens::kSecondaryGrey, card));
        warm->setObjectName(QStringLiteral("senderWarmup"));
        left->addWidget(warm, 0, Qt::AlignLeft);
        bottom->addLayout(left, 1);
        auto* right = new QVBoxLayout;
        right->addWidget(caption(QStringLiteral("LAST SEND"), card));
        // A sender that has not sent yet has no time to convert, so a dash stands in. Otherwise
        // the stored time is turned into local time before it is worded.
        auto* last
            = email_ui::text(s.lastSend ? rules::lastSendText(app_clock::local(*s.lastSend)) : QStringLiteral("–"), 13,
                500, tokens::kTextOnSurface, card);
        last->setObjectName(QStringLiteral("senderLastSend"));
        right->addWidget(last);
        bottom->addLayout(right, 1);
        col->addLayout(bottom);
        return card;
    }

    // Gives the caption with either the switch or, while a change for this sender is under way, a
    // ring in its place. Leaving the switch out is what stops a second tap. The fixed height keeps
    // the row from jumping when the two are swapped.
    QWidget* pausedToggle(const VendaroV2Sender& s, QWidget* parent)
    {
        auto* box = new QWidget(parent);
        box->setFixedHeight(36);
        auto* h = box::row(box, QMargins(0, 0, 0, 0), 6);
        // The badge beside it says the state; the switch is named for what
        // it does (on pauses), so "Active" never sits beside a "Paused".
        QLabel* caption = email_ui::text(QStringLiteral("Pause sending"), 12, 500, tokens::kSecondaryGrey, box);
        caption->setObjectName(QStringLiteral("senderPausedCaption"));
        h->addWidget(caption);
        if (m_busy.contains(s.id)) {
            auto* ring = new CircularProgress(18, tokens::color(tokens::kBrandBlue), box);
            ring->setObjectName(QStringLiteral("senderToggleBusy"));
            ring->setFixedWidth(44);
            h->addWidget(ring, 0, Qt::AlignCenter);
            return box;
        }
        auto* sw = new parts::PillSwitch(box);
        sw->setObjectName(QStringLiteral("senderPausedSwitch"));
        sw->setToolTip(QStringLiteral("Pause sending"));
        // On means paused.
        sw->setChecked(!s.isActive);
        // Only the id is captured, because the rebuild that follows a tap replaces this switch and
        // may follow a change of the list.
        const qint64 id = s.id;
        connect(sw, &QAbstractButton::clicked, this, [this, id](bool paused) { onPausedChanged(id, paused); });
        h->addWidget(sw, 0, Qt::AlignCenter);
        return box;
    }

    // Marks the sender busy, redraws so the ring shows, and then sends the request. On the answer
    // the mark goes first and the redraw second; the other way round the ring would stay. The
    // switch is then drawn from the controller's list, so after a failure it shows what the list
    // says and not what was tapped.
    void onPausedChanged(qint64 id, bool paused)
    {
        if (m_busy.contains(id))
            return;
        m_busy.insert(id);
        rebuild();
        const auto alive = m_lifetime.guard();
        QPointer<SendersTab> self(this);
        // The switch speaks of pausing and the controller of being active, hence the negation:
        // switching on gives `paused` true and sends false.
        QCoro::connect(m_c->toggleSenderActive(id, !paused), this, [self, alive, id, paused](bool ok) {
            if (!alive || !self)
                return;
            self->m_busy.remove(id);
            self->rebuild();
            if (!ok)
                customSnackBar(QStringLiteral("Failed to update sender"), ToastType::failed);
            else
                customSnackBar(paused ? QStringLiteral("Sender paused") : QStringLiteral("Sender resumed"));
        });
    }

    // Asks first and deletes only on a yes. The message is built before the wait, and just the id
    // is carried over it, because `s` belongs to a button that a rebuild can remove while the
    // dialog is open.
    void confirmDelete(const VendaroV2Sender& s)
    {
        QPointer<SendersTab> self(this);
        const auto alive = m_lifetime.guard();
        const qint64 id = s.id;
        DtConfirmDialog::Options o;
        o.title = QStringLiteral("Remove sender");
        o.message = QStringLiteral("Remove ") + s.email + QStringLiteral("? This cannot be undone.");
        o.confirmLabel = QStringLiteral("Remove");
        QCoro::connect(DtConfirmDialog::ask(o), this, [self, alive, id](bool confirmed) {
            // The tab can close while the dialog waits, so this is tested before the controller is
            // reached through `self`, and again after the deletion.
            if (!confirmed || !alive || !self)
                return;
            QCoro::connect(self->m_c->deleteSender(id), self.data(), [self, alive](bool ok) {
                if (!alive || !self)
                    return;
                // Only the message is handled here; the column is left to the subscription on the
                // sender list.
                if (ok)
                    customSnackBar(QStringLiteral("Sender removed"));
                else
                    customSnackBar(QStringLiteral("Failed to remove sender"), ToastType::failed);
            });
        });
    }

    VendaroV2Controller* m_c;
    QVBoxLayout* m_column = nullptr;
    QScrollArea* m_scroll = nullptr;
    // Ids with a pause change under way. It is a set, so several senders can be changed at once,
    // each with its own ring, and it outlives the cards that a rebuild replaces.
    QSet<qint64> m_busy;
    // Declared last, so it is destroyed first and the guards and subscriptions end while the other
    // members still exist.
    core::Lifetime m_lifetime { this };
};

} // namespace vendaro_senders

QWidget* createVendaroV2SendersTab(VendaroV2Controller* controller, QWidget* parent)
{
    return new vendaro_senders::SendersTab(controller, parent);
}
