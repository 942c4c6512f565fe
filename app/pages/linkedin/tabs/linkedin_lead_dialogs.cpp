/*
 * Builds and opens three dialogs for one lead: a chat, a countdown to the worker's next task and a
 * timeline of what has been done so far. Each open function goes through one template that creates
 * the card, pushes it as an overlay route and deletes it if the push is refused. The chat and the
 * monitor send a request on opening and poll on a timer; they number their requests so that a
 * late, older answer can't replace a newer one, then rebuild their widgets from what they stored.
 * The journey sends no request: it is laid out once from the lead's fields, with the date and
 * bold-run helpers at the end.
 */
#include "pages/linkedin/tabs/linkedin_lead_dialogs.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/linkedin/linkedin_lead_requests.h"
#include "core/text_editing_controller.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/markup_text.h"
#include "utils/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace linkedin_lead_dialogs {

namespace {

// Opacity of the barrier behind the dialogs; all three share it through leadDialogOptions().
constexpr double kLeadBarrier = 0.45;

// The stamp as the user reads it, in local time.
QDateTime shownAt(const std::optional<QString>& iso)
{
    // No stamp gives an invalid QDateTime, the same result as text that can't be parsed, so
    // callers need a single isValid() test.
    if (!iso || iso->isEmpty())
        return {};
    // The conversion comes before any caller takes the date, because the day can differ: 23:30 UTC
    // on 1 May is already 2 May two hours further east.
    return app_clock::local(QDateTime::fromString(*iso, Qt::ISODateWithMs));
}

// A QLabel by default guesses whether its text is rich text, so a name or message such as
// "<b>hi</b>" would be rendered as markup. Forcing plain text shows the characters as they were
// received; use this for anything that comes from the server.
QLabel* plainLabel(const QString& text, double px, int weight, tokens::Colour color, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, color, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Centred, at most `maxW` × `maxH` (0: its own height), 24 from the edges.
OverlayOptions leadDialogOptions(int maxW, int maxH)
{
    OverlayOptions o;
    o.barrierOpacity = kLeadBarrier;
    // The limits are captured by value because the placement runs after this function has
    // returned.
    o.placement = [maxW, maxH](const QRect& area, QWidget* content) {
        const int w = std::min(maxW, area.width() - 48);
        // A maxH of 0 asks the content for its height, which is how the monitor opens. Otherwise
        // maxH is a ceiling: in an area 600 high, the chat's 680 becomes 552 (600 - 48).
        const int natural = maxH > 0 ? maxH : content->sizeHint().height();
        const int h = std::min(natural, area.height() - 48);
        return QRect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    };
    return o;
}

// The button holds the card through a QPointer, so a click that arrives once the card is gone does
// nothing. `card` is what gets closed, `parent` merely owns the button.
QWidget* closeIcon(QWidget* card, QWidget* parent)
{
    QPointer<QWidget> target(card);
    auto* b = new DtIconButton(
        QStringLiteral("close"), 20, dt::c(tokens::kSecondaryGrey),
        [target] {
            if (target)
                DtOverlayRoute::closeOf(target);
        },
        parent);
    b->setObjectName(QStringLiteral("dialogClose"));
    return b;
}

// The worded counterpart of closeIcon(), with the same guard. The chat and the journey have it at
// the foot; the monitor has the icon alone.
QWidget* closeText(QWidget* card, QWidget* parent)
{
    QPointer<QWidget> target(card);
    auto* b = new CustomTextButton(
        QStringLiteral("Close"),
        [target] {
            if (target)
                DtOverlayRoute::closeOf(target);
        },
        parent);
    b->setObjectName(QStringLiteral("dialogCloseText"));
    return b;
}

// ---- Chat ----

class LeadChatBubble : public QWidget {
public:
    // The widget takes the whole row, and a stretch on one side pushes the box to the other: own
    // messages to the right, the lead's to the left. The box has no fill of its own; paintEvent()
    // draws the bubble behind it.
    LeadChatBubble(const LinkedInChatMessage& m, QWidget* parent)
        : QWidget(parent)
        , m_mine(m.isMe)
    {
        auto* row = box::row(this, QMargins(0, 2, 0, 2));
        auto* box = new QWidget(this);
        box->setObjectName(m_mine ? QStringLiteral("chatBubbleMine") : QStringLiteral("chatBubbleLead"));
        box->setMaximumWidth(360);
        auto* column = box::column(box, QMargins(12, 8, 12, 8), 4);
        QLabel* text = plainLabel(m.text, 13, 400, tokens::kTextOnSurface, box);
        text->setWordWrap(true);
        text->setObjectName(QStringLiteral("chatText"));
        column->addWidget(text);
        // A message without a time label gets no second line, so the bubble doesn't keep an empty
        // gap under its text.
        if (const QString time = m.timeLabel(); !time.isEmpty()) {
            QLabel* at = plainLabel(time, 10, 400, tokens::kSecondaryGrey, box);
            at->setObjectName(QStringLiteral("chatTime"));
            column->addWidget(at);
        }
        m_box = box;
        if (m_mine)
            row->addStretch(1);
        row->addWidget(box);
        if (!m_mine)
            row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The box is a direct child, so its geometry is already in this widget's coordinates and
        // follows each new layout.
        const QRectF r = m_box->geometry();
        QPainterPath path;
        path.addRoundedRect(r, 12, 12);
        // The corner by the sender stays sharp.
        const QRectF corner
            = m_mine ? QRectF(r.right() - 12, r.bottom() - 12, 12, 12) : QRectF(r.left(), r.bottom() - 12, 12, 12);
        path.addRect(corner);
        // The square corner overlaps the rounded rectangle. Under the default odd-even rule that
        // overlap would be left unpainted; the winding rule joins the two shapes into one.
        path.setFillRule(Qt::WindingFill);
        p.fillPath(path, dt::c(m_mine ? tokens::kLeadChatMineFill : tokens::kEditorToolbarFill));
    }

private:
    bool m_mine;
    QWidget* m_box = nullptr;
};

// m_messages is what the list is drawn from: load() replaces it, send() appends to it, and
// rebuild() makes all bubbles anew from it. showState() then chooses between the list and the
// status line and decides whether Send is enabled.
class LeadChatDialog : public DtPaintedCard {
public:
    explicit LeadChatDialog(const LinkedinLeadModel& lead)
        : DtPaintedCard(DtCardLook { .radius = 12 })
        , m_lead(lead)
    {
        setObjectName(QStringLiteral("linkedinLeadChatDialog"));
        auto* column = box::column(this, QMargins(20, 16, 20, 12), 10);
        auto* header = new QHBoxLayout;
        header->setSpacing(10);
        // A reference into the constructor's argument, for use in this constructor only; later
        // calls must go through the m_lead copy.
        const auto& raw = lead.rawUnipileData;
        header->addWidget(new LinkedinSimpleAvatar(linkedinInitials(lead.fullName.value_or(QStringLiteral("?"))),
            raw.profilePictureUrl.value_or(QString()), this));
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        QLabel* name = plainLabel(lead.fullName.value_or(QStringLiteral("—")), 15, 700, tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("chatLeadName"));
        // The first of headline, title and company that is set wins. A title that is set but empty
        // still counts as set, and the subtitle line is then left out.
        names->addWidget(name);
        // A search's headline marks what matched with tags: its words are shown.
        const QString subtitle = raw.headline ? markup_text::plain(*raw.headline)
            : lead.title                      ? *lead.title
                                              : lead.company.value_or(QString());
        if (!subtitle.isEmpty()) {
            QLabel* sub = plainLabel(subtitle, 12, 400, tokens::kSecondaryGrey, this);
            sub->setObjectName(QStringLiteral("chatLeadSubtitle"));
            // A label that doesn't wrap asks for the full width of its text as its minimum, so a
            // long headline would widen the dialog. With 40 it may be cut short, and the tooltip
            // carries the whole text.
            sub->setMinimumWidth(40);
            sub->setToolTip(plainToolTip(subtitle));
            names->addWidget(sub);
        }
        header->addLayout(names, 1);
        // The LinkedIn and menu marks take no action yet.
        auto* linkedin = new DtIconButton(QStringLiteral("work_outline"), 18, dt::c(tokens::kBrandBlue), {}, this);
        linkedin->setToolTip(QStringLiteral("LinkedIn"));
        header->addWidget(linkedin);
        header->addWidget(new DtIconButton(QStringLiteral("more_vert"), 18, dt::c(tokens::kSecondaryGrey), {}, this));
        header->addWidget(closeIcon(this, this));
        column->addLayout(header);
        column->addWidget(dt::horizontalDivider(this));

        m_scroll = clearScroll(this, QStringLiteral("chatMessages"), ScrollSideways::AsNeeded);
        // The list and the status label have the same stretch, and showState() shows one and hides
        // the other, so whichever is visible fills the space between header and input.
        column->addWidget(m_scroll, 1);
        m_status = plainLabel(QString(), 13, 400, tokens::kSecondaryGrey, this);
        m_status->setAlignment(Qt::AlignCenter);
        m_status->setObjectName(QStringLiteral("chatStatus"));
        column->addWidget(m_status, 1);

        auto* input = new QHBoxLayout;
        DrawerTextField::Options message;
        // The controller is a member because the field goes on using it after these local options
        // are gone; send() empties the input through it.
        message.controller = &m_message;
        message.hint = QStringLiteral("Write a message…");
        auto* field = new DrawerTextField(message, this);
        field->setObjectName(QStringLiteral("chatInputField"));
        m_input = field->lineEdit();
        m_input->setObjectName(QStringLiteral("chatInput"));
        input->addWidget(field, 1);
        m_send = new DtPrimaryButton(
            QString(), QStringLiteral("Send"), [this] { send(); }, 38, this);
        m_send->setObjectName(QStringLiteral("chatSend"));
        input->addWidget(m_send);
        column->addLayout(input);
        column->addWidget(closeText(this, this), 0, Qt::AlignHCenter);

        // Send depends on the typed text, so its state is worked out again at each change,
        // including the one caused when send() clears the field.
        connect(m_input, &QLineEdit::textChanged, this, [this] { showState(); });
        connect(m_input, &QLineEdit::returnPressed, this, [this] { send(); });
        showState();
        // This needs the scroll area, the status label, the input and the button to exist, since
        // load() calls showState() at once. The first load shows the loading line; the polls below
        // ask quietly.
        load(true);
        m_poll.setInterval(pollIntervalMs());
        connect(&m_poll, &QTimer::timeout, this, [this] { load(false); });
        m_poll.start();
    }

    QSize sizeHint() const override { return { 540, 680 }; }

private:
    // Asks for the whole history. With showLoading the list gives way to the loading line until an
    // answer comes, and the new list is scrolled to its end.
    void load(bool showLoading)
    {
        if (showLoading) {
            m_loading = true;
            showState();
        }
        // The answer may arrive after the dialog has been closed, so the callback reaches it
        // through a QPointer and gives up when that is null.
        QPointer<LeadChatDialog> self(this);
        const qint64 id = m_lead.id;
        ++m_asked;
        // Each request keeps its own number. If request 3 is slow and request 4 answers first,
        // m_shownTicket becomes 4, and the answer to 3 then fails the test 3 >= 4 and is dropped.
        const quint64 ticket = m_asked;
        QCoro::connect(linkedin_lead_requests::chatHistory(id), this,
            [self, showLoading, ticket](const std::optional<QList<LinkedInChatMessage>>& history) {
                if (!self)
                    return;
                // An older answer never replaces a newer one.
                if (history && ticket >= self->m_shownTicket) {
                    self->m_shownTicket = ticket;
                    self->m_messages = *history;
                    self->rebuild(showLoading);
                }
                // Reached for a missing answer too: the messages stay as they were and only the
                // loading state ends.
                self->m_loading = false;
                self->showState();
            });
    }

    // Shows the message before the server has confirmed it and takes it back if sending fails. On
    // success nothing more is done here; the entry stays until a later history replaces the list.
    void send()
    {
        const QString text = m_input->text().trimmed();
        // The Return key comes here directly, without passing the button, so the button's disabled
        // state isn't enough. Blank text and a second send while one is under way are both turned
        // away here.
        if (text.isEmpty() || m_sending)
            return;
        const LinkedInChatMessage sent = LinkedInChatMessage::optimistic(text, app_clock::now());
        m_messages << sent;
        // Set before the rebuild and the clear below, as both lead to showState(), which reads it
        // to disable the button and show "…".
        m_sending = true;
        rebuild(true);
        m_message.clear();
        showState();
        QPointer<LeadChatDialog> self(this);
        QCoro::connect(linkedin_lead_requests::sendChat(m_lead.id, text), this, [self, sent](bool ok) {
            if (!self)
                return;
            if (!ok) {
                // Quietly: the optimistic message goes.
                self->m_messages.removeIf([&](const LinkedInChatMessage& m) {
                    // The optimistic entry is known by having no id plus its text and its stamp.
                    // The stamp tells it from an equal text sent at another moment, and entries
                    // with an id are never removed. If a new history has replaced the list
                    // meanwhile, there may be nothing to remove.
                    return !m.id && m.text == sent.text && m.createdAt == sent.createdAt;
                });
                self->rebuild(false);
            }
            self->m_sending = false;
            self->showState();
        });
    }

    // Makes the whole list again from m_messages, day headings included, and hands it to the
    // scroll area. `toBottom` asks for a scroll to the newest end once the list has been laid out.
    void rebuild(bool toBottom)
    {
        auto* list = new QWidget(m_scroll);
        list->setObjectName(QStringLiteral("chatList"));
        auto* column = box::column(list, QMargins(0, 4, 8, 4), 4);
        // The bubbles carry the time of day; the day is said where it changes.
        QDate shownDay;
        const QDate today = app_clock::today();
        for (const LinkedInChatMessage& m : m_messages) {
            const QDate day = m.createdAt.date();
            // Messages dated 3 May, 3 May and 4 May get a heading before the first and the third.
            // A message without a valid date gets none and leaves shownDay alone, so it doesn't
            // cause the same day to be announced twice. The list is taken in its own order and
            // isn't sorted.
            if (day.isValid() && day != shownDay) {
                shownDay = day;
                const QString text = day == today ? QStringLiteral("Today")
                    : day == today.addDays(-1)
                    ? QStringLiteral("Yesterday")
                    : QLocale(QLocale::English).toString(day, QStringLiteral("MMMM d, yyyy"));
                QLabel* label = plainLabel(text, 11, 600, tokens::kSecondaryGrey, list);
                label->setObjectName(QStringLiteral("chatDay"));
                label->setAlignment(Qt::AlignCenter);
                column->addWidget(label);
            }
            column->addWidget(new LeadChatBubble(m, list));
        }
        // Takes up the spare height, so that a few bubbles stay at the top instead of spreading
        // over the area.
        column->addStretch(1);
        // setWidget() deletes the list held before, takes ownership of this one and switches its
        // autoFillBackground on. That is why the flag is cleared after this call; clearing it
        // earlier would have no effect.
        m_scroll->setWidget(list);
        // The card's white shows through (the scroll area fills what it holds).
        list->setAutoFillBackground(false);
        if (toBottom) {
            QPointer<QScrollArea> scroll(m_scroll);
            // The new list hasn't been laid out yet, so the scroll bar's maximum is still out of
            // date. A zero timer waits for the event loop to come round before reading it.
            QTimer::singleShot(0, this, [scroll] {
                if (scroll)
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            });
        }
        showState();
    }

    // Derives what is visible and enabled from m_loading, m_sending, m_messages and the input. It
    // changes none of them, so it can be called after any change, in any order.
    void showState()
    {
        const bool empty = m_messages.isEmpty();
        m_scroll->setVisible(!m_loading && !empty);
        m_status->setVisible(m_loading || empty);
        m_status->setText(
            m_loading ? QStringLiteral("Loading…") : QStringLiteral("No messages yet.\nStart the conversation below."));
        // Text of spaces alone counts as empty, by the same trim that send() applies.
        m_send->setEnabled(!m_input->text().trimmed().isEmpty() && !m_sending);
        m_send->setText(m_sending ? QStringLiteral("…") : QStringLiteral("Send"));
    }

    LinkedinLeadModel m_lead;
    QList<LinkedInChatMessage> m_messages;
    bool m_loading = true;
    bool m_sending = false;
    // Number of history requests made so far; the latest value is the newest ticket.
    quint64 m_asked = 0;
    // Ticket of the history now shown. Failed requests don't move it, so an older request that
    // succeeds can still be used after a newer one has failed.
    quint64 m_shownTicket = 0;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_status = nullptr;
    TextEditingController m_message;
    QLineEdit* m_input = nullptr;
    DtPrimaryButton* m_send = nullptr;
    QTimer m_poll;
};

// ---- Live worker monitor ----

class LeadCountdownRing : public QWidget {
public:
    explicit LeadCountdownRing(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(140, 140);
        setObjectName(QStringLiteral("monitorRing"));
    }
    // Takes the progress as a share from 0 to 1, where 1 draws the full circle. When idle, the arc
    // and both texts are left out and the grey ring alone remains.
    void set(double progress, QString countdown, bool idle)
    {
        m_progress = progress;
        m_text = std::move(countdown);
        m_idle = idle;
        update();
    }
    double progress() const { return m_progress; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 8 px pen reaches 4 px to each side of the line, so an inset of 6 keeps the stroke
        // inside the widget with 2 px to spare.
        const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
        p.setPen(QPen(dt::c(tokens::kBorderGrey), 8));
        p.drawEllipse(r);
        if (!m_idle && m_progress > 0) {
            p.setPen(QPen(dt::c(tokens::kAccentIndigo), 8, Qt::SolidLine, Qt::RoundCap));
            // Qt counts angles in sixteenths of a degree, from three o'clock and counterclockwise.
            // 90 * 16 therefore starts at the top, and the minus sign runs clockwise: a progress
            // of 0.25 gives -1440, a quarter turn.
            p.drawArc(r, 90 * 16, -int(m_progress * 360 * 16));
        }
        if (m_idle)
            return;
        p.setPen(dt::c(tokens::kTextOnSurface));
        p.setFont(dt::font(22, 700));
        p.drawText(QRectF(0, 40, width(), 34), Qt::AlignCenter, m_text);
        p.setPen(dt::c(tokens::kSecondaryGrey));
        p.setFont(dt::font(10, 600, 0.5));
        p.drawText(QRectF(0, 76, width(), 18), Qt::AlignCenter, QStringLiteral("UNTIL NEXT RUN"));
    }

private:
    double m_progress = 0;
    QString m_text;
    bool m_idle = false;
};

// Two timers drive it: m_tick lowers m_remaining locally once a second, and m_poll asks the server
// for a fresh status. Both end in rebuild(), which replaces the body and the footer, so anything
// that must outlast a redraw belongs in a member.
class LeadMonitorDialog : public DtPaintedCard {
public:
    explicit LeadMonitorDialog(const LinkedinLeadModel& lead)
        : DtPaintedCard(DtCardLook { .radius = 12 })
        , m_lead(lead)
    {
        setObjectName(QStringLiteral("linkedinLiveWorkerMonitor"));
        m_column = box::column(this, QMargins(20, 16, 20, 16), 12);
        auto* header = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        titles->setSpacing(2);
        titles->addWidget(plainLabel(QStringLiteral("Live Worker Monitor"), 15, 700, tokens::kTextOnSurface, this));
        QString line = lead.fullName.value_or(QStringLiteral("—"));
        if (lead.company && !lead.company->isEmpty())
            line += QStringLiteral(" · ") + *lead.company;
        QLabel* leadLine = plainLabel(line, 12, 400, tokens::kSecondaryGrey, this);
        leadLine->setObjectName(QStringLiteral("monitorLeadLine"));
        leadLine->setMinimumWidth(40);
        titles->addWidget(leadLine);
        header->addLayout(titles, 1);
        m_clock = plainLabel(QString(), 12, 500, tokens::kSecondaryGrey, this);
        m_clock->setObjectName(QStringLiteral("monitorClock"));
        header->addWidget(m_clock);
        auto* refresh = new DtIconButton(
            QStringLiteral("refresh"), 18, dt::c(tokens::kSecondaryGrey), [this] { fetch(true); }, this);
        refresh->setObjectName(QStringLiteral("monitorRefresh"));
        header->addWidget(refresh);
        header->addWidget(closeIcon(this, this));
        m_column->addLayout(header);
        // The status scrolls under the header when the window is short; the
        // skip stays in reach below it.
        m_scroll = clearScroll(this, QStringLiteral("monitorScroll"));
        dt::styleScrollBars(m_scroll);
        // An empty body and footer stand in from the start, because rebuild() takes the old body
        // out of the scroll area and replaces the old footer without testing for null.
        m_body = new QWidget(m_scroll);
        m_scroll->setWidget(m_body);
        m_column->addWidget(m_scroll, 1);
        m_footer = new QWidget(this);
        m_column->addWidget(m_footer);
        m_tick.setInterval(1000);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            // The zero is shown for a full second before the timer stops: from 2, the ticks give
            // 1, then 0, and the third one stops it.
            if (m_remaining < 1) {
                m_tick.stop();
            } else {
                --m_remaining;
            }
            rebuild();
        });
        // Only the interval is set here; the first successful answer starts the poll.
        m_poll.setInterval(pollIntervalMs());
        connect(&m_poll, &QTimer::timeout, this, [this] { fetch(false); });
        // Comes last because fetch(true) rebuilds at once and needs the scroll area, the footer
        // and the clock label in place.
        fetch(true);
    }

