/*
 * Shows the workflow chats in two panes: the list on the left, the open chat with its composer on
 * the right. All state comes from the controller's observables; a change queues a rebuild of the
 * list, the messages or both, which empties that column and fills it again from the current
 * values. User actions go the other way, as controller coroutines whose results return through the
 * same observables. Widget pointers and rebuild state sit in Private. Callbacks that can outlive
 * the screen or the controller hold guarded pointers and test them first.
 */
#include "pages/workflow/chat/chat_workflow_screen_desktop.h"

#include "common_widgets/chat/typing_indicator.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/retire_layout_items.h"
#include "pages/shell/workflow_open.h"
#include "pages/workflow/chat/widget/chat_bubble_row.h"
#include "pages/workflow/chat/widget/chat_composer.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/plain_text.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A radius of 16 on a 32 px square makes a circle, and the 7 px margins leave exactly the icon's
// 18 px: 32 - 7 - 7.
QWidget* avatar(bool user, QWidget* parent)
{
    auto* circle = new DtPaintedCard(
        DtCardLook { tokens::color(user ? tokens::kWfChatUserAvatar : tokens::kBrandBlue), Qt::transparent, 16, 0 },
        parent);
    circle->setFixedSize(32, 32);
    auto* row = box::row(circle, QMargins(7, 7, 7, 7));
    row->addWidget(
        new MaterialIcon(user ? QStringLiteral("person") : QStringLiteral("auto_awesome"), 18, Qt::white, circle));
    return circle;
}

// A whole-row tap target with a hover flag (the chat rows, suggestions, the created card).
class Tappable : public OnTap<QWidget> {
public:
    // The callback is copied into the base, not moved, because the body still tests it. An empty
    // callback leaves the normal cursor, which is how a card with nothing to open looks different
    // from one that can be tapped.
    Tappable(std::function<void()> tap, QWidget* parent)
        : OnTap(tap, parent)
    {
        if (tap)
            setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    // Called with true on enter and false on leave, and may stay empty. It is set after
    // construction, once the child it shows or hides exists.
    std::function<void(bool)> onHover;
    // A plain field: changing it repaints nothing by itself, so set it before the first paint or
    // call update() afterwards.
    DtCardLook look { Qt::transparent, Qt::transparent, 8, 0 };

protected:
    // The press is taken, so the release that follows is this widget's.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void enterEvent(QEnterEvent*) override
    {
        if (onHover)
            onHover(true);
    }
    void leaveEvent(QEvent*) override
    {
        if (onHover)
            onHover(false);
    }
    void paintEvent(QPaintEvent*) override
    {
        // With fill and border both fully transparent, the default, there is nothing to draw.
        if (look.fill.alpha() == 0 && look.border.alpha() == 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts a 1 px border in the middle of its pixels, so antialiasing
        // neither blurs it nor cuts it at the edge: a width of 32 is drawn from 0.5 to 31.5.
        dt::paintCard(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look);
    }
};

// The hour and minute with the marker ("3:05 PM"), as every time of day is
// written: never in the machine's own locale.
QString timeText(const std::optional<QDateTime>& at)
{
    // A missing time gives an empty string, which the message rows take as "no time line".
    return at ? locale_format::format(app_clock::local(*at), u"h:mm a") : QString();
}

// Runs `fit` whenever the watched widget changes size.
class ResizeWatch : public QObject {
public:
    // The watched widget is the parent, so the filter lives as long as the widget does and nobody
    // has to keep a pointer to it.
    ResizeWatch(QWidget* watched, std::function<void()> fit)
        : QObject(watched)
        , m_fit(std::move(fit))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A filter sees the event before the widget's own handler, but the geometry has changed by
        // then, so the callback can read the new width. Returning false afterwards lets the widget
        // handle the resize as usual.
        if (e->type() == QEvent::Resize)
            m_fit();
        return false;
    }

private:
    std::function<void()> m_fit;
};

// The widest a bubble or card may get, in pixels, however wide the window is.
constexpr int kBubbleCap = 640;

} // namespace

