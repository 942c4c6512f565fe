/*
 * Shows one chat thread with its input bar, driven by the WhatsAppController registered under the
 * route's tag. The controller's observables switch between shimmer and thread, rebuild the
 * bubbles, swap the plus for a spinner and lock the input; the screen gives back typed text, send
 * requests and a confirmed template. Input and controller text mirror each other, with one flag to
 * stop the echo. On request the thread scrolls to its end and keeps to it until the user scrolls.
 * Without a controller the screen still stands, with an empty thread and nothing wired.
 */
#include "pages/chat/compact/whatsapp_chat_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "pages/chat/whatsapp_chat_shimmer.h"
#include "controller/whatsapp/whatsapp_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/records/whatsapp_template_sheets.h"
#include "pages/shared/records/compact_record_parts.h"
#include "utils/svg_gen_image.h"
#include "utils/design_tokens.h"
#include "utils/markup_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr tokens::Colour kChatBlue = tokens::kBrandBlue;

// One message: a rounded box on its side with the text, then the time and,
// for an outgoing message, the status mark.
class WhatsAppBubble : public QWidget {
public:
    // Everything shown is taken from `m` at construction and only the side is kept, for painting.
    // A changed status therefore shows only through a new bubble, which rebuildMessages makes.
    explicit WhatsAppBubble(const WhatsAppMessage& m, QWidget* parent)
        : QWidget(parent)
        , m_outgoing(m.isOutgoing)
    {
        setObjectName(QStringLiteral("waBubble"));
        setProperty("outgoing", m.isOutgoing);
        setMaximumWidth(280);
        auto* v = box::column(this, QMargins(12, 8, 12, 6), 2);
        // A message written with tags shows its words.
        auto* text = new QLabel(markup_text::plain(m.text), this);
        text->setObjectName(QStringLiteral("waBubbleText"));
        // Plain text keeps QLabel from guessing at rich text, so any angle brackets left in the
        // message appear as characters.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        // The text stands at the bubble's right; the lines of a received
        // message read from their start, as the grey bubble's do in any chat.
        text->setAlignment((m.isOutgoing ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, m.isOutgoing ? QColor(Qt::white) : QColor::fromRgba(tokens::kTextStandard));
        text->setPalette(pal);
        QFont f = text->font();
        f.setPixelSize(14);
        text->setFont(f);
        // As wide as its longest line, up to the bubble's width: a wrapped
        // label alone would break a short message into narrow lines.
        int longest = 0;
        // Measured after the 14 px font is set, since the metrics follow the label's font. Each
        // line gets one spare pixel.
        for (const QString& line : m.text.split(u'\n'))
            longest = std::max(longest, text->fontMetrics().horizontalAdvance(line) + 1);
        // The 24 is the left and right margin of 12 each, so the text may take 280 - 24 = 256 px.
        // A longest line of 91 px gives a minimum of 91; one of 400 px is held at 256 and wraps.
        text->setMinimumWidth(std::min(longest, maximumWidth() - 24));
        v->addWidget(text);
        auto* foot = new QHBoxLayout;
        foot->setSpacing(4);
        foot->addStretch(1);
        auto* time = new QLabel(m.timeLabel(), this);
        time->setTextFormat(Qt::PlainText);
        time->setObjectName(QStringLiteral("waBubbleTime"));
        QFont tf = time->font();
        tf.setPixelSize(10);
        time->setFont(tf);
        QPalette tp = time->palette();
        QColor timeColour
            = m.isOutgoing ? tokens::color(tokens::kVeilWhite70) : QColor::fromRgba(tokens::kChatTimeGrey);
        tp.setColor(QPalette::WindowText, timeColour);
        time->setPalette(tp);
        foot->addWidget(time);
        QString mark;
        if (m.isOutgoing) {
            // Lower-cased so that "READ" and "read" match alike. A status not listed below leaves
            // the mark empty, and the bubble then shows only its time.
            const QString s = m.status.toLower();
            QColor colour = QColor::fromRgba(tokens::kChatTimeGrey);
            if (s == u"failed") {
                mark = QStringLiteral("error");
                colour = QColor::fromRgba(tokens::kDestructiveRed);
            } else if (s == u"read") {
                // Read and delivered share the same double tick, so only the colour tells them
                // apart: white for read, grey for delivered.
                mark = QStringLiteral("done_all");
                colour = Qt::white;
            } else if (s == u"delivered") {
                mark = QStringLiteral("done_all");
            } else if (s == u"sent" || s == u"send") {
                mark = QStringLiteral("done");
            }
            if (!mark.isEmpty()) {
                auto* icon = new MaterialIcon(mark, 14, colour, this);
                icon->setObjectName(QStringLiteral("waBubbleMark"));
                icon->setProperty("markColor", colour.name(QColor::HexArgb));
                foot->addWidget(icon);
            }
        }
        // Set on every bubble, as an empty string where no icon is shown.
        setProperty("mark", mark);
        v->addLayout(foot);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(m_outgoing ? kChatBlue : tokens::kBorderGrey));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    bool m_outgoing;
};

// The message input: one to three lines; Ctrl+Return sends, Return starts a new line.
class WhatsAppInput : public QPlainTextEdit {
public:
    // Called on Ctrl+Return. It may be left empty, in which case the key press is still swallowed.
    std::function<void()> onSubmit;

