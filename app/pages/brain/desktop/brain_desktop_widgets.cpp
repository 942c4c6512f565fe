/*
 * Builds the small desktop widgets that the brain pages are put together from, and wires the
 * onboarding chat view to its controller. The free functions return widgets built under the given
 * parent, with inner widgets reparented or created inside them. The text area keeps its text and a
 * controller's text equal in both directions and sizes itself to its lines. The tag input only
 * reports additions and removals through callbacks, and its chips change when the owner passes a
 * new list to setTags. The chat wiring at the end sends button clicks to the controller and routes
 * its value changes to the view's callbacks.
 */
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/brain/onboard_chat_controller.h"
#include "core/text_editing_controller.h"
#include "utils/plain_text.h"
#include "utils/text_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTimerEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace brain_widgets {

// The field look for widgets of `type` ("QLineEdit"), and its focused look.
QString fieldSheet(const QString& type)
{
    // The type is joined on with + and stays outside the arg() calls, which bind to the literals
    // only, so the numbered places in them are filled by nothing but the colours.
    return type
        + QStringLiteral("{border:1px solid %1;border-radius:8px;background:%2;padding:6px 8px;font-size:13px;}")
              .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kWhite))
        + type + QStringLiteral(":focus{border:1px solid %1;}").arg(tokens::css(tokens::kBrandBlue));
}

} // namespace brain_widgets

// The content is taken over: it becomes a child of the card and is destroyed with it. The caller
// keeps only the returned card, which belongs to the parent.
QWidget* brainCard(QWidget* content, int padding, QWidget* parent)
{
    auto [card, layout] = dtCardBox(DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, parent,
        { padding, padding, padding, padding });
    content->setParent(card);
    layout->addWidget(content);
    return card;
}

QWidget* brainSectionHeader(const QString& iconText, tokens::Colour iconBox, const QString& title,
    const QString& subtitle, QWidget* trailing, QWidget* parent)
{
    auto* root = new QWidget(parent);
    auto* column = box::column(root, QMargins(0, 0, 0, 0), 6);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The 32 px square less its 6 px margins on both sides leaves exactly the 20 px that the icon
    // is given.
    auto [box, boxLayout] = dtCardBox(DtCardLook { .fill = QColor(iconBox), .radius = 8 }, root, { 6, 6, 6, 6 });
    box->setFixedSize(32, 32);
    boxLayout->addWidget(new MaterialIcon(iconText, 20, tokens::color(tokens::kWhite), box));
    row->addWidget(box);
    auto* heading = dt::label(title, 17, 700, tokens::kTextOnSurface, root);
    heading->setObjectName(QStringLiteral("brainSectionTitle"));
    // The stretch of 1 hands the spare width to the title, which pushes an optional trailing
    // widget to the right edge.
    row->addWidget(heading, 1);
    // A null trailing widget is simply left out. Otherwise the header takes ownership of it by
    // reparenting.
    if (trailing) {
        trailing->setParent(root);
        row->addWidget(trailing);
    }
    column->addLayout(row);
    if (!subtitle.isEmpty()) {
        auto* sub = dt::label(subtitle, 13, 400, tokens::kSecondaryGrey, root);
        sub->setWordWrap(true);
        column->addWidget(sub);
    }
    return root;
}

QWidget* brainPickedQuestionStrip(QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(tokens::kSelectedRow);
    look.radius = 6;
    look.leftRuleWidth = 3;
    look.leftRule = tokens::color(tokens::kBrandBlue);
    return new DtPaintedCard(look, parent);
}

// The 22 px above and below are margins of the holder, not spacing in the caller's layout, so
// hiding the returned widget takes the gaps away with the line.
QWidget* brainSectionDivider(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = box::column(holder, QMargins(0, 22, 0, 22));
    layout->addWidget(dt::horizontalDivider(holder));
    return holder;
}

QLabel* brainFieldLabel(const QString& text, QWidget* parent)
{
    auto* label = dt::label(text, 13, 600, tokens::kTextOnSurface, parent);
    // The gap to the field below is part of the label itself, so the caller needs no spacing of
    // its own.
    label->setContentsMargins(0, 0, 0, 6);
    return label;
}

