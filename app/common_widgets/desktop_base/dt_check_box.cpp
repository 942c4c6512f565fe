/*
 * Draws the whole check box by hand, while QCheckBox keeps the state and the toggling. The size
 * hints, the hit area and the painting are overridden together so that they agree on one geometry:
 * box, gap and text inside the contents margins. The look passed at construction picks the box
 * size, gap and corner radius.
 */
#include "common_widgets/desktop_base/dt_check_box.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QPainter>

DtCheckBox::DtCheckBox(const QString& text, QWidget* parent, Look look)
    : QCheckBox(text, parent)
    , m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    if (m_look == Look::Desktop)
        setFont(dt::font(13, 500));
}

QSize DtCheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    // Without text the gap is dropped too, so a desktop box alone is 18 + 2 = 20 px wide: one
    // spare pixel on either side of the box.
    const int textWidth = text().isEmpty() ? 0 : gap() + fm.horizontalAdvance(text());
    const QMargins m = contentsMargins();
    return { m.left() + boxSize() + textWidth + 2 + m.right(),
        m.top() + std::max(boxSize() + 4, fm.height() + 4) + m.bottom() };
}

QSize DtCheckBox::minimumSizeHint() const
{
    // A layout therefore does not squeeze the box below its full text; the text is cut when the
    // widget is given less width by other means.
    return sizeHint();
}

bool DtCheckBox::hitButton(const QPoint& pos) const
{
    // The base class asks the style for the clickable area, which need not match what is painted
    // here.
    return rect().contains(pos);
}

void DtCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    const int size = boxSize();
    const int radius = m_look == Look::Compact ? 4 : 3;
    const QRect box(area.left() + 1, area.top() + (area.height() - size) / 2, size, size);
    // A partly checked box counts as on: it gets the filled face, and the icon below tells the two
    // apart.
    const bool on = checkState() != Qt::Unchecked;
    if (on) {
        dt::paintBox(
            p, box, radius, isEnabled() ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kDisabledText), Qt::transparent);
        icons::paint(p, QRectF(box).adjusted(2, 2, -2, -2),
            checkState() == Qt::PartiallyChecked ? QStringLiteral("remove") : QStringLiteral("check"), Qt::white);
    } else {
        dt::paintBox(p, box, radius, Qt::white,
            underMouse() && isEnabled() ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kSlateBorder), 1.5);
    }
    if (hasFocus()) {
        p.setPen(QPen(dt::withAlpha(tokens::kBrandBlue, 0.35), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(box).adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    }
    if (text().isEmpty())
        return;
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : dt::c(tokens::kDisabledText));
    // QRect::right() is the last pixel inside, hence the + 1. In an area 100 px wide a desktop box
    // covers 1 to 18, and the text starts at 27 with 99 - 18 - 8 = 73 px, ending on the area's
    // last pixel, 99.
    const QRect textRect(box.right() + 1 + gap(), area.top(), area.right() - box.right() - gap(), area.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        shown_text::elided(fontMetrics(), text(), Qt::ElideRight, textRect.width()));
}