    QSize sizeHint() const override
    {
        // The whole status without scrolling: the header, the body as it
        // stands and the footer, with the column's margins and spacing.
        const QMargins m = m_column->contentsMargins();
        // Item 0 is the header layout, so the header has to remain the first thing added to
        // m_column.
        int h = m.top() + m.bottom() + m_column->itemAt(0)->sizeHint().height();
        h += m_column->spacing() + m_body->sizeHint().height();
        // isVisibleTo() tells whether the footer would show along with the dialog, so the height
        // is also right before the dialog itself is on screen.
        if (m_footer->isVisibleTo(this))
            h += m_column->spacing() + m_footer->sizeHint().height();
        return { 460, std::max(260, h) };
    }

    // Opening, the refresh button and Retry ask with the loader; the poll and a successful skip
    // ask without it, leaving the current status on screen in the meantime.
    void fetch(bool showLoader)
    {
        if (showLoader) {
            m_loading = true;
            m_error = false;
            rebuild();
        }
        QPointer<LeadMonitorDialog> self(this);
        const quint64 ticket = ++m_asked;
        QCoro::connect(linkedin_lead_requests::workerStatus(m_lead.id), this,
            [self, showLoader, ticket](const std::optional<LinkedinWorkerStatus>& status) {
                // Of overlapping fetches the newest asked wins.
                if (!self || ticket < self->m_answered)
                    return;
                // Recorded for failures as well, so an older success that arrives after a newer
                // failure is dropped too.
                self->m_answered = ticket;
                if (!status) {
                    // A quiet fetch that fails changes nothing on screen: the last good status
                    // stays. Only a fetch that showed the loader turns into the error box.
                    if (showLoader) {
                        self->m_loading = false;
                        self->m_error = true;
                        self->rebuild();
                    }
                    return;
                }
                self->m_status = *status;
                self->m_loading = false;
                self->m_error = false;
                // This also redraws the dialog, so the flags and m_status have to be set before
                // it.
                self->startCountdown(status->secondsRemaining);
                // Starting a running timer would begin its interval anew, so it is started only
                // when it isn't active.
                if (!self->m_poll.isActive())
                    self->m_poll.start();
            });
    }

private:
    // Takes over the server's figure, replacing whatever the local count had reached, and redraws.
    void startCountdown(qint64 seconds)
    {
        m_tick.stop();
        m_remaining = std::max<qint64>(0, seconds);
        // Past the limit the figure stands still until another answer brings it into range. For
        // zero or less, m_remaining is 0 and there is nothing to count.
        if (seconds > 0 && seconds <= linkedin_monitor::kTickingLimit)
            m_tick.start();
        rebuild();
    }