QWidget* brainInfoBox(const QString& title, const QString& body, QWidget* parent)
{
    auto [box, row] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(tokens::kSelectedRow),
                                                 .border = tokens::color(tokens::kSelectionBandBorder),
                                                 .radius = 10 },
        parent, { 14, 12, 14, 12 }, 12);
    auto [square, sl] = dtCardBox(DtCardLook { .radius = 6 }, box, { 5, 5, 5, 5 });
    square->setFixedSize(30, 30);
    sl->addWidget(
        new MaterialIcon(QStringLiteral("chat_bubble_outline"), 20, tokens::color(tokens::kBrandBlue), square));
    // Aligned to the top so that the icon stays beside the title when a long body wraps and the
    // box grows taller.
    row->addWidget(square, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface, box));
    auto* text = dt::label(body, 13, 400, tokens::kTextBody, box);
    text->setWordWrap(true);
    texts->addWidget(text);
    row->addLayout(texts, 1);
    return box;
}

QPushButton* brainStyledButton(
    const QString& text, const QString& name, int minHeight, const QString& styleSheet, QWidget* parent)
{
    QPushButton* b = styledButton(text, name, styleSheet, parent);
    b->setMinimumHeight(minHeight);
    return b;
}

QPushButton* brainIconButton(const QString& icon, int iconPx, tokens::Colour colour, int side, const QString& name,
    const QString& tip, QWidget* parent, const QString& iconName)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(plainToolTip(tip));
    b->setFlat(true);
    b->setFixedSize(side, side);
    b->setCursor(Qt::PointingHandCursor);
    // Centres the icon by equal margins: a side of 32 with a 20 px icon gives 6 on each side.
    // Integer division drops the half pixel when the difference is odd.
    const int pad = (side - iconPx) / 2;
    auto* l = box::column(b, QMargins(pad, pad, pad, pad));
    auto* mark = new MaterialIcon(icon, iconPx, tokens::color(colour), b);
    if (!iconName.isEmpty())
        mark->setObjectName(iconName);
    // The mark covers the middle of the button. Without this it would be the widget under the
    // pointer there, instead of the button whose click is wanted.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(mark);
    return b;
}

QColor brainRoleColor(const QString& role)
{
    // The table keys are in lower case, so the role is lowered first: "Champion" finds the green
    // entry. A role that is not in the table gets the brand blue.
    const QString r = role.toLower();
    return valueFor(r,
        { { u"blocker", tokens::color(tokens::kErrorRed) },
            { u"budget controller", tokens::color(tokens::kWarningOrange) },
            { u"champion", tokens::color(tokens::kSuccessGreen) },
            { u"influencer", tokens::color(tokens::kBrainAmber) } },
        tokens::color(tokens::kBrandBlue));
}

// Empties the layout but leaves the layout object itself in place for refilling. Nested layouts
// are emptied first and then deleted through their item, because a nested layout is its own item.
// Widgets go through deleteLater, so one whose signal is being handled right now lives until
// control returns to the event loop.
void brainClearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        if (item->layout())
            brainClearLayout(item->layout());
        delete item;
    }
}