// The raw pointers are widgets built once in the constructor, or rebuilt and reset together with
// their column. The controller and the lazy rows can vanish on their own, so those are guarded
// pointers.
struct ChatWorkflowScreenDesktop::Private {
    QPointer<ChatWorkflowController> c;
    QWidget* listHolder = nullptr;
    QVBoxLayout* listColumn = nullptr;
    QScrollArea* messagesScroll = nullptr;
    QWidget* messagesBody = nullptr;
    QVBoxLayout* messagesColumn = nullptr;
    ChatComposerEdit* composer = nullptr;
    QWidget* send = nullptr;
    MaterialIcon* sendIcon = nullptr;
    QWidget* newChat = nullptr;
    // Holds the rows built so far, not all chats: the lazy column's builder appends a row when it
    // makes it.
    QList<QWidget*> chatItems;
    QPointer<LazyColumn> chatRows;
    QString builtSearch; // the search the rows were built for: a new one starts at the top
    QList<QWidget*> bubbles;
    QList<QWidget*> suggestions;
    // The bubbles and cards of the shown chat with the width each would take.
    struct Fitted {
        QPointer<QWidget> widget;
        int natural = 0; // 0: as wide as it is given
    };
    // Refilled with the messages. Its entries are guarded because a resize may come after a bubble
    // has been retired.
    QList<Fitted> fitted;
    QWidget* typing = nullptr;
    // These two flags belong to queueOnce, one for each pane, so that a burst of changes ends in
    // one rebuild of that pane.
    bool listQueued = false;
    bool messagesQueued = false;
    // Holds the subscriptions to the controller's observables. As the last member it is destroyed
    // first, before the fields the callbacks use.
    core::Lifetime lifetime;

    // Caps every bubble and card at the room beside the avatar, so none runs
    // past the page's edge, and never wider than the cap of a wide window.
    void fitBubbles()
    {
        // With a 500 px viewport and side margins of 24 the room is 500 - 48 - 50 = 402, which is
        // the cap. At 900 px the room is 802 and the cap stays at 640; at 200 px the room is 102
        // and the cap is held at 120, so text keeps a readable width.
        const QMargins m = messagesColumn->contentsMargins();
        const int room = messagesScroll->viewport()->width() - m.left() - m.right() - kAvatarRoom;
        const int cap = std::clamp(room, 120, kBubbleCap);
        for (const Fitted& f : fitted)
            if (f.widget) {
                f.widget->setMaximumWidth(cap);
                // The minimum makes a short message as wide as its text instead of letting the
                // layout squeeze it. With a cap of 402, a bubble that wants 240 gets 240 and one
                // that wants 900 gets 402 and wraps. Cards with a natural width of 0 get the
                // maximum only.
                if (f.natural > 0)
                    f.widget->setMinimumWidth(std::min(f.natural, cap));
            }
    }
    // The avatar (32) and its gap (10) beside a bubble, and a margin.
    static constexpr int kAvatarRoom = 32 + 10 + 8;

    void clear(QVBoxLayout* column) { retireLayoutItems(column); }
};