    explicit WhatsAppInput(QWidget* parent)
        : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("waInput"));
        setPlaceholderText(QStringLiteral("Type a message"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;border-radius:20px;padding:6px 12px;}")
                          .arg(tokens::css(tokens::kQuietFill)));
        useThinScrollBars(this);
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fitLines(); });
        fitLines();
    }

protected:
    // A text put in before the input had its width wraps into more lines once it has one.
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class goes first because it gives the document its new wrap width, which
        // fitLines then reads as a number of lines.
        QPlainTextEdit::resizeEvent(event);
        fitLines();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Key_Enter is the keypad's key. Returning without calling the base class keeps a line
        // break out of the text being sent.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & Qt::ControlModifier)) {
            if (onSubmit)
                onSubmit();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    void fitLines()
    {
        // For a plain text edit the document's height counts lines, wrapped ones included, not
        // pixels. With a line spacing of 17 px, one line gives 17 + 24 = 41 px and five are held
        // at three, 75 px, with the rest scrolling. Setting the height triggers another resize,
        // which settles because the same height changes nothing.
        const int lines = std::clamp(int(document()->size().height()), 1, 3);
        setFixedHeight(fontMetrics().lineSpacing() * lines + 24);
    }
};

} // namespace

// The widgets belong to Qt's parent tree and the controller is only watched, so `c` is checked
// wherever it is used later. The constructor's callbacks reach this state through a plain pointer,
// so it has to stay at one address for the life of the screen.
struct WhatsAppChatScreen::Private {
    QPointer<WhatsAppController> c;
    QStackedWidget* body = nullptr;
    WhatsAppChatShimmer* shimmer = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* list = nullptr;
    QVBoxLayout* listLayout = nullptr;
    WhatsAppInput* input = nullptr;
    QToolButton* templateAction = nullptr;
    QWidget* actionPlus = nullptr;
    CircularProgress* actionSpinner = nullptr;
    // Counts the requests to scroll, not the scrolls that reached the end.
    int scrolls = 0;
    // True from a scroll request until the user moves the bar; while it holds, a growing thread
    // pulls the view along.
    bool followEnd = false;
    // The bar's value when the current animation began, from which each step is worked out.
    int animatedFrom = 0;
    QVariantAnimation* endAnimation = nullptr;
    // Set while one side writes its text to the other, so that the change signal this causes is
    // not sent back.
    bool syncingText = false;
    QWidget* q = nullptr;
    core::Lifetime lifetime;

    explicit Private(QWidget* owner)
        : q(owner)
        , lifetime(owner)
    {
    }

    void rebuildMessages()
    {
        // The whole thread is built anew on each change. The stretch goes in before the rows and
        // takes the spare height, so a short thread sits at the bottom next to the input. Without
        // a controller only the stretch remains.
        compact_record::clear(listLayout);
        listLayout->addStretch(1);
        if (!c)
            return;
        for (const WhatsAppMessage& m : c->messages.peek()) {
            auto* row = new QWidget(list);
            row->setObjectName(QStringLiteral("waBubbleRow"));
            auto* h = box::row(row, QMargins(0, 0, 0, 0));
            auto* bubble = new WhatsAppBubble(m, row);
            // A stretch before the bubble pushes it to the right, one after it keeps it on the
            // left; each row gets exactly one.
            if (m.isOutgoing)
                h->addStretch(1);
            h->addWidget(bubble);
            if (!m.isOutgoing)
                h->addStretch(1);
            listLayout->addWidget(row);
        }
    }