// The controller may be null, and then the field stands alone. A minLines below 1 counts as 1, and
// an empty maxLines means the field grows without limit.
BrainTextArea::BrainTextArea(
    TextEditingController* controller, const QString& hint, int minLines, std::optional<int> maxLines, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_minLines(std::max(1, minLines))
    , m_maxLines(maxLines)
{
    setPlaceholderText(hint);
    setTabChangesFocus(true);
    setStyleSheet(brain_widgets::fieldSheet(QStringLiteral("QPlainTextEdit")));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (controller) {
        // The first text is set before the signals are connected, so loading it does not write
        // back to the controller.
        setPlainText(controller->text());
        // The field does not own the controller, so it is held weakly and an edit made after its
        // destruction is not passed on.
        QPointer<TextEditingController> held(controller);
        connect(this, &QPlainTextEdit::textChanged, this, [this, held] {
            if (held && held->text() != toPlainText())
                held->setText(toPlainText(), true);
        });
        // Both directions compare before setting, which ends the echo after one round. The test
        // matters here above all: setPlainText resets the cursor and the undo history, so setting
        // equal text would disturb somebody who is typing.
        connect(controller, &TextEditingController::textChanged, this, [this](const QString& text) {
            if (text != toPlainText())
                setPlainText(text);
        });
    }
    connect(this, &QPlainTextEdit::textChanged, this, &BrainTextArea::fit);
    fit();
}

// Height follows the lines as wrapped, not just the paragraphs: three blocks of which one wraps
// onto two rows count as 4. With a minimum of 2 and a maximum of 3 that becomes 3. The maximum is
// applied last, so it wins over a larger minimum.
QSize BrainTextArea::sizeHint() const
{
    const int lineHeight = fontMetrics().lineSpacing();
    int lines = 0;
    // A block that has not been laid out yet can report no lines, so each block counts as at least
    // one.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    lines = std::max(lines, m_minLines);
    if (m_maxLines)
        lines = std::min(lines, *m_maxLines);
    // The 14 equals what fieldSheet adds vertically: 6 px of padding and 1 px of border, at the
    // top and at the bottom. fit() subtracts the same sum, so the two must be changed together.
    const int chrome = int(2 * document()->documentMargin()) + 2 * frameWidth() + 14;
    return { QPlainTextEdit::sizeHint().width(), lines * lineHeight + chrome };
}

// Runs once at construction and again after each text change. The fixed height is touched only
// when it differs, which spares the parent layout a needless pass.
void BrainTextArea::fit()
{
    const int h = sizeHint().height();
    if (height() != h)
        setFixedHeight(h);
    // A bar only once the field has reached its most lines.
    const int lines = (h - int(2 * document()->documentMargin()) - 2 * frameWidth() - 14) / fontMetrics().lineSpacing();
    setVerticalScrollBarPolicy(m_maxLines && lines >= *m_maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Returns one of two widget types: a QLineEdit when maxLines is exactly 1, otherwise a
// BrainTextArea. onSubmit serves the single-line form only, as Enter starts a new line in the
// other, and minLines has no effect on the single line.
QWidget* brainTextField(TextEditingController* controller, const QString& hint, int minLines,
    std::optional<int> maxLines, std::function<void(const QString&)> onSubmit, QWidget* parent)
{
    if (maxLines && *maxLines == 1) {
        auto* edit = new QLineEdit(parent);
        edit->setPlaceholderText(hint);
        edit->setStyleSheet(brain_widgets::fieldSheet(QStringLiteral("QLineEdit")));
        edit->setMinimumHeight(40);
        if (controller)
            dt::bindText(edit, controller);
        if (onSubmit)
            QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit, onSubmit] { onSubmit(edit->text()); });
        return edit;
    }
    return new BrainTextArea(controller, hint, minLines, maxLines, parent);
}

BrainTagChip::BrainTagChip(const QString& label, tokens::Colour background, tokens::Colour text,
    std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_background(background)
{
    setObjectName(QStringLiteral("brainTagChip"));
    auto* row = box::row(this, QMargins(12, 4, 8, 4), 6);
    auto* name = dt::label(label, 13, 500, text, this);
    // Of the 280 px limit, 44 are kept back: 20 for the side margins, 6 for the spacing and 14 for
    // the close mark, with 4 to spare. The label may fill 236 px before it is cut, and m_label
    // keeps the full text for the tooltip.
    const QString cut = shown_text::elided(name->fontMetrics(), label, Qt::ElideRight, 280 - 44);
    name->setText(cut);
    row->addWidget(name);
    auto* close = new MaterialIcon(QStringLiteral("close"), 14, QColor(text), this);
    close->setCursor(Qt::PointingHandCursor);
    close->setObjectName(QStringLiteral("brainTagChipClose"));
    m_close = close;
    row->addWidget(close);
    setMaximumWidth(280);
    // Asks Qt for the HoverEnter and HoverLeave events that event() relies on.
    setAttribute(Qt::WA_Hover);
    auto remove = std::move(onRemove);
    // The close mark is a plain widget: a release over it removes the tag.
    struct Filter : QObject {
        std::function<void()> fn;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && fn) {
                // Calls a copy, because the callback may lead to this chip and its filter being
                // destroyed, and the running function object must outlive that. No member is
                // touched afterwards.
                auto f = fn;
                f();
                return true;
            }
            return false;
        }
    };
    auto* f = new Filter;
    // The filter belongs to the mark it watches, so the two go together.
    f->setParent(close);
    f->fn = std::move(remove);
    close->installEventFilter(f);
}