    void skip()
    {
        if (m_skipping)
            return;
        // Set before the rebuild, so that the new button comes up busy and disabled; the test
        // above stops a second skip while the first is under way.
        m_skipping = true;
        rebuild();
        QPointer<LeadMonitorDialog> self(this);
        QCoro::connect(linkedin_lead_requests::skipNext(m_lead.id), this, [self](bool ok) {
            if (!self)
                return;
            // The new status is requested without waiting for it: the button is released right
            // after, and the task shown changes once that fetch has been answered. A refused skip
            // only releases the button.
            if (ok)
                self->fetch(false);
            self->m_skipping = false;
            self->rebuild();
        });
    }

    // Builds a complete new body and footer from the members, then swaps them in and fits the
    // dialog's height. It runs on each tick as well, so the scroll position and the details switch
    // have to be carried over.
    void rebuild()
    {
        m_clock->setText(linkedin_monitor::clock(app_clock::now()));
        auto* body = new QWidget(this);
        body->setObjectName(QStringLiteral("monitorBody"));
        // Room for the scroll bar at the right, clear of the values.
        auto* column = box::column(body, QMargins(0, 0, 12, 0), 10);
        // m_status is empty until the first success, so hasNext also guards each later use of the
        // task's fields.
        const bool hasNext = m_status && m_status->hasNextTask();
        // Loading comes before the error, and the error before the stored status, so a reload
        // covers either one.
        if (m_loading) {
            auto* wait = new CircularProgress(32, dt::c(tokens::kBrandBlue), body);
            wait->setObjectName(QStringLiteral("monitorLoading"));
            column->addSpacing(24);
            column->addWidget(wait, 0, Qt::AlignHCenter);
            column->addSpacing(24);
        } else if (m_error || !m_status) {
            DtCardLook look;
            look.fill = dt::withAlpha(tokens::kDangerRed, 0.08);
            look.radius = 8;
            auto [box, row] = dtCardBox<QHBoxLayout>(look, body, { 12, 10, 12, 10 });
            box->setObjectName(QStringLiteral("monitorError"));
            row->addWidget(new MaterialIcon(QStringLiteral("error_outline"), 18, dt::c(tokens::kDangerRed), box));
            row->addWidget(
                plainLabel(QStringLiteral("Could not load worker status."), 13, 500, tokens::kDangerRed, box), 1);
            auto* retry = new CustomTextButton(
                QStringLiteral("Retry"), [this] { fetch(true); }, box);
            retry->setObjectName(QStringLiteral("monitorRetry"));
            row->addWidget(retry);
            column->addWidget(box);
        } else {
            // From here on m_status is set. Its secondsRemaining stays as answered while
            // m_remaining falls with each tick, and the ring's progress is worked out from the
            // two.
            auto* ring = new LeadCountdownRing(body);
            const std::chrono::seconds left(m_remaining);
            ring->set(linkedin_monitor::ringProgress(m_status ? m_status->secondsRemaining : 1, left),
                linkedin_monitor::countdown(left), !hasNext);
            if (hasNext) {
                QLabel* state = plainLabel(m_status->uiState.toUpper(), 11, 600, tokens::kAccentIndigo, body);
                state->setObjectName(QStringLiteral("monitorState"));
                column->addWidget(state, 0, Qt::AlignHCenter);
            }
            column->addWidget(ring, 0, Qt::AlignHCenter);
            if (hasNext) {
                QLabel* title = plainLabel(m_status->taskTitle(), 14, 600, tokens::kTextOnSurface, body);
                title->setObjectName(QStringLiteral("monitorTaskTitle"));
                column->addWidget(title, 0, Qt::AlignHCenter);
                if (!m_status->statusMessage.isEmpty())
                    column->addWidget(plainLabel(m_status->statusMessage, 12, 400, tokens::kSecondaryGrey, body), 0,
                        Qt::AlignHCenter);
                if (m_status->firesAt)
                    column->addWidget(
                        plainLabel(QStringLiteral("Fires at ") + linkedin_monitor::clock(*m_status->firesAt), 12, 500,
                            tokens::kAccentIndigo, body),
                        0, Qt::AlignHCenter);
            } else {
                QLabel* idle = plainLabel(QStringLiteral("Brevik is idle"), 14, 600, tokens::kTextOnSurface, body);
                idle->setObjectName(QStringLiteral("monitorIdle"));
                column->addWidget(idle, 0, Qt::AlignHCenter);
                QLabel* note = plainLabel(QStringLiteral("Nothing is scheduled for this lead right now. New activity "
                                                         "will appear here in real time."),
                    12, 400, tokens::kSecondaryGrey, body);
                note->setWordWrap(true);
                note->setAlignment(Qt::AlignCenter);
                column->addWidget(note);
            }
        }
        // What follows is the stored answer's, under the spinner or the error too.
        if (hasNext) {
            auto* toggle = new CustomTextButton(
                m_details ? QStringLiteral("Hide technical details") : QStringLiteral("Show technical details"),
                [this] {
                    // The choice is kept in a member because the button and the rows are thrown
                    // away by the rebuild that follows.
                    m_details = !m_details;
                    rebuild();
                },
                body);
            toggle->setObjectName(QStringLiteral("monitorDetailsToggle"));
            column->addWidget(toggle, 0, Qt::AlignLeft);
            if (m_details) {
                const auto row = [&](const QString& label, const QString& value) {
                    auto* r = new QHBoxLayout;
                    r->addWidget(plainLabel(label, 12, 400, tokens::kSecondaryGrey, body));
                    r->addStretch(1);
                    r->addWidget(plainLabel(value, 12, 500, tokens::kTextOnSurface, body));
                    column->addLayout(r);
                };
                row(QStringLiteral("Dispatched at"),
                    m_status->dispatchedAt ? linkedin_monitor::clock(*m_status->dispatchedAt) : QStringLiteral("—"));
                row(QStringLiteral("Fires at"),
                    m_status->firesAt ? linkedin_monitor::clock(*m_status->firesAt) : QStringLiteral("—"));
                row(QStringLiteral("Worker state"), m_status->workerState);
            }
        }
        // Doesn't depend on hasNext: whatever the stored answer has queued is listed, even while
        // the spinner or the error is shown.
        if (m_status && !m_status->upNext.isEmpty()) {
            QLabel* heading = plainLabel(QStringLiteral("ALSO QUEUED  ·  %1").arg(m_status->upNext.size()), 11, 600,
                tokens::kSecondaryGrey, body);
            heading->setObjectName(QStringLiteral("monitorQueued"));
            column->addWidget(heading);
            for (int i = 0; i < m_status->upNext.size(); ++i) {
                const LinkedinUpNextItem& item = m_status->upNext[i];
                auto* r = new QHBoxLayout;
                // The task above counts as number 1, so the queue starts at 2: three queued items
                // are numbered 2, 3 and 4 under a heading that says 3.
                r->addWidget(plainLabel(QString::number(i + 2), 12, 700, tokens::kAccentIndigo, body));
                QLabel* title = plainLabel(item.title(), 12, 500, tokens::kTextOnSurface, body);
                title->setObjectName(QStringLiteral("monitorQueuedItem"));
                r->addWidget(title, 1);
                // These are the seconds of the last answer. The local tick doesn't lower them, so
                // they change only with a new status.
                r->addWidget(plainLabel(linkedin_monitor::countdown(std::chrono::seconds(item.secondsRemaining)), 12,
                    400, tokens::kSecondaryGrey, body));
                column->addLayout(r);
            }
        }
        auto* footer = new QWidget(this);
        footer->setObjectName(QStringLiteral("monitorFooter"));
        auto* footerColumn = box::column(footer, QMargins(0, 0, 0, 0));
        if (hasNext) {
            auto* skipButton = new DtPrimaryButton(
                QStringLiteral("skip_next"), QStringLiteral("Skip & unblock lead"), [this] { skip(); }, 38, footer);
            skipButton->setBusy(m_skipping);
            skipButton->setObjectName(QStringLiteral("monitorSkip"));
            skipButton->setToolTip(QStringLiteral("Revoke the next queued task and unblock this lead"));
            skipButton->setEnabled(!m_skipping);
            footerColumn->addWidget(skipButton);
        }
        // replaceWidget() keeps the footer's place in the column but doesn't delete the old
        // widget, so that is done by hand before m_footer is pointed at the new one.
        m_column->replaceWidget(m_footer, footer);
        m_footer->deleteLater();
        m_footer = footer;
        // A child added to a dialog already on screen stays hidden until it is shown. Without a
        // next task it is hidden on purpose, and sizeHint() below then leaves its height out.
        footer->setVisible(hasNext);
        // Read before the swap, because giving the scroll area another widget takes it back to the
        // top.
        const int scrolled = m_scroll->verticalScrollBar()->value();
        // The rebuild may have been started by a button inside this very body, such as Retry or
        // the details toggle. setWidget() alone would delete the old body at once, under the
        // running click; taking it out and using deleteLater() keeps it until control is back in
        // the event loop.
        m_scroll->takeWidget()->deleteLater();
        m_scroll->setWidget(body);
        body->setAutoFillBackground(false);
        // sizeHint() measures m_body, so it must point at the new body before the height is worked
        // out below.
        m_body = body;
        // A widget put into a scroll area that is already visible has to be shown explicitly.
        body->show();
        m_scroll->verticalScrollBar()->setValue(scrolled);
        // Grow or shrink with the status, centred, never past the window.
        if (QWidget* area = parentWidget()) {
            // In an area 800 high, a hint of 500 gives a height of 500 at y 150; a hint of 900 is
            // cut to 752 at y 24, and the body scrolls. x and width stay as they were placed. The
            // rebuild from the constructor finds no parent and skips this.
            const int h = std::min(sizeHint().height(), area->height() - 48);
            setGeometry(x(), std::max(24, (area->height() - h) / 2), width(), h);
        }
    }

