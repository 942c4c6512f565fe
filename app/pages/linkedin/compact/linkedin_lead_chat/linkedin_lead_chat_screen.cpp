/*
 * Builds the chat page with one lead from a bar, a message list and an input strip. The controller
 * holds the state: the messages, the loading flag and the typed text. A change of the messages or
 * the flag queues a redraw, which ends in rebuild() and swaps the list area for a spinner, an
 * empty state or a fresh scroll of bubbles and day chips. Sending runs the other way, from the
 * button to sendMessage(). A separate notifier on the controller slides the list to its end, and
 * that slide is delayed so that it meets the redrawn list and not the old one.
 */
#include "pages/linkedin/compact/linkedin_lead_chat/linkedin_lead_chat_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "controller/linkedin_lead_chat_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A box with curved corners in `fill` around the message.
DtPaintedCard* leadChatBox(const QColor& fill, double radius, QWidget* parent)
{
    return new DtPaintedCard(DtCardLook { fill, Qt::transparent, radius, 0 }, parent);
}

// Builds one message row: the avatar at the top, then a column with the sender's name and time
// above the coloured box. Own messages and the lead's share this layout; they differ in the
// colours chosen here and in the name and picture the caller passes.
QWidget* leadChatBubble(
    const LinkedInChatMessage& message, const QString& senderName, const QString& avatarUrl, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("leadChatBubble"));
    // Both sides look alike in layout, so the row also carries the side as a dynamic property.
    row->setProperty("isMe", message.isMe);
    auto* line = box::row(row, QMargins(0, 0, 0, 0), 10);
    CircularCommonWidget::Options avatar;
    avatar.radius = 16;
    avatar.name = senderName;
    avatar.profilePictureUrl = avatarUrl;
    line->addWidget(new CircularCommonWidget(avatar, row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    QLabel* name = dt::label(senderName, 13, 600, tokens::kTextOnSurface, row);
    // The name takes the spare width and is shortened when too long, so the time beside it keeps
    // its room.
    profile::elide(name);
    head->addWidget(name, 1);
    QLabel* time = dt::label(message.timeLabel(), 11, 400, tokens::kChatTimeGrey, row);
    time->setObjectName(QStringLiteral("leadChatTime"));
    head->addWidget(time);
    column->addLayout(head);
    auto* box = leadChatBox(
        message.isMe ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kShimmerRowLine), 10, row);
    auto* inner = box::column(box, QMargins(12, 8, 12, 8));
    QLabel* text = dt::label(message.text, 14, 400, message.isMe ? tokens::kWhite : tokens::kTextOnSurface, box);
    text->setObjectName(QStringLiteral("leadChatText"));
    text->setWordWrap(true);
    // A QLabel does not let the mouse mark its text by default; this flag lets the reader select
    // and copy a message.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inner->addWidget(text);
    column->addWidget(box);
    line->addLayout(column, 1);
    return row;
}

// Centres a small day label: the stretches on both sides keep the chip as wide as its text, while
// the holder fills the row in the message column.
QWidget* leadChatDateChip(const QDateTime& at, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = box::row(holder, QMargins(0, 4, 0, 4));
    auto* chip = leadChatBox(tokens::color(tokens::kTrackGrey), 10, holder);
    chip->setObjectName(QStringLiteral("leadChatDateChip"));
    auto* inner = box::row(chip, QMargins(10, 3, 10, 3));
    QLabel* text = dt::label(chatDateLabel(at), 11, 500, tokens::kSecondaryGrey, chip);
    text->setObjectName(QStringLiteral("leadChatDateText"));
    inner->addWidget(text);
    row->addStretch(1);
    row->addWidget(chip);
    row->addStretch(1);
    return holder;
}

} // namespace