// Runs the tooltip on a timer of its own. m_tipTimer holds the running timer's id, and 0 means
// none is pending: entering starts one, and leaving cancels it and hides a tip already shown.
bool BrainTagChip::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::HoverEnter:
        if (!m_tipTimer)
            m_tipTimer = startTimer(400);
        break;
    case QEvent::HoverLeave:
        if (m_tipTimer) {
            killTimer(m_tipTimer);
            m_tipTimer = 0;
        }
        QToolTip::hideText();
        break;
    case QEvent::Timer:
        // Timers repeat until killed, so it is stopped on its first tick. Other timer ids are
        // passed on to QWidget.
        if (static_cast<QTimerEvent*>(e)->timerId() == m_tipTimer) {
            killTimer(m_tipTimer);
            m_tipTimer = 0;
            QToolTip::showText(mapToGlobal(QPoint(0, height())), plainToolTip(m_label), this);
            return true;
        }
        break;
    case QEvent::ToolTip:
        return true; // shown by the timer above, after 400 ms
    default:
        break;
    }
    return QWidget::event(e);
}

void BrainTagChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    // A corner radius of half the height makes the ends full half circles at whatever height the
    // chip has.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

BrainTagInput::BrainTagInput(QStringList tags, std::function<void(const QString&)> onAdd,
    std::function<void(const QString&)> onRemove, tokens::Colour chipBackground, tokens::Colour chipText, QString hint,
    QWidget* parent)
    : QWidget(parent)
    , m_tags(std::move(tags))
    , m_onAdd(std::move(onAdd))
    , m_onRemove(std::move(onRemove))
    , m_chipBackground(chipBackground)
    , m_chipText(chipText)
    , m_hint(std::move(hint))
{
    setObjectName(QStringLiteral("brainTagInput"));
    setMinimumHeight(44);
    setCursor(Qt::IBeamCursor);
    auto* layout = box::column(this, QMargins(10, 6, 10, 6));
    m_chips = new QWidget(this);
    // The flow layout installs itself on m_chips, and rebuild() fetches it from there, so this
    // must come before the first rebuild.
    new FlowLayout(m_chips, 8);
    layout->addWidget(m_chips);
    // The entry lives among the chips as the last item of the flow, so it wraps onto a new row
    // together with them.
    m_input = new QLineEdit(m_chips);
    m_input->setFrame(false);
    m_input->setObjectName(QStringLiteral("brainTagInputField"));
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_input->text().trimmed();
        if (text.isEmpty())
            return;
        // Cleared before the callback runs, since the owner may answer with setTags at once. The
        // text was copied out beforehand, and focus is set last so that typing can go on after
        // whatever the callback did.
        m_input->clear();
        if (m_onAdd)
            m_onAdd(text);
        m_input->setFocus();
    });
    rebuild();
}

void BrainTagInput::setTags(const QStringList& tags)
{
    // An equal list, order included, keeps the existing chips instead of building them anew.
    if (tags == m_tags)
        return;
    m_tags = tags;
    rebuild();
}

// Hands over what is typed but not yet entered. Unlike the Return key it splits at commas: "a,
// b,,c" reports a, b and c, as blank parts are skipped.
void BrainTagInput::takeTyped()
{
    const QStringList parts = m_input->text().split(QLatin1Char(','));
    m_input->clear();
    for (const QString& part : parts) {
        const QString text = part.trimmed();
        if (!text.isEmpty() && m_onAdd)
            m_onAdd(text);
    }
}

void BrainTagInput::rebuild()
{
    auto* flow = m_chips->layout();
    while (flow->count() > 0) {
        QLayoutItem* item = flow->takeAt(0);
        // The entry is spared and used again, which keeps its typed text. Chips are deleted later
        // rather than now, because a rebuild can be started from inside a chip's own close
        // handler. Deleting the layout item does not delete its widget.
        if (item->widget() && item->widget() != m_input)
            item->widget()->deleteLater();
        delete item;
    }
    for (const QString& tag : m_tags)
        flow->addWidget(new BrainTagChip(
            tag, m_chipBackground, m_chipText,
            [this, tag] {
                if (m_onRemove)
                    m_onRemove(tag);
            },
            m_chips));
    flow->addWidget(m_input);
    const QString hint = m_tags.isEmpty() ? m_hint : QStringLiteral("Add\u2026");
    m_input->setPlaceholderText(hint);
    // Wide enough for the whole hint (a frameless edit keeps 2 px a side
    // and 2 of its own), never less than room for a word being typed.
    m_input->setFixedWidth(std::max(150, m_input->fontMetrics().horizontalAdvance(hint) + 12));
}

// The whole box is the field: a click beside the chips goes to the entry.
void BrainTagInput::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    m_input->setFocus(Qt::MouseFocusReason);
    // Puts the cursor behind the typed text without selecting it.
    m_input->end(false);
    e->accept();
}