    LinkedinLeadModel m_lead;
    // The last successful answer. Loading and failures leave it in place, which is why the details
    // and the queue can still be drawn then.
    std::optional<LinkedinWorkerStatus> m_status;
    bool m_loading = true;
    bool m_error = false;
    bool m_skipping = false;
    bool m_details = false;
    // Seconds left by the local count; set from each successful answer and never below 0.
    qint64 m_remaining = 0;
    quint64 m_asked = 0;
    // Highest ticket answered, successful or not. An answer with a lower one is ignored.
    quint64 m_answered = 0;
    QVBoxLayout* m_column = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_footer = nullptr;
    QLabel* m_clock = nullptr;
    QTimer m_tick;
    QTimer m_poll;
};

// ---- AI journey ----

class LeadJourneyStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, dt::c(tokens::kLeadJourneyStrip[0]));
        g.setColorAt(0.5, dt::c(tokens::kLeadJourneyStrip[1]));
        g.setColorAt(1, dt::c(tokens::kLeadJourneyStrip[2]));
        p.fillRect(rect(), g);
    }
};

class LeadTimelineDot : public QWidget {
public:
    LeadTimelineDot(QColor color, QString icon, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color))
        , m_icon(std::move(icon))
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One event colour serves three strengths: 15 % for the disc, 40 % for the ring and full
        // for the icon.
        QColor fill = m_color;
        fill.setAlphaF(0.15);
        QColor ring = m_color;
        ring.setAlphaF(0.4);
        p.setPen(QPen(ring, 1));
        p.setBrush(fill);
        // The half-pixel offset puts the 1 px ring on whole pixels and keeps it inside the 28 px
        // widget. The 14 px icon at 7 is centred, as (28 - 14) / 2 = 7.
        p.drawEllipse(QRectF(0.5, 0.5, 27, 27));
        icons::paint(p, QRectF(7, 7, 14, 14), m_icon, m_color);
    }