    // Scrolls to the newest message and stays at the end while the bubbles
    // are built and laid out, until the user scrolls the thread himself.
    void scrollToNewest()
    {
        ++scrolls;
        followEnd = true;
        QScrollBar* bar = scroll->verticalScrollBar();
        // The animation and its connections are made on the first request and reused, so later
        // requests do not connect the handlers twice.
        if (!endAnimation) {
            endAnimation = new QVariantAnimation(scroll);
            endAnimation->setStartValue(0.0);
            endAnimation->setEndValue(1.0);
            endAnimation->setDuration(200);
            endAnimation->setEasingCurve(QEasingCurve::OutCubic);
            // The animation runs over a fraction from 0 to 1, not over pixels, because the end may
            // move. From 100 with a maximum of 500, half way gives 100 + 200 = 300; had the
            // maximum grown to 700 by then, it gives 400.
            QObject::connect(endAnimation, &QVariantAnimation::valueChanged, scroll, [this, bar](const QVariant& v) {
                // The end is read at each step: rows laid out meanwhile move it.
                bar->setValue(animatedFrom + int((bar->maximum() - animatedFrom) * v.toDouble()));
            });
            // Takes over once the animation is done: rows laid out later raise the maximum, and
            // the view jumps to it. While the animation runs this stays out of its way, as its own
            // steps already aim at the new end.
            QObject::connect(bar, &QScrollBar::rangeChanged, scroll, [this, bar](int, int max) {
                if (followEnd && endAnimation->state() != QAbstractAnimation::Running)
                    bar->setValue(max);
            });
            // The bar emits actionTriggered for user actions such as dragging or the wheel, but
            // not for setValue, so the screen's own moves do not end the following.
            QObject::connect(bar, &QScrollBar::actionTriggered, scroll, [this](int) {
                followEnd = false;
                endAnimation->stop();
            });
        }
        // Stopped first because start() does nothing on a running animation. A second request then
        // sets off from the present position with its full 200 ms.
        endAnimation->stop();
        animatedFrom = bar->value();
        endAnimation->start();
    }

    // Page 0 is the shimmer and page 1 the thread, in the order the constructor adds them.
    void showLoading(bool loading) { body->setCurrentIndex(loading ? 0 : 1); }

    // The plus and the spinner share one button, and exactly one of them is meant to show. The
    // button itself is not disabled; whatsappChatTemplateAction turns away taps made while
    // loading.
    void syncTemplateAction(bool loading)
    {
        actionPlus->setVisible(!loading);
        actionSpinner->setVisible(loading);
    }
};

namespace {

// Runs the template steps in order: load, pick, preview, use. The controller may go away during
// each wait, so it is checked again after every co_await before it is touched.
QCoro::Task<> whatsappChatTemplateAction(QPointer<WhatsAppController> c)
{
    if (!c || c->isTemplateLoading.peek())
        co_return;
    const bool ran = co_await c->loadTemplatesForAction();
    if (!ran || !c)
        co_return;
    const QString name = c->pickerContactName();
    const std::optional<QString> text = co_await WhatsAppTemplateBottomSheet::show(name);
    // A sheet closed without a choice and a template with empty text both end here, before the
    // preview opens.
    if (!c || !text || text->isEmpty())
        co_return;
    const std::optional<bool> confirmed = co_await WhatsAppTemplatePreviewBottomSheet::show(*text);
    // Only an explicit true goes on; no answer counts the same as a refusal, and the input keeps
    // its text.
    if (!c || !confirmed || !*confirmed)
        co_return;
    c->useTemplateText(*text);
}

} // namespace

