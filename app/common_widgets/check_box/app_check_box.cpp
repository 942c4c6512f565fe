/*
 * Replaces the style's drawing of a check box with its own square, tick, focus ring and elided
 * text, while `QCheckBox` keeps the state and the click handling. The size hint and the painting
 * share the box size and the text gap, so a change to the geometry of one must be matched in the
 * other.
 */
#include "common_widgets/check_box/app_check_box.h"

#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kCheckTextGap = 12;

} // namespace

AppCheckBox::AppCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize AppCheckBox::sizeHint() const
{
    const int textWidth = text().isEmpty() ? 0 : kCheckTextGap + fontMetrics().horizontalAdvance(text());
    const QMargins m = contentsMargins();
    // The extra 2 makes the text fit exactly. With no margins and a text 50 wide the hint is 20 +
    // 62 + 2 = 84; painting starts the text at 21 + 12 = 33 and leaves 83 − 21 − 12 = 50 for it.
    return { m.left() + kBox + textWidth + 2 + m.right(),
        m.top() + std::max(kBox + 4, fontMetrics().height() + 4) + m.bottom() };
}

QSize AppCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool AppCheckBox::hitButton(const QPoint& pos) const
{
    // The base class takes clicks only where the style would place its indicator and label, which
    // need not match what is painted here.
    return rect().contains(pos);
}

void AppCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    const QRectF box(area.left() + 1, area.top() + (area.height() - kBox) / 2.0, kBox, kBox);
    QPainterPath square;
    // Inset by half the 1.5 pen width, so the stroke stays within the box.
    square.addRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    const bool on = isChecked();
    QColor rim = on ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kSecondaryGrey);
    if (!isEnabled())
        rim.setAlphaF(0.4f);
    p.setPen(QPen(rim, 1.5));
    // A checked box is filled with the rim colour, so the disabled fade covers both; an unchecked
    // one keeps its opaque white.
    p.setBrush(on ? rim : QColor(Qt::white));
    p.drawPath(square);
    if (on)
        icons::paint(p, box.adjusted(2, 2, -2, -2), QStringLiteral("check"), Qt::white);
    if (hasFocus()) {
        QColor ring = tokens::color(tokens::kBrandBlue);
        ring.setAlphaF(0.3f);
        p.setPen(QPen(ring, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 6, 6);
    }
    if (text().isEmpty())
        return;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    const QRect textRect(
        int(box.right()) + kCheckTextGap, area.top(), area.right() - int(box.right()) - kCheckTextGap, area.height());
    // If a layout gives less width than the hint, the text ends in an ellipsis instead of being
    // cut off.
    p.drawText(
        textRect, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}
