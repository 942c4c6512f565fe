/*
 * Draws a QCheckBox by hand while its state, text and toggling stay with the base class. The size
 * hint and the painting share kBoxSize and kGap, so the room asked for fits what is drawn.
 */
#include "common_widgets/desktop/dt_check_box.h"

#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QPainter>

namespace {

constexpr int kGap = 8;

} // namespace

DtCheckBox::DtCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(dt::font(13, 500));
}

QSize DtCheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    const int textWidth = text().isEmpty() ? 0 : kGap + fm.horizontalAdvance(text());
    // The 2 covers the box's 1 px offset from the left and a pixel to spare: without text the
    // width is 18 + 2 = 20.
    return { kBoxSize + textWidth + 2, std::max(kBoxSize + 4, fm.height() + 4) };
}

QSize DtCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

bool DtCheckBox::hitButton(const QPoint& pos) const
{
    // The base class would test the area its style gives to a check box, which need not match this
    // drawing.
    return rect().contains(pos);
}

void DtCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box(1, (height() - kBoxSize) / 2, kBoxSize, kBoxSize);
    // A partially checked box counts as on: it is filled too, with a dash for the tick.
    const bool on = checkState() != Qt::Unchecked;
    if (on) {
        dt::paintBox(
            p, box, 3, isEnabled() ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kDisabledText), Qt::transparent);
        icons::paint(p, QRectF(box).adjusted(1, 1, -1, -1),
            checkState() == Qt::PartiallyChecked ? QStringLiteral("remove") : QStringLiteral("check"), Qt::white);
    } else {
        dt::paintBox(p, box, 3, Qt::white,
            underMouse() && isEnabled() ? dt::c(tokens::kBrandBlue) : dt::c(tokens::kSlateBorder), 1.5);
    }
    if (hasFocus()) {
        p.setPen(QPen(dt::withAlpha(tokens::kBrandBlue, 0.35), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(box).adjusted(-1, -1, 1, 1), 4, 4);
    }
    if (text().isEmpty())
        return;
    p.setFont(font());
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : dt::c(tokens::kDisabledText));
    // QRect::right() is the last pixel inside, hence the + 1: the box covers 1 to 18 and the text
    // starts at 27.
    p.drawText(QRect(box.right() + 1 + kGap, 0, width() - box.right() - 1 - kGap, height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
