/*
 * Builds the compact workflow chat as two screens over one controller: the searchable list of
 * chats, and one open chat with its messages and composer. Each constructor lays out the fixed
 * parts once and then relies on a sync step, which empties the scrolling body and fills it again
 * from the controller's current values. Changes in the controller's observable values trigger
 * sync, and the rebuild itself is handed to queueOnce. A tap in the list starts loading a chat's
 * detail and navigates by route, and the second screen picks the chat up from the controller's
 * selectedChat and isDetailLoading. Both screens accept a null controller and hold it weakly, so
 * they stay up, with an empty body, when there is none.
 */
#include "pages/workflow/chat/compact/chat_workflow_screens.h"
#include "utils/app_clock.h"
#include "utils/locale_format.h"
#include "utils/shown_text.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/chat/typing_indicator.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/workflow/chat_workflow_controller.h"
#include "core/navigator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shared/retire_layout_items.h"
#include "pages/workflow/chat/widget/chat_bubble_row.h"
#include "pages/workflow/chat/widget/chat_composer.h"
#include "pages/workflow/workflow_tap_card.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"
#include "utils/value_formatters.h"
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

using Tap = workflow_ui::TapCard;

// A round icon: the corner radius is half the size, which turns the square card into a circle. The
// size is fixed, so layouts can't stretch it out of shape.
QWidget* badge(const QString& icon, tokens::Colour fill, tokens::Colour tint, int size, QWidget* parent)
{
    auto* b = new DtPaintedCard(DtCardLook { tokens::color(fill), Qt::transparent, size / 2.0, 0 }, parent);
    b->setFixedSize(size, size);
    // Whole-number arithmetic, multiplied before dividing, because 17 / 40 alone would be 0. A
    // size of 40 gives a glyph of 17 and a pad of 11; a size of 34 gives 14 and 10. An odd
    // remainder is dropped, so 40 holds 11 + 17 + 11 = 39 and one pixel is left over.
    const int pad = (size - size * 17 / 40) / 2;
    auto* row = box::row(b, QMargins(pad, pad, pad, pad));
    row->addWidget(new MaterialIcon(icon, size * 17 / 40, tokens::color(tint), b));
    return b;
}

void clearLayout(QVBoxLayout* column)
{
    retireLayoutItems(column);
}