private:
    QColor m_color;
    QString m_icon;
};

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QWidget* boldedText(const QString& text, QWidget* parent)
{
    // The markup is built from escaped pieces: server text never becomes markup.
    QString html;
    // "a **b<c** d" becomes "a <b>b&lt;c</b> d": the runs are split first and escaped one by one,
    // so the only tags are those added here.
    for (const auto& [piece, bold] : boldRuns(text))
        html += bold ? QStringLiteral("<b>") + escaped(piece) + QStringLiteral("</b>") : escaped(piece);
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(QStringLiteral("<div style=\"line-height:155%\">") + html + QStringLiteral("</div>"));
    label->setWordWrap(true);
    dt::setLabelStyle(label, 12.5, 400, dt::c(tokens::kCellText));
    label->setObjectName(QStringLiteral("journeyEventText"));
    return label;
}

class LeadJourneyDialog : public DtPaintedCard {
public:
    explicit LeadJourneyDialog(const LinkedinLeadModel& lead)
        : DtPaintedCard(DtCardLook { .radius = 12 })
    {
        setObjectName(QStringLiteral("linkedinAiJourneyDialog"));
        // The outer column has no side margins, so the coloured strip runs from edge to edge; the
        // inner column brings the 20 px margins for the rest.
        auto* outer = box::column(this, QMargins(0, 0, 0, 12), 0);
        auto* strip = new LeadJourneyStrip(this);
        strip->setFixedHeight(4);
        outer->addWidget(strip);
        // Made without a widget, since a layout that is to be nested in another must not already
        // belong to one.
        auto* column = box::column(nullptr, QMargins(20, 12, 20, 0), 10);
        outer->addLayout(column, 1);
        auto* header = new QHBoxLayout;
        header->addWidget(new MaterialIcon(QStringLiteral("auto_awesome"), 18, dt::c(tokens::kAccentIndigo), this));
        header->addWidget(plainLabel(QStringLiteral("AI Journey Analysis"), 15, 700, tokens::kTextOnSurface, this), 1);
        header->addWidget(closeIcon(this, this));
        column->addLayout(header);
        column->addWidget(dt::horizontalDivider(this));
        column->addWidget(
            plainLabel(lead.fullName.value_or(QStringLiteral("—")), 14, 700, tokens::kTextOnSurface, this));
        if (lead.company && !lead.company->isEmpty())
            column->addWidget(plainLabel(*lead.company, 12, 400, tokens::kSecondaryGrey, this));
        auto* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
        auto* list = new QWidget(scroll);
        list->setObjectName(QStringLiteral("journeyTimeline"));
        auto* rows = box::column(list, QMargins(0, 4, 4, 4), 12);
        // The events are worked out once, when the dialog is built; an open journey doesn't follow
        // later changes to the lead.
        for (const TimelineEvent& e : journeyTimeline(lead)) {
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            row->addWidget(new LeadTimelineDot(dt::c(e.color), e.icon, list), 0, Qt::AlignTop);
            row->addWidget(boldedText(e.text, list), 1);
            rows->addLayout(row);
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        // Comes after setWidget(), which turns the fill on, so that the card shows through here as
        // well.
        list->setAutoFillBackground(false);
        column->addWidget(scroll, 1);
        column->addWidget(dt::horizontalDivider(this));
        column->addWidget(closeText(this, this), 0, Qt::AlignRight);
    }
    QSize sizeHint() const override { return { 540, 720 }; }
};

template <class Dialog> QWidget* openLeadDialog(const LinkedinLeadModel& lead, int maxW, int maxH)
{
    auto* dialog = new Dialog(lead);
    // When the push is refused, the dialog hasn't been taken over and is deleted here. Callers
    // therefore have to expect nullptr.
    if (!DtOverlayRoute::push(dialog, leadDialogOptions(maxW, maxH))) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

} // namespace

// Returned by reference so that the interval can be changed. The chat and the monitor read it
// once, in their constructors, so a new value applies to dialogs opened afterwards. The default is
// 10 seconds.
int& pollIntervalMs()
{
    static int ms = 10000;
    return ms;
}

QWidget* openChat(const LinkedinLeadModel& lead)
{
    return openLeadDialog<LeadChatDialog>(lead, 540, 680);
}

QWidget* openMonitor(const LinkedinLeadModel& lead)
{
    // The height of 0 makes the placement use the dialog's own sizeHint(); after that, rebuild()
    // adjusts the height to each status.
    return openLeadDialog<LeadMonitorDialog>(lead, 460, 0);
}

QWidget* openJourney(const LinkedinLeadModel& lead)
{
    return openLeadDialog<LeadJourneyDialog>(lead, 540, 720);
}

// An empty result means that there is no stamp, and journeyTimeline() relies on this to leave an
// event out. Text that can't be parsed is returned as it stands, so its event still appears. A
// local day of 5 March 2024 reads "March 5, 2024", in English whatever the system's language.
QString longDate(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return {};
    const QDateTime at = shownAt(iso);
    if (!at.isValid())
        return *iso;
    return QLocale(QLocale::English).toString(at.date(), QStringLiteral("MMMM d, yyyy"));
}

// Unlike longDate(), this gives a dash for a missing stamp, because the result stands in the
// middle of a sentence that is always shown. 5 March 2024 reads "2024-03-05".
QString shortDate(const std::optional<QString>& iso)
{
    if (!iso || iso->isEmpty())
        return QStringLiteral("—");
    const QDateTime at = shownAt(iso);
    if (!at.isValid())
        return *iso;
    return at.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Splits text into plain and bold runs and drops the ** marks. "We sent **Ann** a note" gives "We
// sent " plain, "Ann" bold and " a note" plain; empty text gives an empty list.
QList<QPair<QString, bool>> boldRuns(const QString& text)
{
    // Compiled once and then reused. At least one character is needed between the marks and none
    // of them may be an asterisk, so "****" or a mark that is never closed stays in the plain text
    // as written.
    static const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
    QList<QPair<QString, bool>> runs;
    qsizetype at = 0;
    for (auto it = bold.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Adds the plain text since the last match. In the example above the match covers
        // positions 8 to 15, so mid(0, 8) is taken and `at` moves to 15. Marks at the very start
        // or directly after each other add no empty run.
        if (m.capturedStart() > at)
            runs << qMakePair(text.mid(at, m.capturedStart() - at), false);
        runs << qMakePair(m.captured(1), true);
        at = m.capturedEnd();
    }
    if (at < text.size())
        runs << qMakePair(text.mid(at), false);
    return runs;
}

// Events come in a fixed order of stages, not sorted by their stamps. The first two are always
// there; the rest depend on the lead's fields. Names are set between ** marks, which boldRuns()
// later turns into bold.
QList<TimelineEvent> journeyTimeline(const LinkedinLeadModel& lead)
{
    const QString name = lead.fullName.value_or(QStringLiteral("—"));
    const QString company = lead.company.value_or(QString());
    const QString location = lead.location.value_or(QString());
    QList<TimelineEvent> events;
    // Reads, for example, "We discovered **Ann** — Acme, Oslo on 2024-03-05."; without a location,
    // its comma goes too.
    events << TimelineEvent { tokens::kPositiveGreen, QStringLiteral("public"),
        QStringLiteral("We discovered **") + name + QStringLiteral("** — ") + company
            + (location.isEmpty() ? QString() : QStringLiteral(", ") + location) + QStringLiteral(" on ")
            + shortDate(lead.createdAt) + QStringLiteral(".") };
    events << TimelineEvent { tokens::kLeadContactedGreen, QStringLiteral("assignment"),
        QStringLiteral("We enriched **") + name
            + QStringLiteral("**'s LinkedIn profile and captured their professional data.") };
    // The comment appears whether or not it has been posted; latestCommentPosted only chooses the
    // wording.
    if (lead.latestComment && !lead.latestComment->isEmpty()) {
        const QString quoted = u'"' + *lead.latestComment + u'"';
        events << TimelineEvent { tokens::kAccentAmber, QStringLiteral("chat_bubble_outline"),
            lead.latestCommentPosted
                ? QStringLiteral("We published an AI comment on their latest post: ") + quoted
                : QStringLiteral("An AI comment was prepared for their latest post but hasn't been published yet: ")
                    + quoted };
    }
    // The formatted date doubles as the test: it is empty only when there is no stamp, and
    // otherwise goes straight into the sentence.
    if (const QString invited = longDate(lead.inviteSentAt); !invited.isEmpty())
        events << TimelineEvent { tokens::kAccentIndigo, QStringLiteral("person_add"),
            QStringLiteral("We sent **") + name + QStringLiteral("** a LinkedIn connection request on ") + invited
                + QStringLiteral(".") };
    if (const QString connected = longDate(lead.connectedAt); !connected.isEmpty())
        events << TimelineEvent { tokens::kPositiveGreen, QStringLiteral("check_circle_outline"),
            QStringLiteral("**") + name + QStringLiteral("** accepted the connection request on ") + connected
                + QStringLiteral(". You're now connected on LinkedIn.") };
    // The test is whether an id is set, not its value, so a record number of 0 would still be
    // listed.
    if (lead.crmRecordId)
        events << TimelineEvent { tokens::kLeadContactedGreen, QStringLiteral("assignment_turned_in"),
            QStringLiteral("We added **") + name + QStringLiteral("** to your CRM as a contact (record #")
                + QString::number(*lead.crmRecordId) + QStringLiteral(").") };
    if (lead.messagedAt && !lead.messagedAt->isEmpty())
        events << TimelineEvent { tokens::kLeadChatBlue, QStringLiteral("send"),
            QStringLiteral("We sent **") + name + QStringLiteral("** an opening message to start the conversation.") };
    // The date is worked out only to see whether a reply is recorded; the sentence doesn't mention
    // it.
    if (!longDate(lead.lastReplyAt).isEmpty())
        events << TimelineEvent { tokens::kPositiveGreen, QStringLiteral("mark_chat_read"),
            QStringLiteral("**") + name
                + QStringLiteral("** replied to our message. The conversation is active — the AI is nurturing this "
                                 "lead.") };
    return events;
}

} // namespace linkedin_lead_dialogs