// Holds the page's moving parts. The bar and the input strip are built once in the constructor;
// just the list area is drawn again, through rebuild().
struct LinkedInLeadChatScreen::Private {
    explicit Private(LinkedInLeadChatScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedInLeadChatScreen* q;
    // Not owned here. The pointer turns null when the controller is destroyed, which rebuild()
    // checks before it reads anything.
    QPointer<LinkedInLeadChatController> c;
    ScreenBody list;
    // The scroll area now shown, or null while the spinner or the empty state is up. rebuild() and
    // scrollToBottom() both rely on that null.
    QScrollArea* scroll = nullptr;
    core::Lifetime lifetime;

    // Draws the list area from the controller's present state. Loading wins over the messages, so
    // a list that is already there gives way to the spinner until the flag drops.
    void rebuild()
    {
        if (!c)
            return;
        // Read the position before the old area is replaced. After a spinner or an empty state
        // there is no area, so the new list starts at 0.
        const int kept = scroll ? scroll->verticalScrollBar()->value() : 0;
        scroll = nullptr;
        if (c->isLoading.peek()) {
            list.show(linkedin_tiles::centredSpinner(QStringLiteral("leadChatSpinner")));
        } else if (c->messages.peek().isEmpty()) {
            EmptyStateWidget::Options eo;
            eo.imagePath = QStringLiteral(":/assets/svg/chats_tab.svg");
            eo.description = QStringLiteral("Send a message to start the conversation.");
            eo.isPrimaryBtnShow = false;
            eo.isSecondaryBtnShow = false;
            auto* empty = new EmptyStateWidget(QStringLiteral("No messages yet"), eo);
            empty->setObjectName(QStringLiteral("leadChatEmpty"));
            list.show(empty);
        } else {
            const auto [area, inner, col] = thinScrollColumn(QStringLiteral("leadChatScroll"),
                QStringLiteral("leadChatMessages"), QStringLiteral("white"), QMargins(16, 12, 16, 12), 12);
            scroll = area;
            const QList<LinkedInChatMessage>& shown = c->messages.peek();
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const LinkedInChatMessage& m = shown[i];
                // A chip goes before the first message and wherever the day differs from the
                // message before. Messages at Monday 09:00, Monday 17:00 and Tuesday 08:00 get
                // chips before the first and the third. Just neighbours are compared, so the list
                // has to be in time order, or a day would get its chip twice.
                if (i == 0 || !isSameDay(shown[i - 1].createdAt, m.createdAt))
                    col->addWidget(leadChatDateChip(m.createdAt, inner));
                // Own messages are named "You" and pass no picture; the others take the lead's
                // name and picture from the controller.
                col->addWidget(m.isMe ? leadChatBubble(m, QStringLiteral("You"), QString(), inner)
                                      : leadChatBubble(m, c->leadName(), c->profilePictureUrl(), inner));
            }
            // Takes up the spare height, so a short conversation stays at the top with its rows
            // unstretched.
            col->addStretch(1);
            scroll->setWidget(inner);
            list.show(scroll);
            // A poll keeps where the reader is.
            QPointer<QScrollArea> s(scroll);
            // The new area has no scroll range until it is laid out, and a value set now would be
            // clamped to 0. The timer is bound to the area, so it is dropped if another redraw
            // destroys the area first.
            QTimer::singleShot(0, scroll, [s, kept] {
                if (s)
                    s->verticalScrollBar()->setValue(kept);
            });
        }
    }

    // Slides the list to its newest end; the controller asks for it through its notifier.
    void scrollToBottom()
    {
        // After the list is drawn anew.
        QTimer::singleShot(0, q, [this] {
            // The second turn matters when the redraw has run before the first: its timer that
            // restores the old position is then already waiting, and the slide starts after it
            // instead of being undone by it.
            QTimer::singleShot(0, q, [this] {
                // The area is looked up here, after both turns, so it is the latest one; with a
                // spinner or an empty state there is nothing to slide.
                if (!scroll)
                    return;
                QScrollBar* bar = scroll->verticalScrollBar();
                // No start value is set, so the slide begins at the bar's current position. The
                // bar is the parent, so the animation goes with it if the area is destroyed
                // midway.
                auto* slide = new QPropertyAnimation(bar, "value", bar);
                slide->setDuration(200);
                slide->setEasingCurve(QEasingCurve::OutCubic);
                slide->setEndValue(bar->maximum());
                slide->start(QAbstractAnimation::DeleteWhenStopped);
            });
        });
    }
};