void BrainTagInput::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), 8, tokens::color(tokens::kWhite), tokens::color(tokens::kBorderGrey));
}

namespace {

// The generated knowledge takes the place of every section the agent has:
// that is asked first, naming what would go, unless there is nothing to lose.
QCoro::Task<> askThenFinalize(QPointer<OnboardChatController> c, QPointer<QWidget> owner)
{
    // Does nothing when the controller is gone or a finalization is already running. Both pointers
    // are weak and taken by value, so the coroutine has its own copies after it has been
    // suspended.
    if (!c || c->isFinalizing.peek())
        co_return;
    const QStringList lost = c->sectionsReplaced();
    if (!lost.isEmpty()) {
        DtConfirmDialog::Options o;
        o.title = QStringLiteral("Replace the knowledge base?");
        // Both values go into one arg() call, which fills the places in a single pass, so a
        // section name that contains "%1" is left as it is. One lost section reads "the section",
        // three read "the 3 sections".
        o.message
            = QStringLiteral("The general knowledge written from this chat replaces the %1 of this agent's "
                             "knowledge base (%2). Nothing is stored until you save the configuration.")
                  .arg(lost.size() == 1 ? QStringLiteral("section") : QStringLiteral("%1 sections").arg(lost.size()),
                      lost.join(QStringLiteral(", ")));
        o.confirmLabel = QStringLiteral("Replace");
        o.confirmColor = tokens::kBrandBlue;
        const bool yes = co_await DtConfirmDialog::ask(o);
        // The controller or the page may have been destroyed while the dialog was open, so both
        // are tested again before the controller is used.
        if (!yes || !c || !owner)
            co_return;
    }
    co_await c->finalizeOnboarding();
}

} // namespace

// Expects a live controller, and buttons, a field and callbacks that are set, as none of them is
// tested here. Signal connections use the owner as context and end with it, while the value
// observers are registered on the given lifetime.
void bindOnboardChat(OnboardChatController* ctrl, QWidget* owner, core::Lifetime& lifetime, OnboardChatView view)
{
    QPointer<OnboardChatController> c(ctrl);
    QObject::connect(view.clearPick, &QPushButton::clicked, owner, [c] {
        if (c)
            c->selectedQuestion = std::nullopt;
    });
    QObject::connect(view.send, &QPushButton::clicked, owner, [c] {
        // The controller is the context of the running send, so the completion handler is dropped
        // if the controller goes first.
        if (c)
            QCoro::connect(c->sendMessage(), c.data(), [] {});
    });
    QObject::connect(view.finish, &QPushButton::clicked, owner,
        [c, owner]() { QCoro::connect(askThenFinalize(c, owner), owner, [] {}); });
    QObject::connect(ctrl, &OnboardChatController::finalized, owner, view.onFinalized);
    // Captured as a plain pointer, so the field must stay alive as long as the owner and the
    // controller are connected.
    QWidget* field = view.field;
    QObject::connect(ctrl, &OnboardChatController::inputUnfocusRequested, owner, [field] { field->clearFocus(); });
    QObject::connect(ctrl, &OnboardChatController::scrollToBottomRequested, owner, view.scrollToEnd);
    // The callbacks are copied into the observers, so the view struct itself need not outlive this
    // call.
    const auto rebuild = view.showMessages;
    const auto controls = view.showControls;
    // A changed message list redraws the messages first and then the controls. The observers below
    // refresh just the part that depends on their value.
    ctrl->messages.changes(lifetime, [rebuild, controls](const auto&) {
        rebuild();
        controls();
    });
    ctrl->isKickoffLoading.changes(lifetime, [rebuild](const auto&) { rebuild(); });
    ctrl->greeting.changes(lifetime, [rebuild](const auto&) { rebuild(); });
    ctrl->followUpQuestions.changes(lifetime, [rebuild](const auto&) { rebuild(); });
    ctrl->selectedQuestion.changes(lifetime, [pick = view.onPick](const auto&) { pick(); });
    // Streamed text has its own callback, so a change to it does not by itself rebuild the
    // messages.
    ctrl->streamingText.changes(lifetime, [streaming = view.showStreaming](const auto&) { streaming(); });
    ctrl->isStreaming.changes(lifetime, [controls](const auto&) { controls(); });
    ctrl->isFinalizing.changes(lifetime, [controls](const auto&) { controls(); });
}