// A spinner in the middle of `column`.
void addCentredSpinner(QVBoxLayout* column, QWidget* parent)
{
    column->addStretch(1);
    column->addWidget(new CircularProgress(32, tokens::color(tokens::kBrandBlue), parent), 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// Passes the time on as ISO text, which leaves out milliseconds. No time gives an empty string,
// and callers use that to leave the line out or hide it.
QString relative(const std::optional<QDateTime>& at)
{
    return at ? ReadableDateExtension::toRelativeTime(at->toString(Qt::ISODate)) : QString();
}

} // namespace

// Compares calendar dates, not elapsed time: 23:59 and 00:01 the next day differ though they are
// two minutes apart. An unknown time on either side counts as the same day, so a missing date
// doesn't start a new day in the message list.
bool workflow_chat_days::isSameDay(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (!a || !b)
        return true;
    return a->date() == b->date();
}

// ---- the chat list ----

struct ChatWorkflowScreen::Private {
    // Weak, because callbacks and coroutines started here may run after the controller is gone.
    // Each use checks it first.
    QPointer<ChatWorkflowController> c;
    QVBoxLayout* body = nullptr;
    QWidget* holder = nullptr;
    InlineSearchBar* search = nullptr;
    QWidget* newChat = nullptr;
    QList<QWidget*> rows;
    QPointer<LazyColumn> chatRows;
    // Where the user was in the rows, kept through a reload's spinner, and
    // the search they were built for: a new search starts at the top.
    LazyColumn::Place kept;
    QString builtSearch;
    // Handed to queueOnce by reference as the mark of a waiting rebuild, so it has to live as long
    // as the screen and not in the sync lambda.
    bool queued = false;
    // Passed along with each subscription to the controller, which ties them to this screen's life
    // and not to the controller's.
    core::Lifetime lifetime;
};

// The search box and the subscriptions exist only with a controller. Without one, `search` stays
// null, which is why the rebuild tests it, and the add button is still made but its tap does
// nothing.
ChatWorkflowScreen::ChatWorkflowScreen(ChatWorkflowController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    setObjectName(QStringLiteral("chatWorkflowScreen"));
    setAutoFillBackground(true);
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(compact_screen::backBar(QStringLiteral("Workflow Chat"), this, {}, {}, false));
    if (controller) {
        InlineSearchBar::Options o;
        o.controller = &controller->searchController;
        QPointer<ChatWorkflowController> c = controller;
        o.onChanged = [c](const QString& text) {
            if (c)
                c->onSearchChanged(text);
        };
        d->search = new InlineSearchBar(o, this);
        d->search->setObjectName(QStringLiteral("chatSearch"));
        auto* searchRow = box::row(nullptr, QMargins(16, 10, 16, 4));
        searchRow->addWidget(d->search);
        column->addLayout(searchRow);
    }
    d->holder = new QWidget;
    QScrollArea* scroll = clearScrollOf(d->holder, this, ScrollSideways::AsNeeded);
    // The bottom margin of 80 makes room for the floating add button: 56 high plus 16 from the
    // edge is 72, so the last row can scroll to 8 clear of it. Change the three numbers together.
    d->body = box::column(d->holder, QMargins(16, 8, 16, 80), 8);
    column->addWidget(scroll, 1);

    // Callbacks capture this weak pointer and not `this`, since a queued rebuild or a late tap may
    // come after the screen is deleted.
    QPointer<ChatWorkflowScreen> self(this);
    auto* add = new Tap(
        [self] {
            if (!self || !self->d->c)
                return;
            // Captures nothing and takes the controller as a parameter: parameters are copied into
            // the coroutine's frame, while captures would die with the lambda when the tap handler
            // returns, long before the wait is over. After the wait the controller is checked
            // again. The first chat in the list is the one opened, so a new chat has to stand at
            // the front by then; an empty list opens nothing.
            auto create = [](QPointer<ChatWorkflowController> c) -> QCoro::Task<> {
                co_await c->createChat();
                if (!c || c->chats.peek().isEmpty())
                    co_return;
                // Not awaited, so the details screen opens at once and shows its own loading
                // state. A QCoro task starts running when called and goes on after its Task object
                // is dropped.
                QCoro::Task<> load = c->getChatDetail(c->chats.peek().first().id);
                Q_UNUSED(load);
                core::Navigator::instance().to(QStringLiteral("/workflow-chat-details"));
            };
            QCoro::connect(create(self->d->c), self->d->c.data(), [] {});
        },
        DtCardLook { tokens::color(tokens::kBrandBlue), Qt::transparent, 28, 0 }, this);
    add->setObjectName(QStringLiteral("newChatButton"));
    add->setFixedSize(56, 56);
    auto* addRow = box::row(add, QMargins(16, 16, 16, 16));
    addRow->addWidget(new MaterialIcon(QStringLiteral("add_comment"), 24, Qt::white, add));
    d->newChat = add;

    // Serves the first fill and each later change alike. It takes no values from the change that
    // caused it: the rebuild peeks at whatever is current when it runs, so one rebuild can stand
    // for several changes in a row.
    const auto sync = [self] {
        if (!self)
            return;
        queueOnce(self->d->queued, self, [self] {
            Private* p = self->d.get();
            // The old rows build no more while they wait to be deleted.
            if (p->chatRows) {
                // The place has to be read before reset(0) empties the rows. On a reload, the
                // first pass stores it here and shows the spinner; the second finds chatRows null,
                // skips this block and so still has the stored place to give to the new rows.
                p->kept = p->chatRows->place();
                p->chatRows->reset(0, {});
                p->chatRows = nullptr;
            }
            clearLayout(p->body);
            // The list holds bare pointers to widgets the layout has just given up, so it must be
            // emptied in the same pass.
            p->rows.clear();
            if (!p->c)
                return;
            const bool loading = p->c->isLoading.peek();
            p->newChat->setVisible(!loading);
            // Tests all chats, not the filtered ones: a search that matches nothing must leave the
            // box on screen so the user can change the text.
            if (p->search)
                p->search->setVisible(!loading && !p->c->chats.peek().isEmpty());
            p->newChat->raise();
            if (loading) {
                addCentredSpinner(p->body, p->holder);
                return;
            }
            // A failed load keeps the chats it had under its reason and Retry, never "No Chats Yet".
            const QString failed = p->c->listError.peek();
            if (!failed.isEmpty()) {
                QPointer<ChatWorkflowController> c = p->c;
                const compact_list::FailureLine line = compact_list::FailureLine::make(p->holder, [c] {
                    // Retry runs on the controller's lifetime, not the screen's, because the list
                    // it loads belongs to the controller.
                    if (c)
                        c->lifetime().start(c->getChatList());
                });
                line.show(failed, false);
                p->body->addWidget(line.box);
            }
            // After a failure with nothing to list, the reason stands alone. With chats still
            // held, the code falls through and lists them below the reason.
            if (p->c->filteredChats.peek().isEmpty() && !failed.isEmpty()) {
                p->body->addStretch(1);
                return;
            }
            if (p->c->filteredChats.peek().isEmpty()) {
                EmptyStateWidget::Options eo;
                eo.imagePath = QStringLiteral(":/assets/svg/flow_chart.svg");
                eo.description = QStringLiteral("Start a new workflow chat to get things going.");
                eo.isPrimaryBtnShow = false;
                eo.isSecondaryBtnShow = false;
                auto* empty = new EmptyStateWidget(QStringLiteral("No Chats Yet"), eo, p->holder);
                empty->setObjectName(QStringLiteral("noChats"));
                p->body->addWidget(empty);
                p->body->addStretch(1);
                return;
            }
            // The rows are built as they scroll into view: thousands of chats
            // open as fast as a screenful.
            auto* rows = new LazyColumn(p->holder);
            rows->setObjectName(QStringLiteral("chatRows"));
            p->chatRows = rows;
            // The rows sit in a column of their own inside the body, so the body's gap of 8
            // doesn't reach them unless it is copied over.
            rows->column()->setSpacing(p->body->spacing());
            p->body->addWidget(rows);
            // The row builder keeps this copy because it runs later, as the user scrolls. The
            // count given to reset and each index then keep matching the same list even if the
            // controller's list has changed and the next rebuild is still waiting. Qt lists share
            // their data, so the copy costs little.
            const QList<WorkflowChatModel> chats = p->c->filteredChats.peek();
            const QString search = p->c->searchQuery.peek();
            // Reloading under the same search returns to the stored place; going from "inv" to
            // "invo" starts at the top, since the old place means nothing among other rows.
            // builtSearch must be updated after this comparison, not before.
            const LazyColumn::Place kept = search == p->builtSearch ? p->kept : LazyColumn::Place {};
            p->builtSearch = search;
            QPointer<ChatWorkflowController> c = p->c;
            rows->reset(
                int(chats.size()),
                [p, rows, chats, c](int i, QVBoxLayout* column) {
                    const WorkflowChatModel& chat = chats[i];
                    const QString id = chat.id;
                    auto* row = new Tap(
                        [c, id] {
                            if (!c)
                                return;
                            // The tap holds the chat's id, not its index, so it opens the right
                            // chat even if the order has changed since the row was built. As with
                            // a new chat, the load is started and the screen changes without
                            // waiting for it.
                            QCoro::Task<> load = c->getChatDetail(id);
                            Q_UNUSED(load);
                            core::Navigator::instance().to(QStringLiteral("/workflow-chat-details"));
                        },
                        DtCardLook { Qt::white, dt::withAlpha(tokens::kBorderGrey, 0.5), 4, 1 }, rows);
                    row->setObjectName(QStringLiteral("chatRow"));
                    row->setAccessibleName(chat.title);
                    auto* h = box::row(row, QMargins(14, 14, 14, 14), 12);
                    h->addWidget(
                        badge(QStringLiteral("account_tree"), tokens::kWfHeaderBand, tokens::kSecondaryGrey, 40, row));
                    auto* texts = new QVBoxLayout;
                    texts->setSpacing(2);
                    // Titles and last messages may hold line breaks: one line each, cut with "…".
                    auto* title
                        = dt::label(chat.title.isEmpty() ? QStringLiteral("Untitled chat") : chat.title.simplified(),
                            14, 600, tokens::kTextOnSurface, row);
                    profile::elide(title);
                    texts->addWidget(title);
                    // A last message that is set wins over the creation time even when it is
                    // empty; the row then shows just its title. The time appears only when there
                    // is no last message at all.
                    const QString subtitle = chat.lastMessage ? *chat.lastMessage : relative(chat.createdOn);
                    if (!subtitle.isEmpty()) {
                        auto* sub = dt::label(subtitle.simplified(), 12, 400, tokens::kSecondaryGrey, row);
                        profile::elide(sub);
                        texts->addWidget(sub);
                    }
                    h->addLayout(texts, 1);
                    h->addWidget(new MaterialIcon(
                        QStringLiteral("chevron_right"), 20, tokens::color(tokens::kSecondaryGrey), row));
                    // Filled as rows are built, so rows() gives those built since the last
                    // rebuild, not one for each chat.
                    p->rows.append(row);
                    column->addWidget(row);
                },
                kept);
            // Takes up the spare height, so a short list stays at the top.
            p->body->addStretch(1);
        });
    };
    if (controller) {
        // The rebuild also reads searchQuery, but nothing here watches it: a new search shows up
        // through the change it makes to filteredChats.
        core::onChange(controller->chats.notifier(), d->lifetime, sync);
        core::onChange(controller->filteredChats.notifier(), d->lifetime, sync);
        core::onChange(controller->isLoading.notifier(), d->lifetime, sync);
        core::onChange(controller->listError.notifier(), d->lifetime, sync);
    }
    sync();
}

// Defined here and not in the class, because deleting Private needs its full definition.
ChatWorkflowScreen::~ChatWorkflowScreen() = default;

QList<QWidget*> ChatWorkflowScreen::rows() const
{
    return d->rows;
}

QWidget* ChatWorkflowScreen::newChatButton() const
{
    return d->newChat;
}

// The add button is in no layout, as it floats over the scrolling rows, so it must be placed by
// hand on each resize. In a 360 by 640 screen it goes to x = 360 - 56 - 16 = 288 and y = 640 - 56
// - 16 = 568.
void ChatWorkflowScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The round button keeps to the bottom right corner, 16 from each edge.
    d->newChat->move(width() - d->newChat->width() - 16, height() - d->newChat->height() - 16);
    d->newChat->raise();
}