// Compares calendar dates after converting both times to local time. Local times of 23:50 and
// 00:10 are twenty minutes apart but fall on different days, so the later one gets a new chip.
bool LinkedInLeadChatScreen::isSameDay(const QDateTime& a, const QDateTime& b)
{
    return app_clock::local(a).date() == app_clock::local(b).date();
}

// Builds the bar, the list area and the input strip, then subscribes to the controller. A null
// controller is allowed: the bar then has no name and the list stays undrawn.
LinkedInLeadChatScreen::LinkedInLeadChatScreen(LinkedInLeadChatController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->c = controller;
    QVBoxLayout* column = compact_screen::screenColumn(this, QStringLiteral("linkedinLeadChatScreen"));

    // The bar's leading part: the back arrow, then the lead.
    auto* title = new QWidget;
    title->setObjectName(QStringLiteral("leadChatTitle"));
    auto* titleRow = box::row(title, QMargins(0, 0, 0, 0), 8);
    QToolButton* back = compact_screen::glyphButton(QStringLiteral("arrow_back_ios_new"), 22, 32,
        compact_screen::flatGlyph(tokens::kAccentBlue), QStringLiteral("appBarBack"), QStringLiteral("Back"), title);
    connect(back, &QToolButton::clicked, this, [] { core::Navigator::instance().back(); });
    titleRow->addWidget(back);
    // The bar is filled once, so the picture, name, headline and profile button show what the
    // controller held at this moment. A picture can be non-empty just when there is a controller,
    // which is why the else branch below reads it unchecked.
    const QString picture = controller ? controller->profilePictureUrl() : QString();
    if (picture.isEmpty()) {
        auto* person = new MaterialIcon(QStringLiteral("person"), 22, tokens::color(tokens::kSecondaryGrey), title);
        person->setObjectName(QStringLiteral("leadChatPersonIcon"));
        titleRow->addWidget(person);
    } else {
        CircularCommonWidget::Options avatar;
        avatar.radius = 16;
        avatar.name = controller->leadName();
        avatar.profilePictureUrl = picture;
        titleRow->addWidget(new CircularCommonWidget(avatar, title));
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    const QString headline = controller ? controller->headline() : QString();
    // Alone in the bar the name is 16 px; with a headline under it, it shrinks to 14 so that both
    // lines fit.
    QLabel* name = dt::label(controller ? controller->leadName() : QString(), headline.isEmpty() ? 16 : 14, 600,
        tokens::kTextOnSurface, title);
    name->setObjectName(QStringLiteral("leadChatName"));
    profile::elide(name);
    names->addWidget(name);
    if (!headline.isEmpty()) {
        QLabel* sub = dt::label(headline, 11, 400, tokens::kSecondaryGrey, title);
        sub->setObjectName(QStringLiteral("leadChatHeadline"));
        profile::elide(sub);
        names->addWidget(sub);
    }
    titleRow->addLayout(names, 1);
    // An explicit minimum replaces the one the layout would ask for, so a long name is shortened
    // instead of widening the bar.
    title->setMinimumWidth(1);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    CustomAppBar::Options bar;
    bar.leading = title;
    QList<QWidget*> actions;
    if (controller && !controller->linkedInUrl().isEmpty()) {
        auto* open = new QToolButton;
        open->setObjectName(QStringLiteral("leadChatLinkedin"));
        open->setAccessibleName(QStringLiteral("LinkedIn profile"));
        open->setCursor(Qt::PointingHandCursor);
        open->setFixedSize(34, 34);
        open->setText(QStringLiteral("in"));
        open->setFont(dt::font(14, 700));
        open->setStyleSheet(
            QStringLiteral("QToolButton{border:none;border-radius:17px;background:%1;color:%2;}")
                .arg(dt::withAlpha(tokens::kBrandBlue, 0.12).name(QColor::HexArgb), tokens::css(tokens::kBrandBlue)));
        QPointer<LinkedInLeadChatController> guard(controller);
        connect(open, &QToolButton::clicked, this, [guard] {
            if (guard)
                guard->openLinkedInProfile();
        });
        actions << open;
    }
    bar.actions = actions;
    auto* appBar = new CustomAppBar(bar, this);
    // The lead takes the title's room.
    if (auto* empty = appBar->findChild<QLabel*>(QStringLiteral("appBarTitle")))
        empty->hide();
    column->addWidget(appBar);

    auto* listArea = new QWidget(this);
    auto* listHolder = box::column(listArea, QMargins(0, 0, 0, 0));
    column->addWidget(listArea, 1);
    d->list.attach(listArea, listHolder, [this](bool) { d->rebuild(); });

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("leadChatInputRow"));
    auto* input = box::row(strip, QMargins(12, 8, 12, 10), 8);
    AppTextField::Options field;
    // The field works on the controller's own input, which is why the send button below can call
    // sendMessage() without passing the text.
    field.controller = controller ? &controller->input : nullptr;
    field.hintText = QStringLiteral("write a message...");
    field.keyboardType = TextInputType::multiline;
    field.textInputAction = TextInputAction::newline;
    field.minLines = 1;
    field.maxLines = 5;
    field.fillColor = tokens::color(tokens::kTrackGrey);
    field.borderColor = tokens::color(tokens::kTrackGrey);
    field.focusedBorderColor = tokens::color(tokens::kTrackGrey);
    field.borderRadius = 20;
    auto* text = new AppTextField(field, strip);
    text->setObjectName(QStringLiteral("leadChatInput"));
    input->addWidget(text, 1);
    // The editor grows with its lines, one to five.
    if (QPlainTextEdit* editor = text->textEdit()) {
        // Sets the editor's height from its line count. With a line spacing of 20, three lines
        // give 64; from the fifth line on the height stays at 104 and the text scrolls inside.
        const auto fit = [editor] {
            const int lineHeight = editor->fontMetrics().lineSpacing();
            const int lines = std::clamp(editor->document()->lineCount(), 1, 5);
            editor->setFixedHeight(lineHeight * lines + 4);
        };
        connect(editor->document(), &QTextDocument::contentsChanged, editor, fit);
        // No content change has fired yet, so the first height is set by hand.
        fit();
    }
    QToolButton* send = compact_screen::glyphButton(QStringLiteral("send"), 20, 42,
        QStringLiteral("QToolButton{border:none;border-radius:21px;background:%1;color:white;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        QStringLiteral("leadChatSend"), QStringLiteral("Send"), strip);
    QPointer<LinkedInLeadChatController> guard(controller);
    connect(send, &QToolButton::clicked, this, [guard] {
        // The controller is not owned by the page, so it is checked at each click. The empty
        // callback means the page does nothing of its own when the send ends; it hears of the
        // result through the subscriptions below.
        if (guard)
            QCoro::connect(guard->sendMessage(), guard.data(), [] {});
    });
    input->addWidget(send, 0, Qt::AlignBottom);
    column->addWidget(strip);

    if (controller) {
        // Takes its argument as auto because the flag and the message list have different types.
        // The value is ignored, since rebuild() reads the state again.
        const auto redraw = [this](const auto&) { d->list.queue(false); };
        controller->isLoading.changes(d->lifetime, redraw);
        controller->messages.changes(d->lifetime, redraw);
        connect(&controller->scrollToBottom, &core::RxNotifier::changed, this, [this] { d->scrollToBottom(); });
    }
    // Draws the first body without waiting for a change.
    d->rebuild();
}

// Defined here because the unique_ptr can delete Private just where the struct is complete; the
// header merely declares it.
LinkedInLeadChatScreen::~LinkedInLeadChatScreen() = default;

// Registers the controller type with the locator. The screen itself does not look it up; it takes
// the controller as a constructor argument.
void LinkedInLeadChatBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<LinkedInLeadChatController>();
}