ChatWorkflowScreenDesktop::ChatWorkflowScreenDesktop(ChatWorkflowController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    setObjectName(QStringLiteral("chatWorkflowScreenDesktop"));
    // Queued calls, coroutines and controller signals can fire after the screen is gone, so their
    // lambdas capture this guard and test it instead of using the bare pointer.
    QPointer<ChatWorkflowScreenDesktop> self(this);
    auto* row = box::row(this, QMargins(0, 0, 0, 0), 0);

    // ---- the chats ----
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("chatLeftPane"));
    left->setFixedWidth(300);
    auto* leftColumn = box::column(left, QMargins(16, 18, 16, 12), 12);
    auto* leftHeader = new QHBoxLayout;
    leftHeader->setSpacing(8);
    leftHeader->addWidget(
        new MaterialIcon(QStringLiteral("chat_bubble_outline"), 20, tokens::color(tokens::kBrandBlue), left));
    leftHeader->addWidget(dt::label(QStringLiteral("Workflow Chat"), 16, 700, tokens::kTextOnSurface, left));
    leftHeader->addStretch(1);
    leftColumn->addLayout(leftHeader);
    auto* newChat = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("New Chat"),
        [self] {
            if (!self || !self->d->c)
                return;
            // The controller comes in as a parameter, not a capture: a coroutine keeps its
            // parameters in its own frame, while the captures would go with this local lambda at
            // the first suspension.
            auto create = [](QPointer<ChatWorkflowController> c) -> QCoro::Task<> {
                co_await c->createChat();
                // Tested again after the wait, since the controller may have been deleted
                // meanwhile. The chat opened is the one that then heads the list; with an empty
                // list nothing is opened.
                if (c && !c->chats.peek().isEmpty())
                    co_await c->getChatDetail(c->chats.peek().first().id);
            };
            // The controller is the context of the continuation, so nothing is called back on it
            // once it is deleted.
            QCoro::connect(create(self->d->c), self->d->c.data(), [] {});
        },
        40, left);
    newChat->setObjectName(QStringLiteral("newChatButton"));
    d->newChat = newChat;
    leftColumn->addWidget(newChat);
    d->listHolder = new QWidget;
    QScrollArea* listScroll = clearScrollOf(d->listHolder, left, ScrollSideways::AsNeeded);
    d->listColumn = box::column(d->listHolder, QMargins(0, 0, 0, 0), 2);
    dt::styleScrollBars(listScroll);
    leftColumn->addWidget(listScroll, 1);
    row->addWidget(left);

    auto* rule = new QWidget(this);
    rule->setFixedWidth(1);
    dtFillBackground(rule, tokens::color(tokens::kWfChatRule));
    row->addWidget(rule);

    // ---- the open chat ----
    auto* right = new QWidget(this);
    auto* rightColumn = box::column(right, QMargins(0, 0, 0, 0), 0);
    auto* detailHeader = new QWidget(right);
    auto* dh = box::row(detailHeader, QMargins(24, 16, 24, 14), 12);
    dh->addWidget(avatar(false, detailHeader));
    auto* dhTexts = new QVBoxLayout;
    dhTexts->setSpacing(2);
    dhTexts->addWidget(dt::label(QStringLiteral("AI Workflow Builder"), 15, 700, tokens::kTextOnSurface, detailHeader));
    auto* sub = dt::label(QStringLiteral("Describe your automation in plain English — I'll build and activate it "
                                         "instantly"),
        12, 400, tokens::kSecondaryGrey, detailHeader);
    // The Ignored policy keeps this long single line from setting the least width of the pane; in
    // a narrow window it is cut instead.
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dhTexts->addWidget(sub);
    dh->addLayout(dhTexts, 1);
    rightColumn->addWidget(detailHeader);
    rightColumn->addWidget(dt::horizontalDivider(right, tokens::kWfChatRule));

    d->messagesBody = new QWidget;
    d->messagesScroll = clearScrollOf(d->messagesBody, right);
    d->messagesScroll->setObjectName(QStringLiteral("chatMessages"));
    d->messagesColumn = box::column(d->messagesBody, QMargins(24, 16, 24, 16), 12);
    dt::styleScrollBars(d->messagesScroll);
    // Watches the viewport and not the screen, because the bubbles' room depends on the viewport's
    // width, which can also change when a scroll bar takes its share.
    new ResizeWatch(d->messagesScroll->viewport(), [this] { d->fitBubbles(); });
    rightColumn->addWidget(d->messagesScroll, 1);

    // The composer band.
    auto* band = new QWidget(right);
    auto* bandColumn = box::column(band, QMargins(24, 10, 24, 12), 6);
    auto [field, fieldRow] = dtCardBox<QHBoxLayout>(
        DtCardLook { tokens::color(tokens::kWfChatBubble), Qt::transparent, 12, 0 }, band, { 14, 8, 8, 8 }, 8);
    // One callback serves both the composer and the send button, so the two act under the same
    // conditions. Without an open chat it does nothing and the typed text stays where it is.
    const auto sendOpen = [self] {
        if (!self || !self->d->c)
            return;
        const QString open = self->d->c->openChatId();
        if (open.isEmpty())
            return;
        QCoro::connect(self->d->c->sendMessage(open), self->d->c.data(), [] {});
    };
    // The text lives in the controller's messageController, so a suggestion set there reaches this
    // field. Without a controller the composer gets null.
    d->composer = new ChatComposerEdit(controller ? &controller->messageController : nullptr, sendOpen, field);
    d->composer->setPlaceholderText(
        QStringLiteral("Describe your workflow automation… (e.g. \"Send email when deal closes\")"));
    d->composer->setFont(dt::font(14));
    fieldRow->addWidget(d->composer, 1, Qt::AlignBottom);
    auto* send = new Tappable(sendOpen, field);
    send->setFixedSize(32, 32);
    auto* sendRow = box::row(send, QMargins(6, 6, 6, 6));
    d->sendIcon = new MaterialIcon(QStringLiteral("send"), 20, tokens::color(tokens::kSecondaryGrey), send);
    sendRow->addWidget(d->sendIcon);
    d->send = send;
    d->send->setObjectName(QStringLiteral("chatSend"));
    d->send->setToolTip(QStringLiteral("Send"));
    fieldRow->addWidget(d->send, 0, Qt::AlignBottom);
    bandColumn->addWidget(field);
    bandColumn->addWidget(dt::label(QStringLiteral("Press Enter to send  ·  Shift + Enter for new line"), 11, 400,
                              tokens::kSecondaryGrey, band),
        0, Qt::AlignHCenter);
    rightColumn->addWidget(band);
    row->addWidget(right, 1);

    // Only queues the work. The queued part reads the controller when it runs, so it shows the
    // latest values and not those at the time of the change.
    const auto rebuildList = [self] {
        if (!self)
            return;
        queueOnce(self->d->listQueued, self, [self] {
            Private* p = self->d.get();
            // The rows scrolled to stay in view when the list is rebuilt
            // (a new chat, a rename). The old rows build no more while
            // they wait to be deleted.
            const LazyColumn::Place kept = p->chatRows ? p->chatRows->place() : LazyColumn::Place {};
            if (p->chatRows)
                p->chatRows->reset(0, {});
            p->clear(p->listColumn);
            // These pointed at the rows just retired; the builder below fills the list again.
            p->chatItems.clear();
            if (!p->c)
                return;
            // Counts all chats, not the filtered ones: a search without a match still counts as
            // chats held, so a failed load shows as a band and does not take the whole pane.
            const bool held = !p->c->chats.peek().isEmpty();
            const bool loading = p->c->isLoading.peek();
            // A failed load is told with Refresh, over the chats kept or in their place.
            if (const QString failed = p->c->listError.peek(); !loading && !failed.isEmpty()) {
                QPointer<ChatWorkflowController> c = p->c;
                const DtLoadFailure failure = DtLoadFailure::make(
                    p->listHolder, held ? DtLoadFailure::Kind::Band : DtLoadFailure::Kind::Page, [c] {
                        if (c)
                            QCoro::connect(c->getChatList(), c.data(), [] {});
                    });
                failure.setText(failed);
                p->listColumn->addWidget(failure.box);
                // With no chats held, the failure fills the pane alone. With chats held, the code
                // goes on and lists them below the band.
                if (!held)
                    return;
            }
            // Null while loading, and the tests below allow for null in other cases too. During a
            // load the earlier count may be out of date, so it is not shown.
            QLabel* unread = loading ? nullptr
                                     : dt::unreadableNotice(p->c->unreadableChats.peek(),
                                         QStringLiteral("chatListUnreadable"), p->listHolder);
            if (unread)
                p->listColumn->addWidget(unread);
            // The spinner stands in only for an empty list. A reload with chats in hand keeps
            // showing them, so the pane does not blink.
            if (loading && !held) {
                p->listColumn->addWidget(
                    new CircularProgress(28, tokens::color(tokens::kBrandBlue), p->listHolder), 0, Qt::AlignHCenter);
            } else if (p->c->filteredChats.peek().isEmpty() && unread && p->c->searchQuery.peek().trimmed().isEmpty()) {
                // Nothing but unreadable chats: the notice says so, not "No chats yet".
            } else if (p->c->filteredChats.peek().isEmpty()) {
                auto* none = dt::label(QStringLiteral("No chats yet. Start a new workflow chat."), 13, 400,
                    tokens::kSecondaryGrey, p->listHolder);
                none->setWordWrap(true);
                none->setAlignment(Qt::AlignCenter);
                none->setObjectName(QStringLiteral("noChats"));
                p->listColumn->addWidget(none);
            } else {
                // The rows are built as they scroll into view: thousands of
                // chats open as fast as a screenful.
                auto* rows = new LazyColumn(p->listHolder);
                rows->setObjectName(QStringLiteral("chatListRows"));
                p->chatRows = rows;
                rows->column()->setSpacing(p->listColumn->spacing());
                p->listColumn->addWidget(rows);
                // The builder below runs later, as rows scroll into view, when the controller's
                // values may have moved on. These copies keep its indexes matched to the row count
                // given to reset. QList shares its data, so the copy of the chats is cheap.
                const QString open = p->c->openChatId();
                const QString search = p->c->searchQuery.peek();
                const QList<WorkflowChatModel> chats = p->c->filteredChats.peek();
                QPointer<ChatWorkflowController> c = p->c;
                rows->reset(
                    int(chats.size()),
                    [p, rows, chats, open, c](int i, QVBoxLayout* column) {
                        const WorkflowChatModel& chat = chats[i];
                        // Fixed when the row is built. A change of the open chat rebuilds the
                        // list, and that is what moves the highlight.
                        const bool selected = chat.id == open;
                        const QString id = chat.id;
                        auto* item = new Tappable(
                            [c, id, selected] {
                                // A tap on the chat already open loads nothing. The id was copied
                                // because the tap comes long after the builder has returned.
                                if (c && !selected)
                                    QCoro::connect(c->getChatDetail(id), c.data(), [] {});
                            },
                            rows);
                        item->setObjectName(QStringLiteral("chatListItem"));
                        item->setAccessibleName(chat.title);
                        if (selected)
                            item->look.fill = tokens::color(tokens::kWfSelectedChat);
                        auto* h = box::row(item, QMargins(10, 8, 6, 8), 10);
                        h->addWidget(new MaterialIcon(QStringLiteral("account_tree"), 18,
                                         tokens::color(selected ? tokens::kBrandBlue : tokens::kWfChatIconGrey), item),
                            0, Qt::AlignTop);
                        auto* texts = new QVBoxLayout;
                        texts->setSpacing(2);
                        // A title taken from a message may hold line breaks: one line, cut with "…".
                        auto* title = dt::label(
                            chat.title.isEmpty() ? QStringLiteral("Untitled chat") : chat.title.simplified(), 13,
                            selected ? 600 : 500, selected ? tokens::kBrandBlue : tokens::kTextOnSurface, item);
                        title->setToolTip(plainToolTip(chat.title));
                        profile::elide(title);
                        texts->addWidget(title);
                        // The time of the last update wins over the time of creation. When the
                        // text is empty the row has just its title.
                        const QString date = chat.updatedAt ? chat.formattedUpdatedAt() : chat.formattedCreatedAt();
                        if (!date.isEmpty())
                            texts->addWidget(dt::label(date, 11, 400, tokens::kSecondaryGrey, item));
                        h->addLayout(texts, 1);
                        auto* remove = new DtIconButton(
                            QStringLiteral("delete_outline"), 16, tokens::color(tokens::kWfChatDelete),
                            [c, id] {
                                // Controller and id are parameters, so the coroutine owns them
                                // while the dialog waits for an answer. The controller is tested
                                // after the answer, as it may be gone by then; any answer but yes
                                // leaves the chat alone.
                                auto ask = [](QPointer<ChatWorkflowController> c, QString id) -> QCoro::Task<> {
                                    const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete Chat"),
                                        QStringLiteral(
                                            "Are you sure you want to delete this chat? This action cannot be "
                                            "undone."),
                                        QStringLiteral("Delete") });
                                    if (yes && c)
                                        co_await c->deleteChat(id);
                                };
                                if (c)
                                    QCoro::connect(ask(c, id), c.data(), [] {});
                            },
                            item);
                        remove->setObjectName(QStringLiteral("deleteChat"));
                        remove->setToolTip(QStringLiteral("Delete chat"));
                        // Shown while the pointer is over the row.
                        remove->setVisible(false);
                        // The callback is stored in the row and the button is the row's child, so
                        // a late leave event could find the button already deleted; the guard
                        // turns that into nothing.
                        QPointer<QWidget> removeGuard(remove);
                        item->onHover = [removeGuard](bool over) {
                            if (removeGuard)
                                removeGuard->setVisible(over);
                        };
                        h->addWidget(remove);
                        p->chatItems.append(item);
                        column->addWidget(item);
                    },
                    search == p->builtSearch ? kept : LazyColumn::Place {});
                // Remembered for the next rebuild: going from "ab" to "abc" starts the rows at the
                // top, while a rename under an unchanged "ab" keeps the scroll place. It is set
                // only when rows are built.
                p->builtSearch = search;
            }
            // Takes up the spare height, so a short list stays at the top of the pane.
            p->listColumn->addStretch(1);
        });
    };

    const auto rebuildMessages = [self] {
        if (!self)
            return;
        queueOnce(self->d->messagesQueued, self, [self] {
            Private* p = self->d.get();
            p->clear(p->messagesColumn);
            // Every list and pointer into the old messages is dropped together, before the early
            // returns below, so the accessors never hand out widgets of an earlier build.
            p->bubbles.clear();
            p->fitted.clear();
            p->suggestions.clear();
            p->typing = nullptr;
            if (!p->c)
                return;
            const auto& chat = p->c->selectedChat.peek();
            // The colour tells whether a chat is open, not whether anything has been typed.
            p->sendIcon->setColor(tokens::color(chat ? tokens::kBrandBlue : tokens::kSecondaryGrey));
            const bool loading = p->c->isDetailLoading.peek();
            // The spinner takes the pane only while no chat is there to show. Loading with an open
            // chat that has messages keeps them and adds the typing dots further down.
            if (loading && !chat) {
                p->messagesColumn->addStretch(1);
                p->messagesColumn->addWidget(
                    new CircularProgress(32, tokens::color(tokens::kBrandBlue), p->messagesBody), 0, Qt::AlignHCenter);
                p->messagesColumn->addStretch(1);
                return;
            }
            // No open chat and an open chat without messages look the same: the introduction and
            // the suggestions. The return leaves the lists of bubbles empty and the typing pointer
            // null.
            if (!chat || chat->messages.isEmpty()) {
                auto* empty = new QWidget(p->messagesBody);
                empty->setObjectName(QStringLiteral("chatEmptyState"));
                empty->setMaximumWidth(520);
                auto* e = new QVBoxLayout(empty);
                e->setSpacing(10);
                e->addWidget(avatar(false, empty), 0, Qt::AlignHCenter);
                auto* heading
                    = dt::label(QStringLiteral("Build automations with AI"), 18, 700, tokens::kTextOnSurface, empty);
                heading->setAlignment(Qt::AlignCenter);
                e->addWidget(heading);
                auto* line = dt::label(QStringLiteral("Describe your automation in plain English, I'll build and "
                                                      "activate it instantly"),
                    13, 400, tokens::kSecondaryGrey, empty);
                line->setWordWrap(true);
                line->setAlignment(Qt::AlignCenter);
                e->addWidget(line);
                e->addSpacing(6);
                e->addWidget(dt::label(QStringLiteral("TRY THESE"), 11, 700, tokens::kSecondaryGrey, empty));
                for (const QString& text : ChatWorkflowController::suggestions()) {
                    QPointer<ChatWorkflowController> c = p->c;
                    QPointer<ChatComposerEdit> composer = p->composer;
                    auto* tile = new Tappable(
                        [c, composer, text] {
                            // A tap fills in the text and sends nothing, so the user can edit it
                            // first. The text goes in before the cursor moves; the other way round
                            // the cursor would go to the end of the old text.
                            if (c)
                                c->messageController.setText(text);
                            if (composer) {
                                composer->moveCursor(QTextCursor::End);
                                composer->setFocus(Qt::OtherFocusReason);
                            }
                        },
                        empty);
                    tile->look = DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 8, 1 };
                    tile->setObjectName(QStringLiteral("chatSuggestion"));
                    tile->setAccessibleName(text);
                    auto* h = box::row(tile, QMargins(14, 10, 10, 10));
                    h->addWidget(dt::label(text, 13, 500, tokens::kTextOnSurface, tile), 1);
                    h->addWidget(new MaterialIcon(
                        QStringLiteral("chevron_right"), 18, tokens::color(tokens::kSecondaryGrey), tile));
                    p->suggestions.append(tile);
                    e->addWidget(tile);
                }
                // Centred between stretches of its row, not by alignment: an
                // aligned item is given the height its column's width needs,
                // not its own narrower width's, and its wrapped lines are cut.
                auto* centred = new QHBoxLayout;
                centred->addStretch(1);
                centred->addWidget(empty);
                centred->addStretch(1);
                p->messagesColumn->addStretch(1);
                p->messagesColumn->addLayout(centred);
                p->messagesColumn->addStretch(1);
                return;
            }
            for (const WorkflowChatMessageModel& m : chat->messages) {
                auto* line = new QWidget(p->messagesBody);
                line->setObjectName(m.isUser() ? QStringLiteral("userBubble") : QStringLiteral("assistantBubble"));
                auto* h = box::row(line, QMargins(0, 0, 0, 0), 10);
                auto* stack = new QVBoxLayout;
                stack->setSpacing(4);
                auto* bubble = new DtPaintedLabel(m.content,
                    DtCardLook { tokens::color(m.isUser() ? tokens::kBrandBlue : tokens::kWfChatBubble),
                        Qt::transparent, 12, 0 },
                    { 14, 10, 14, 10 }, line);
                bubble->setTextFormat(Qt::PlainText);
                bubble->setWordWrap(true);
                bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
                bubble->setMaximumWidth(kBubbleCap);
                bubble->setFont(dt::font(14));
                // As wide as its longest line up to the cap: a label's own guess
                // wraps short lines that would fit. Selectable text is laid out
                // in a document with its own 4 px margin on each side.
                const QMargins pad = bubble->contentsMargins();
                // With 14 px of padding on each side and no indent this is 28 + 0 + 8 + 4 = 40, so
                // a longest line of 200 px asks for 240. The last 4 px are slack against wrapping
                // from rounding.
                const int extra = pad.left() + pad.right() + std::max(0, bubble->indent()) + 2 * 4 + 4;
                // Measured here, after setFont, because the width depends on the font. size()
                // honours line breaks, so the result is that of the longest line and not of the
                // whole text joined.
                p->fitted.append({ bubble, bubble->fontMetrics().size(0, m.content).width() + extra });
                QPalette pal = bubble->palette();
                pal.setColor(
                    QPalette::WindowText, m.isUser() ? QColor(Qt::white) : tokens::color(tokens::kTextOnSurface));
                bubble->setPalette(pal);
                bubble->setObjectName(QStringLiteral("bubbleText"));
                stack->addLayout(chatBubbleRow(bubble, m.isUser()));
                if (!m.isUser() && m.workflowName) {
                    const std::optional<QString> id = m.workflowId;
                    const QString name = *m.workflowName;
                    // The card appears only under an assistant message that names a workflow.
                    // Without an id there is nothing to open, so it gets an empty callback and
                    // keeps the normal cursor. Id and name are copied, since the message may be
                    // replaced before the tap.
                    auto* card = new Tappable(id
                            ? std::function<void()>([id, name] { workflow_open::openAnalysis(*id, name, true); })
                            : std::function<void()>(),
                        line);
                    card->setObjectName(QStringLiteral("workflowCreatedCard"));
                    card->look = DtCardLook { tokens::color(tokens::kWfCreatedCard),
                        tokens::color(tokens::kWfCreatedBorder), 10, 1 };
                    // A natural width of 0 means fitBubbles caps the card but sets no minimum.
                    p->fitted.append({ card, 0 });
                    auto* ch = box::row(card, QMargins(12, 10, 12, 10), 10);
                    auto* check = new DtPaintedCard(
                        DtCardLook { tokens::color(tokens::kWfLinkGreen), Qt::transparent, 13, 0 }, card);
                    check->setFixedSize(26, 26);
                    auto* ck = box::row(check, QMargins(5, 5, 5, 5));
                    ck->addWidget(new MaterialIcon(QStringLiteral("check"), 16, Qt::white, check));
                    ch->addWidget(check);
                    auto* ct = new QVBoxLayout;
                    ct->setSpacing(2);
                    ct->addWidget(
                        dt::label(QStringLiteral("WORKFLOW CREATED & ACTIVATED"), 10, 700, tokens::kWfLinkGreen, card));
                    auto* named = dt::label(name.simplified(), 13, 600, tokens::kTextOnSurface, card);
                    profile::wrapOrElide(named, 200);
                    ct->addWidget(named);
                    ch->addLayout(ct, 1);
                    auto* active = new DtPaintedLabel(QStringLiteral("Active"),
                        DtCardLook { tokens::color(tokens::kWfLinkGreen), Qt::transparent, 9, 0 }, { 8, 2, 8, 2 },
                        card);
                    active->setFont(dt::font(11, 600));
                    QPalette ap = active->palette();
                    ap.setColor(QPalette::WindowText, Qt::white);
                    active->setPalette(ap);
                    ch->addWidget(active, 0, Qt::AlignVCenter);
                    ch->addWidget(
                        new MaterialIcon(QStringLiteral("open_in_new"), 16, tokens::color(tokens::kWfLinkGreen), card));
                    stack->addWidget(card);
                }
                if (m.notSent) {
                    auto* failed = new QHBoxLayout;
                    // The stretch pushes "Not sent" and Retry to the right. This row takes the
                    // place of the time line; a message shows one or the other.
                    failed->addStretch(1);
                    failed->addWidget(dt::label(QStringLiteral("Not sent"), 11, 600, tokens::kWfChatDelete, line));
                    QPointer<ChatWorkflowController> c = p->c;
                    // Copied because m refers into the controller's chat, which may be replaced
                    // before Retry is pressed.
                    const QString id = m.id;
                    CustomTextButton::Style style;
                    style.fontSize = 11;
                    style.height = 22;
                    style.padding = { 4, 2, 4, 2 };
                    auto* retry = new CustomTextButton(
                        QStringLiteral("Retry"),
                        [c, id] {
                            if (c)
                                QCoro::connect(c->retrySend(id), c.data(), [] {});
                        },
                        style, line);
                    retry->setObjectName(QStringLiteral("retrySend"));
                    failed->addWidget(retry);
                    stack->addLayout(failed);
                } else if (const QString time = timeText(m.createdOn); !time.isEmpty()) {
                    auto* t = dt::label(time, 11, 400, tokens::kSecondaryGrey, line);
                    // Without an alignment the label would fill the row and its text start at the
                    // left; with it the time sits on the speaker's side.
                    stack->addWidget(t, 0, m.isUser() ? Qt::AlignRight : Qt::AlignLeft);
                }
                // The two sides mirror each other: the stretch comes first for the user, pushing
                // text and avatar to the right edge, and last for the assistant. The stretch takes
                // what the bubble's capped width leaves free.
                if (m.isUser()) {
                    h->addStretch(1);
                    h->addLayout(stack);
                    h->addWidget(avatar(true, line), 0, Qt::AlignTop);
                } else {
                    h->addWidget(avatar(false, line), 0, Qt::AlignTop);
                    h->addLayout(stack);
                    h->addStretch(1);
                }
                p->bubbles.append(line);
                p->messagesColumn->addWidget(line);
            }
            // The new bubbles must be fitted here: the viewport need not change size after a
            // rebuild, so the resize watch may not fire for them.
            p->fitBubbles();
            if (loading) {
                auto* dots = new TypingIndicator(avatar(false, nullptr), p->messagesBody);
                dots->setColours(tokens::color(tokens::kWfChatBubble), tokens::color(tokens::kSecondaryGrey));
                dots->setObjectName(QStringLiteral("typingBubble"));
                p->typing = dots;
                p->messagesColumn->addWidget(dots);
            }
            p->messagesColumn->addStretch(1);
            // Waits for the next turn of the event loop, so the new widgets can be laid out first;
            // read at once, the maximum could still be that of the old content. It runs after each
            // rebuild that shows messages.
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->d->messagesScroll->verticalScrollBar()->setValue(
                        self->d->messagesScroll->verticalScrollBar()->maximum());
            });
        });
    };

    if (controller) {
        // Only the observables subscribed to here trigger a rebuild. The list error, the count of
        // unreadable chats and the search text are read with peek, so a change in one of them
        // shows at the next rebuild that something else sets off.
        core::onChange(controller->chats.notifier(), d->lifetime, rebuildList);
        core::onChange(controller->isLoading.notifier(), d->lifetime, rebuildList);
        // The open chat matters to both panes: the list marks its row and the right side shows its
        // messages.
        core::onChange(controller->selectedChat.notifier(), d->lifetime, [rebuildList, rebuildMessages] {
            rebuildList();
            rebuildMessages();
        });
        core::onChange(controller->isDetailLoading.notifier(), d->lifetime, rebuildMessages);
        // Keeps a chat open whenever there is one.
        core::onChange(controller->filteredChats.notifier(), d->lifetime, [self, rebuildList] {
            rebuildList();
            if (!self || !self->d->c)
                return;
            ChatWorkflowController* c = self->d->c;
            const QList<WorkflowChatModel>& shown = c->filteredChats.peek();
            // When the search matches nothing, the open chat is left as it is.
            if (shown.isEmpty())
                return;
            // With "b" open, a filter that leaves "a" and "c" loads "a", the first shown. A filter
            // that still holds "b" changes nothing, so typing a search does not reload the chat
            // each time.
            const QString open = c->openChatId();
            for (const WorkflowChatModel& chat : shown)
                if (!open.isEmpty() && chat.id == open)
                    return;
            // Loading with no open chat means a first chat is already on its way; going on would
            // start a second load beside it.
            if (c->isDetailLoading.peek() && open.isEmpty())
                return;
            QCoro::connect(c->getChatDetail(shown.first().id), c, [] {});
        });
        // The controller's own request to scroll, which may come without a rebuild. It is put off
        // one turn for the same reason as the scroll after a rebuild.
        connect(controller, &ChatWorkflowController::scrollToBottomRequested, this, [self] {
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->d->messagesScroll->verticalScrollBar()->setValue(
                        self->d->messagesScroll->verticalScrollBar()->maximum());
            });
        });
        // Covers chats that were loaded before this screen existed: they cause no change signal,
        // so the subscription above would never open one. The conditions are checked when the
        // timer fires, so a load begun meanwhile is not doubled.
        QTimer::singleShot(0, this, [self] {
            if (!self || !self->d->c)
                return;
            ChatWorkflowController* c = self->d->c;
            if (!c->filteredChats.peek().isEmpty() && !c->selectedChat.peek() && !c->isDetailLoading.peek())
                QCoro::connect(c->getChatDetail(c->filteredChats.peek().first().id), c, [] {});
        });
    }
    // The first fill of both panes, as the subscriptions report only later changes. Without a
    // controller the columns are just emptied and stay so.
    rebuildList();
    rebuildMessages();
}