WhatsAppChatScreen::WhatsAppChatScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("whatsAppChatScreen"));
    dtFillBackground(this, Qt::white);
    d->c = core::find<WhatsAppController>(WhatsAppController::routeTag());
    WhatsAppController* c = d->c;

    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);

    // The callback notes the plus in Private so that syncTemplateAction can hide it later. The
    // button has no parent yet and is passed to the app bar as an action further down.
    d->templateAction = centredGlyphButton(
        QSize(40, 40),
        [p = d.get()](QWidget* on) {
            p->actionPlus
                = SvgGenImage(QStringLiteral(":/assets/svg/plus.svg")).svg(QColor::fromRgba(kChatBlue), 22, 22, on);
            return p->actionPlus;
        },
        nullptr);
    d->templateAction->setObjectName(QStringLiteral("waTemplateAction"));
    d->templateAction->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    d->actionSpinner = new CircularProgress(18, QColor::fromRgba(kChatBlue), d->templateAction);
    // Clicks pass through the spinner to the button beneath it.
    d->actionSpinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the 18 px spinner in the 40 px button: (40 - 18) / 2 = 11.
    d->actionSpinner->move(11, 11);
    d->actionSpinner->hide();
    CustomAppBar::Options bar;
    bar.title = c ? c->contactName.peek() : QString();
    bar.showBackButton = true;
    bar.actions = { d->templateAction };
    bar.elevation = 0;
    auto* appBar = new CustomAppBar(bar, this);
    appBar->setObjectName(QStringLiteral("waAppBar"));
    // A contact name is shown as written, even when it looks like markup.
    appBar->titleLabel()->setTextFormat(Qt::PlainText);
    v->addWidget(appBar);

    d->body = new QStackedWidget(this);
    d->shimmer = new WhatsAppChatShimmer(d->body);
    // The shimmer must be added before the scroll area, since showLoading and bodyState go by the
    // page index.
    d->body->addWidget(d->shimmer);
    d->scroll = new QScrollArea(d->body);
    d->scroll->setObjectName(QStringLiteral("waMessages"));
    d->scroll->setWidgetResizable(true);
    d->scroll->setFrameShape(QFrame::NoFrame);
    d->scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useThinScrollBars(d->scroll);
    d->list = new QWidget;
    d->list->setObjectName(QStringLiteral("waMessageColumn"));
    d->listLayout = box::column(d->list, QMargins(12, 12, 12, 12), 8);
    d->scroll->setWidget(d->list);
    d->body->addWidget(d->scroll);
    v->addWidget(d->body, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("waBottomBar"));
    bottom->setStyleSheet(QStringLiteral("#waBottomBar{background:white;border-top:1px solid %1;}")
                              .arg(tokens::css(tokens::kBorderGrey)));
    auto* row = box::row(bottom, QMargins(12, 8, 8, 8), 8);
    d->input = new WhatsAppInput(bottom);
    row->addWidget(d->input, 1);
    QToolButton* send = iconToolButton(QStringLiteral("send"), 24, QColor::fromRgba(kChatBlue), QSize(40, 40), bottom);
    send->setObjectName(QStringLiteral("waSend"));
    // Keeps the send button level with the last line as the input grows to three lines.
    row->addWidget(send, 0, Qt::AlignBottom);
    v->addWidget(bottom);

    // Leaves before any wiring, as everything below needs the controller. The thread page is shown
    // so that the shimmer does not run with nothing to wait for.
    if (!c) {
        d->showLoading(false);
        d->rebuildMessages();
        return;
    }
    Private* p = d.get();
    QPointer<WhatsAppController> guard(c);
    // Sending runs on the controller's lifetime, not the screen's, so leaving the screen does not
    // cut off a message on its way. The template flow below is tied to the screen instead, because
    // its sheets are opened from there.
    const auto doSend = [guard] {
        if (guard)
            guard->lifetime().start(guard->sendMessage());
    };
    d->input->onSubmit = doSend;
    connect(send, &QToolButton::clicked, this, doSend);
    connect(d->templateAction, &QToolButton::clicked, this,
        [this, guard] { core::lifetimeOf(this).start(whatsappChatTemplateAction(guard)); });

    // The input and the controller's text follow each other.
    d->input->setPlainText(c->messageController.text());
    // Connected after the input has taken over the controller's text, so that first fill is not
    // written back.
    connect(d->input, &QPlainTextEdit::textChanged, this, [p] {
        if (p->syncingText || !p->c)
            return;
        p->syncingText = true;
        p->c->messageController.setText(p->input->toPlainText(), true);
        p->syncingText = false;
    });
    // Equal text is skipped because setPlainText would reset the cursor and the undo history. When
    // the text does differ, the cursor is moved to the end, as setPlainText leaves it at the
    // start.
    connect(&c->messageController, &TextEditingController::textChanged, this, [p](const QString& text, bool) {
        if (p->syncingText || p->input->toPlainText() == text)
            return;
        p->syncingText = true;
        p->input->setPlainText(text);
        p->input->moveCursor(QTextCursor::End);
        p->syncingText = false;
    });
    // While a template is selected its text can be read and scrolled but not edited.
    c->isTemplateSelected.subscribe(d->lifetime, [p](bool selected) { p->input->setReadOnly(selected); });
    c->isLoading.subscribe(d->lifetime, [p](bool loading) { p->showLoading(loading); });
    c->isTemplateLoading.subscribe(d->lifetime, [p](bool loading) { p->syncTemplateAction(loading); });
    c->messages.subscribe(d->lifetime, [p](const auto&) { p->rebuildMessages(); });
    // The controller decides when to scroll; rebuilding the bubbles alone does not ask for it.
    connect(c, &WhatsAppController::scrollToNewestRequested, this, [p] { p->scrollToNewest(); });
}

WhatsAppChatScreen::~WhatsAppChatScreen() = default;

// Null when no controller was registered as the screen was built, or once that controller has been
// destroyed.
WhatsAppController* WhatsAppChatScreen::controller() const
{
    return d->c;
}

QString WhatsAppChatScreen::bodyState() const
{
    return d->body->currentIndex() == 0 ? QStringLiteral("shimmer") : QStringLiteral("messages");
}

int WhatsAppChatScreen::scrollsToNewest() const
{
    return d->scrolls;
}