// ---- one chat ----

struct ChatWorkflowDetailsScreen::Private {
    QPointer<ChatWorkflowController> c;
    QLabel* title = nullptr;
    QLabel* updated = nullptr;
    CommonPopMenu* menu = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* holder = nullptr;
    QVBoxLayout* body = nullptr;
    ChatComposerEdit* composer = nullptr;
    QWidget* send = nullptr;
    QList<QWidget*> bubbles;
    QList<QWidget*> chips;
    // Null except while the dots are on screen; each rebuild clears it before deciding again.
    QWidget* typing = nullptr;
    bool queued = false;
    // The view stays on the newest message while it is laid out, until the
    // user scrolls away.
    bool followEnd = true;
    core::Lifetime lifetime;
};

// The header, composer and send button are made once and stay outside the rebuilt body, so a
// message being typed isn't lost when a reply arrives or the loading state changes.
ChatWorkflowDetailsScreen::ChatWorkflowDetailsScreen(ChatWorkflowController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    QPointer<ChatWorkflowDetailsScreen> self(this);
    QVBoxLayout* column = compact_screen::screenColumn(this, QStringLiteral("chatWorkflowDetailsScreen"));

    auto* head = new QWidget(this);
    auto* hr = box::row(head, QMargins(8, 8, 8, 8), 8);
    auto* back = new Tap(
        [] { core::Navigator::instance().back(); }, DtCardLook { Qt::transparent, Qt::transparent, 0, 0 }, head);
    back->setFixedSize(32, 32);
    auto* br = box::row(back, QMargins(4, 4, 4, 4));
    br->addWidget(new MaterialIcon(QStringLiteral("arrow_back"), 22, tokens::color(tokens::kTextOnSurface), back));
    back->setObjectName(QStringLiteral("chatBack"));
    hr->addWidget(back);
    hr->addWidget(badge(QStringLiteral("account_tree"), tokens::kWfHeaderBand, tokens::kSecondaryGrey, 34, head));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    d->title = dt::label(QStringLiteral("Workflow Chat"), 15, 600, tokens::kTextOnSurface, head);
    profile::elide(d->title);
    d->title->setObjectName(QStringLiteral("chatTitle"));
    texts->addWidget(d->title);
    d->updated = dt::label(QString(), 11, 400, tokens::kSecondaryGrey, head);
    texts->addWidget(d->updated);
    hr->addLayout(texts, 1);
    d->menu = new CommonPopMenu(
        { { QStringLiteral("Delete"), QStringLiteral("delete_outline"), tokens::color(tokens::kWfChatDelete),
            [self] {
                if (!self || !self->d->c)
                    return;
                // The id is read before the question is asked, so a yes deletes the chat that was
                // open when Delete was chosen, even if another has been selected since.
                const QString id = self->d->c->openChatId();
                if (id.isEmpty())
                    return;
                // Again without captures, so that the controller and id live in the coroutine's
                // frame while the dialog is open. The controller may go away in that time, hence
                // the second check.
                auto ask = [](QPointer<ChatWorkflowController> c, QString id) -> QCoro::Task<> {
                    const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete Chat"),
                        QStringLiteral("Are you sure you want to delete this chat? This action "
                                       "cannot be undone."),
                        QStringLiteral("Delete") });
                    if (!yes || !c)
                        co_return;
                    // The deletion is started but not awaited, so the user returns to the list at
                    // once.
                    QCoro::Task<> removing = c->deleteChat(id);
                    Q_UNUSED(removing);
                    core::Navigator::instance().back();
                };
                QCoro::connect(ask(self->d->c, id), self->d->c.data(), [] {});
            } } },
        head);
    d->menu->setObjectName(QStringLiteral("chatMenu"));
    hr->addWidget(d->menu);
    column->addWidget(head);
    column->addWidget(dt::horizontalDivider(this));

    d->holder = new QWidget;
    d->scroll = clearScrollOf(d->holder, this, ScrollSideways::AsNeeded);
    d->body = box::column(d->holder, QMargins(12, 12, 12, 12), 10);
    column->addWidget(d->scroll, 1);
    QScrollBar* bar = d->scroll->verticalScrollBar();
    // New messages get their height after the rebuild, and the range may grow in several steps.
    // Jumping to each new maximum, say 400 and then 900, ends at the true bottom, which a single
    // jump during the rebuild would miss.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (d->followEnd)
            bar->setValue(max);
    });
    // Qt emits actionTriggered for the user's own scrolling and not for setValue, so the jumps
    // above don't switch following off by themselves.
    connect(bar, &QScrollBar::actionTriggered, this, [this](int) { d->followEnd = false; });

    auto* input = new QWidget(this);
    auto* ir = box::row(input, QMargins(12, 8, 12, 10), 8);
    auto [field, fr] = dtCardBox<QHBoxLayout>(
        DtCardLook { tokens::color(tokens::kWfHeaderBand), Qt::transparent, 12, 0 }, input, { 10, 6, 10, 6 });
    d->composer = new ChatComposerEdit(controller ? &controller->messageController : nullptr, {}, field);
    d->composer->setPlaceholderText(QStringLiteral("Describe your workflow..."));
    d->composer->setFont(dt::font(14));
    fr->addWidget(d->composer);
    ir->addWidget(field, 1, Qt::AlignBottom);
    auto* send = new Tap(
        [self] {
            if (!self || !self->d->c)
                return;
            // Only the chat's id is passed: the text is already in the controller's
            // messageController, which the composer edits. With no open chat, nothing is sent.
            const QString id = self->d->c->openChatId();
            if (!id.isEmpty())
                QCoro::connect(self->d->c->sendMessage(id), self->d->c.data(), [] {});
        },
        DtCardLook { tokens::color(tokens::kBrandBlue), Qt::transparent, 20, 0 }, input);
    send->setFixedSize(40, 40);
    auto* sr = box::row(send, QMargins(10, 10, 10, 10));
    sr->addWidget(new MaterialIcon(QStringLiteral("send"), 20, Qt::white, send));
    send->setObjectName(QStringLiteral("chatSend"));
    d->send = send;
    ir->addWidget(send, 0, Qt::AlignBottom);
    column->addWidget(input);

    const auto sync = [self] {
        if (!self)
            return;
        queueOnce(self->d->queued, self, [self] {
            Private* p = self->d.get();
            clearLayout(p->body);
            p->bubbles.clear();
            p->chips.clear();
            p->typing = nullptr;
            if (!p->c)
                return;
            const auto& chat = p->c->selectedChat.peek();
            // One line cut with "…" (the eliding filter keeps it so on resize).
            const QString title
                = chat && !chat->title.isEmpty() ? chat->title.simplified() : QStringLiteral("Workflow Chat");
            // The whole title is kept as a property because the label's own text may already be
            // cut. Without it, a header that grows wider could not bring the missing end back.
            p->title->setProperty("fullText", title);
            p->title->setToolTip(plainToolTip(title));
            p->title->setText(shown_text::elided(p->title->fontMetrics(), title, Qt::ElideRight, p->title->width()));
            p->updated->setText(
                chat && chat->updatedAt ? QStringLiteral("Last updated ") + relative(chat->updatedAt) : QString());
            p->updated->setVisible(!p->updated->text().isEmpty());
            // Delete is offered only once the chat has messages.
            p->menu->setVisible(chat && !chat->messages.isEmpty());
            const bool loading = p->c->isDetailLoading.peek();
            // The spinner is for loading with no chat to show. If a chat with messages is already
            // selected, they stay on screen and the dots at the end mark the loading.
            if (loading && !chat) {
                addCentredSpinner(p->body, p->holder);
                return;
            }
            if (!chat || chat->messages.isEmpty()) {
                p->body->addWidget(
                    badge(QStringLiteral("auto_awesome"), tokens::kBrandBlue, tokens::kWhite, 56, p->holder), 0,
                    Qt::AlignHCenter);
                auto* heading = dt::label(
                    QStringLiteral("Build automations with AI"), 17, 700, tokens::kTextOnSurface, p->holder);
                heading->setAlignment(Qt::AlignCenter);
                p->body->addWidget(heading);
                auto* line = dt::label(
                    QStringLiteral("Describe your automation in plain English, I'll\nbuild and activate it instantly"),
                    13, 400, tokens::kSecondaryGrey, p->holder);
                line->setAlignment(Qt::AlignCenter);
                p->body->addWidget(line);
                p->body->addWidget(dt::label(QStringLiteral("TRY THESE"), 11, 700, tokens::kSecondaryGrey, p->holder));
                for (const QString& text : ChatWorkflowController::suggestions()) {
                    QPointer<ChatWorkflowController> c = p->c;
                    QPointer<ChatComposerEdit> composer = p->composer;
                    auto* tile = new Tap(
                        [c, composer, text] {
                            // A suggestion fills the composer but doesn't send, and the cursor
                            // goes to the end so the user can add to it. The text has to be set
                            // before the cursor moves.
                            if (c)
                                c->messageController.setText(text);
                            if (composer)
                                composer->moveCursor(QTextCursor::End);
                        },
                        DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 8, 1 }, p->holder);
                    tile->setObjectName(QStringLiteral("chatSuggestion"));
                    auto* h = box::row(tile, QMargins(12, 10, 10, 10));
                    h->addWidget(dt::label(text, 13, 500, tokens::kTextOnSurface, tile), 1);
                    h->addWidget(new MaterialIcon(
                        QStringLiteral("chevron_right"), 18, tokens::color(tokens::kSecondaryGrey), tile));
                    p->body->addWidget(tile);
                }
                p->body->addStretch(1);
                return;
            }
            for (int i = 0; i < chat->messages.size(); ++i) {
                const WorkflowChatMessageModel& m = chat->messages[i];
                // A date chip goes above the first message and wherever the day changes. Monday
                // 23:50, Tuesday 00:10 and Tuesday 09:00 give chips above the first and second. A
                // message without a time gets none.
                if (m.createdOn
                    && (i == 0 || !workflow_chat_days::isSameDay(chat->messages[i - 1].createdOn, m.createdOn))) {
                    auto* chip = new DtPaintedLabel(chatDateLabel(*m.createdOn),
                        DtCardLook { tokens::color(tokens::kWfHeaderBand), Qt::transparent, 10, 0 }, { 10, 3, 10, 3 },
                        p->holder);
                    chip->setFont(dt::font(11));
                    chip->setObjectName(QStringLiteral("dateChip"));
                    p->chips.append(chip);
                    p->body->addWidget(chip, 0, Qt::AlignHCenter);
                }
                auto* line = new QWidget(p->holder);
                line->setObjectName(m.isUser() ? QStringLiteral("userBubble") : QStringLiteral("assistantBubble"));
                // The margin of 40 lies on the side away from the sender, left for the user and
                // right for the AI, so a long message can't fill the full width and its side stays
                // visible.
                auto* stack = box::column(line, QMargins(m.isUser() ? 40 : 0, 0, m.isUser() ? 0 : 40, 0), 3);
                const Qt::Alignment side = m.isUser() ? Qt::AlignRight : Qt::AlignLeft;
                stack->addWidget(dt::label(m.isUser() ? QStringLiteral("You") : QStringLiteral("AI Assistant"), 11, 600,
                                     tokens::kSecondaryGrey, line),
                    0, side);
                auto* bubble = new DtPaintedLabel(m.content,
                    DtCardLook {
                        m.isUser() ? tokens::color(tokens::kBrandBlue) : dt::withAlpha(tokens::kBorderGrey, 0.4),
                        Qt::transparent, 12, 0 },
                    { 12, 9, 12, 9 }, line);
                // Message text is shown exactly as written; with automatic detection, content that
                // looks like markup would be rendered as formatting.
                bubble->setTextFormat(Qt::PlainText);
                bubble->setWordWrap(true);
                bubble->setFont(dt::font(14));
                QPalette bp = bubble->palette();
                bp.setColor(
                    QPalette::WindowText, m.isUser() ? QColor(Qt::white) : tokens::color(tokens::kTextStandard));
                bubble->setPalette(bp);
                bubble->setObjectName(QStringLiteral("bubbleText"));
                stack->addLayout(chatBubbleRow(bubble, m.isUser()));
                // The card needs an AI message with a workflow name; the id is optional. Without
                // an id it gets an empty function, so it still names the workflow but has nowhere
                // to lead. The id is read inside the tap only in the branch where it is known to
                // be set.
                if (!m.isUser() && m.workflowName) {
                    const std::optional<QString> id = m.workflowId;
                    auto* card = new Tap(id ? std::function<void()>([id] {
                        core::Navigator::instance().to(QStringLiteral("/workflow-analysis-details"),
                            QVariantMap {
                                { QStringLiteral("workflowId"), *id }, { QStringLiteral("fromChat"), true } });
                    })
                                            : std::function<void()>(),
                        DtCardLook {
                            tokens::color(tokens::kWfCreatedCard), tokens::color(tokens::kWfCreatedBorder), 10, 1 },
                        line);
                    card->setObjectName(QStringLiteral("workflowCreatedCard"));
                    auto* cr = box::row(card, QMargins(10, 8, 10, 8));
                    cr->addWidget(badge(QStringLiteral("check"), tokens::kWfLinkGreen, tokens::kWhite, 26, card));
                    auto* ct = new QVBoxLayout;
                    ct->addWidget(
                        dt::label(QStringLiteral("WORKFLOW CREATED & ACTIVATED"), 10, 700, tokens::kWfLinkGreen, card));
                    auto* name = dt::label(*m.workflowName, 13, 600, tokens::kTextOnSurface, card);
                    name->setWordWrap(true);
                    ct->addWidget(name);
                    cr->addLayout(ct, 1);
                    cr->addWidget(new MaterialIcon(
                        QStringLiteral("chevron_right"), 18, tokens::color(tokens::kWfLinkGreen), card));
                    stack->addWidget(card);
                }
                // An unsent message shows Retry in place of its time, never both.
                if (m.notSent) {
                    QPointer<ChatWorkflowController> c = p->c;
                    // Copied, because `m` refers into the selected chat, which may have been
                    // replaced by the time Retry is tapped.
                    const QString id = m.id;
                    CustomTextButton::Style style;
                    style.fontSize = 11;
                    style.height = 22;
                    auto* retry = new CustomTextButton(
                        QStringLiteral("Not sent · Retry"),
                        [c, id] {
                            if (c)
                                QCoro::connect(c->retrySend(id), c.data(), [] {});
                        },
                        style, line);
                    retry->setObjectName(QStringLiteral("retrySend"));
                    stack->addWidget(retry, 0, side);
                } else if (m.createdOn) {
                    // Written as every time of day is, never in the machine's own locale.
                    stack->addWidget(dt::label(locale_format::format(app_clock::local(*m.createdOn), u"h:mm a"), 10,
                                         400, tokens::kSecondaryGrey, line),
                        0, side);
                }
                p->bubbles.append(line);
                p->body->addWidget(line);
            }
            if (loading) {
                auto* dots = new TypingIndicator(
                    badge(QStringLiteral("auto_awesome"), tokens::kBrandBlue, tokens::kWhite, 28, nullptr), p->holder);
                dots->setColours(dt::withAlpha(tokens::kBorderGrey, 0.4), tokens::color(tokens::kSecondaryGrey));
                dots->setObjectName(QStringLiteral("typingIndicator"));
                p->typing = dots;
                p->body->addWidget(dots);
            }
            p->body->addStretch(1);
            // Each rebuild takes the view back to the newest message, even if the user had
            // scrolled away. The flag must be set again here, because the maximum on the next line
            // may still be that of the old layout, and the range handler finishes the move.
            p->followEnd = true;
            p->scroll->verticalScrollBar()->setValue(p->scroll->verticalScrollBar()->maximum());
        });
    };
    if (controller) {
        // Only the chat and its loading state cause a rebuild; typing in the composer does not.
        core::onChange(controller->selectedChat.notifier(), d->lifetime, sync);
        core::onChange(controller->isDetailLoading.notifier(), d->lifetime, sync);
    }
    sync();
}

ChatWorkflowDetailsScreen::~ChatWorkflowDetailsScreen() = default;

// Gives one widget per message, holding the sender's name, the text and whatever stands below it,
// not the coloured bubble alone. The pointers are good until the next rebuild.
QList<QWidget*> ChatWorkflowDetailsScreen::bubbles() const
{
    return d->bubbles;
}

QList<QWidget*> ChatWorkflowDetailsScreen::dateChips() const
{
    return d->chips;
}

QWidget* ChatWorkflowDetailsScreen::sendButton() const
{
    return d->send;
}

QWidget* ChatWorkflowDetailsScreen::composer() const
{
    return d->composer;
}

// Null unless the open chat has messages and is loading, so callers must check it.
QWidget* ChatWorkflowDetailsScreen::typingIndicator() const
{
    return d->typing;
}