// Defined here, where Private is a complete type; the owning pointer cannot delete it where it is
// only declared.
ChatWorkflowScreenDesktop::~ChatWorkflowScreenDesktop() = default;

ChatComposerEdit* ChatWorkflowScreenDesktop::composer() const
{
    return d->composer;
}

QWidget* ChatWorkflowScreenDesktop::sendButton() const
{
    return d->send;
}

QWidget* ChatWorkflowScreenDesktop::newChatButton() const
{
    return d->newChat;
}

QList<QWidget*> ChatWorkflowScreenDesktop::chatItems() const
{
    // Rows not yet scrolled into view are missing. After a change the old list stands until the
    // queued rebuild has run.
    return d->chatItems;
}

QList<QWidget*> ChatWorkflowScreenDesktop::bubbles() const
{
    // Each entry is a message's whole line, with its avatar and what stands under the text, not
    // the coloured bubble alone.
    return d->bubbles;
}

QList<QWidget*> ChatWorkflowScreenDesktop::suggestions() const
{
    // Empty whenever the open chat has messages, as the tiles belong to the empty state.
    return d->suggestions;
}

QWidget* ChatWorkflowScreenDesktop::typingBubble() const
{
    // Null unless the last rebuild found an open chat with messages and a load in progress.
    return d->typing;
}

void ChatWorkflowScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The screen paints its own white ground, which shows wherever the panes and scroll areas are
    // transparent.
    p.fillRect(rect(), Qt::white);
}

QWidget* createChatWorkflowScreenDesktop(QWidget* parent)
{
    // The controller comes from the service locator and is not made a child of the screen, so the
    // screen holds it only through a guarded pointer.
    return new ChatWorkflowScreenDesktop(core::findOrPut<ChatWorkflowController>(), parent);
}
