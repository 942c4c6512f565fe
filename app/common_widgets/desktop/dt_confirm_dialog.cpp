/*
 * Builds the confirmation card and runs it as an overlay route: open pushes the dialog, its
 * buttons close the route with a bool, and ask awaits that result and turns it into yes or no.
 * Enter clicks a button, so the keyboard and the mouse take the same path. The look is settled at
 * construction and decides the width, margins, fonts and kind of buttons; the message can be
 * changed later.
 */
#include "common_widgets/desktop/dt_confirm_dialog.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kConfirmCardWidth = 400;
constexpr int kConfirmAlertWidth = 380;
// The room kept at each side when the window is narrower than the card (a phone).
constexpr int kConfirmInset = 16;
constexpr int kConfirmNarrowest = 240;

class DtConfirmFilledButton : public DtButtonBase {
public:
    DtConfirmFilledButton(const QString& label, QRgb fill, std::function<void()> action, QWidget* parent)
        : DtButtonBase(std::move(action), parent)
        , m_fill(fill)
    {
        setText(label);
        setFont(dt::font(13, 600));
        // Measured once from the text and font set just above, so those must come first, and a
        // later change of either does not resize the button.
        setFixedSize(16 + QFontMetrics(font()).horizontalAdvance(text()) + 16, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        dt::paintBox(p, rect(), 6, dt::c(m_fill), Qt::transparent);
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), 6, overlay, Qt::transparent);
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QRgb m_fill;
};

} // namespace

DtConfirmDialog::DtConfirmDialog(Options options, QWidget* parent)
    : QWidget(parent)
    , m_look(options.look)
    , m_width(options.look == Look::Card ? kConfirmCardWidth : kConfirmAlertWidth)
{
    setObjectName(QStringLiteral("dtConfirmDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMaximumWidth(m_width);
    const bool card = m_look == Look::Card;
    auto* column = box::column(this, card ? QMargins(24, 22, 20, 16) : QMargins(24, 22, 16, 10), 0);
    m_title = dt::label(options.title, card ? 18 : 20, card ? 700 : 500, tokens::kTextOnSurface, this);
    column->addWidget(m_title);
    column->addSpacing(card ? 12 : 16);
    m_message = dt::label(options.message, card ? 14 : 15, 400, tokens::kCellText, this);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    column->addSpacing(card ? 20 : 18);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(card ? 8 : 4);
    actions->addStretch(1);
    // The button actions hold a guarded pointer, so one that runs after the dialog is gone does
    // nothing.
    QPointer<DtConfirmDialog> self(this);
    auto closeWith = [self](bool confirmed) {
        return [self, confirmed] {
            if (self)
                DtOverlayRoute::closeOf(self, QVariant(confirmed));
        };
    };
    if (card) {
        m_cancel = new CustomTextButton(QStringLiteral("Cancel"), closeWith(false), this);
        m_confirm = new DtConfirmFilledButton(options.confirmLabel, options.confirmColor, closeWith(true), this);
    } else {
        CustomTextButton::Style cancelStyle;
        cancelStyle.fontSize = 14;
        cancelStyle.fontWeight = 500;
        m_cancel = new CustomTextButton(QStringLiteral("Cancel"), closeWith(false), cancelStyle, this);
        // Starts as a copy of the cancel style, so the two buttons differ only in colour.
        CustomTextButton::Style confirmStyle = cancelStyle;
        confirmStyle.color = dt::c(options.confirmColor);
        m_confirm = new CustomTextButton(options.confirmLabel, closeWith(true), confirmStyle, this);
    }
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    column->addLayout(actions);
}

DtOverlayRoute* DtConfirmDialog::open(DtConfirmDialog* dialog)
{
    OverlayOptions o;
    o.barrierOpacity = tokens::kAlertBarrierOpacity;
    o.dismissOnBarrier = true;
    o.dismissOnEscape = true;
    return DtOverlayRoute::push(dialog, o);
}

void DtConfirmDialog::addBelowMessage(QWidget* widget)
{
    // The cast relies on the column the constructor installed; a subclass must not replace the
    // layout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The title is item 0, its spacing 1 and the message 2, so the new spacing goes in at 3 and
    // the widget at 4, above the gap before the buttons. A second call inserts at the same place,
    // so its widget lands above the first one.
    const int at = column->indexOf(m_message) + 1;
    column->insertSpacing(at, 12);
    column->insertWidget(at + 1, widget);
}

QCoro::Task<bool> DtConfirmDialog::ask(Options options)
{
    DtOverlayRoute* route = open(new DtConfirmDialog(std::move(options)));
    // With no host to show the question on, the answer is no.
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    // An empty result means the dialog was dismissed, which counts as no, just like "Cancel".
    co_return result.has_value() && result->toBool();
}

void DtConfirmDialog::askBeforeReplacingFiles()
{
    // The path is taken by value because the coroutine suspends while the dialog is open, when a
    // reference could dangle.
    file_dialog::setOverwriteQuestion([](QString path) -> QCoro::Task<bool> {
        Options o;
        o.title = QStringLiteral("Replace file?");
        // Both values go into a single arg call, so a file name that contains "%2" is not itself
        // filled in.
        o.message = QStringLiteral("\u201c%1\u201d already exists in %2. Do you want to replace it?")
                        .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        o.confirmLabel = QStringLiteral("Replace");
        co_return co_await ask(std::move(o));
    });
}

void DtConfirmDialog::setMessage(const QString& text)
{
    m_message->setText(text);
    // The new text may wrap to another number of lines, so the size is taken afresh from sizeHint.
    adjustSize();
}

QString DtConfirmDialog::title() const
{
    return m_title->text();
}

QString DtConfirmDialog::message() const
{
    return m_message->text();
}

QSize DtConfirmDialog::sizeHint() const
{
    // Its own width, or the window's less a margin at each side where that is less.
    const QWidget* area = parentWidget();
    // For the 400 px card, a 360 px parent gives 360 - 32 = 328, and a 250 px one gives 218,
    // raised to 240. The inner min keeps the lower bound from passing the upper one, which
    // std::clamp requires.
    const int width = area && area->width() > 0
        ? std::clamp(area->width() - 2 * kConfirmInset, std::min(kConfirmNarrowest, m_width), m_width)
        : m_width;
    // The wrapped message makes the height depend on the width, so it is asked for the width just
    // chosen; the layout's plain hint serves when there is no such height.
    const int h = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : 0;
    return { width, h > 0 ? h : layout()->sizeHint().height() };
}

bool DtConfirmDialog::pressOnEnter(QKeyEvent* event, QWidget* cancel, QWidget* confirm)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that one is let through; with Ctrl, Shift or
    // Alt the key is left alone.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    // A "Cancel" the user tabbed to is the button Enter presses.
    auto* pressed = qobject_cast<QAbstractButton*>(cancel && cancel->hasFocus() ? cancel : confirm);
    // The cast gives null for a widget that is no button. A disabled button is not clicked either,
    // and false lets the caller pass the key on.
    if (!pressed || !pressed->isEnabled())
        return false;
    event->accept();
    // The action may close the dialog, so nothing of it is touched after the click.
    pressed->click();
    return true;
}

void DtConfirmDialog::keyPressEvent(QKeyEvent* event)
{
    if (!pressOnEnter(event, m_cancel, m_confirm))
        QWidget::keyPressEvent(event);
}

void DtConfirmDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_look == Look::Card) {
        dt::paintBox(p, rect(), 12, Qt::white, Qt::transparent);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, rect(), 4, Qt::white, Qt::transparent, 0);
    }
}
