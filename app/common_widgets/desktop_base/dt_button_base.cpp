/*
 * Ties a button's enabled state and cursor to whether it holds an action, and gives subclasses a
 * tint for the current state. The labelled button adds the measuring and drawing of an icon or
 * spinner beside a label. Its sizeHint, contentLeft and paintContent share the same paddings, so a
 * change to one has to be matched in the others.
 */
#include "common_widgets/desktop_base/dt_button_base.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/progress/circular_progress.h"
#include "utils/shown_text.h"

#include <QPainter>

#include <algorithm>

DtButtonBase::DtButtonBase(std::function<void()> action, QWidget* parent)
    : DtHoverButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // The lambda reads m_action at the time of the click, so setAction can swap the action without
    // connecting again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A copy: the action may replace this button's action (a header
        // that turns its buttons off while saving) while it runs.
        if (const auto action = m_action)
            action();
    });
    setAction(std::move(action));
}

void DtButtonBase::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    // This overrides an earlier setEnabled by a caller: setting an action enables the button
    // again, and setting an empty one disables it.
    setEnabled(bool(m_action));
    setCursor(m_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QColor DtButtonBase::stateOverlay(const QColor& base) const
{
    // The alpha of the base colour is replaced, not scaled. A press is tested before hover because
    // a pressed button is usually hovered too; keyboard focus gets the same tint as hover.
    QColor c = base;
    if (!isEnabled())
        c.setAlpha(0);
    else if (isDown())
        c.setAlphaF(0.12f);
    else if (isHovered() || hasFocus())
        c.setAlphaF(0.08f);
    else
        c.setAlpha(0);
    return c;
}

namespace {
constexpr int kPad = 16;
constexpr int kIcon = 16;
constexpr int kButtonBaseGap = 8;
} // namespace

DtLabelledButton::DtLabelledButton(
    QString icon, QString label, std::function<void()> onPressed, int height, QWidget* parent)
    : DtButtonBase(std::move(onPressed), parent)
    , m_icon(std::move(icon))
{
    setText(label);
    setFont(dt::font(13, 600));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DtLabelledButton::sizeHint() const
{
    // With an icon and a label 50 px wide the hint is 32 + 24 + 50 = 106 px; without the icon it
    // is 82.
    const int iconRoom = m_icon.isEmpty() ? 0 : kIcon + kButtonBaseGap;
    return { 2 * kPad + iconRoom + QFontMetrics(font()).horizontalAdvance(text()), height() };
}

void DtLabelledButton::setBusy(bool busy, const QColor& color)
{
    // A second call with the same state changes nothing, so a new colour given while already busy
    // is not taken up.
    if (busy == isBusy())
        return;
    if (!busy) {
        // Deleting the spinner also removes it from this button's children; the null pointer is
        // what isBusy reads.
        delete m_spinner;
        m_spinner = nullptr;
    } else {
        m_spinner = new CircularProgress(kIcon, color, this);
        m_spinner->setObjectName(QStringLiteral("buttonSpinner"));
        m_spinner->setStrokeWidth(2);
        m_spinner->setGeometry(contentLeft(), (height() - kIcon) / 2, kIcon, kIcon);
        m_spinner->show();
    }
    update();
}

// At a width of 206 with a hint of 106 the content starts at 16 + 50 = 66. When the button is
// narrower than its hint the max keeps the start at 16.
int DtLabelledButton::contentLeft() const
{
    // A button stretched wider than its content (a full-width action)
    // centres it; one at its own width starts at the padding.
    return kPad + std::max(0, (width() - sizeHint().width()) / 2);
}

void DtLabelledButton::paintContent(QPainter& p, const QColor& color)
{
    int x = contentLeft();
    if (m_spinner) {
        // The spinner is a child widget that paints itself, so just its room is skipped here. It
        // equals the icon's, so the label of a button with an icon stays in place.
        x += kIcon + kButtonBaseGap;
    } else if (!m_icon.isEmpty()) {
        icons::paint(p, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), m_icon, color);
        x += kIcon + kButtonBaseGap;
    }
    p.setFont(font());
    p.setPen(color);
    // Narrower than its label (a share of a phone-width row), the label ends in "…".
    const QRect room(x, 0, width() - x - kPad + 1, height());
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
        shown_text::elided(p.fontMetrics(), text(), Qt::ElideRight, room.width()));
}
