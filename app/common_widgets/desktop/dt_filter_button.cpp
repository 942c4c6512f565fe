/*
 * Paints a label and an icon after it in one colour, over a box. The size hint and the painting
 * add up the same constants, so they must change together.
 */
#include "common_widgets/desktop/dt_filter_button.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QPainter>

namespace {
constexpr int kFilterButtonPad = 14;
constexpr int kFilterButtonGap = 6;
constexpr int kFilterButtonIcon = 14;
} // namespace

DtFilterButton::DtFilterButton(std::function<void()> onTap, QString label, int height, QWidget* parent)
    : DtButtonBase(std::move(onTap), parent)
{
    setText(label);
    setFont(dt::font(13, 600));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DtFilterButton::setIcon(const QString& icon)
{
    m_icon = icon;
    // The icon's room is constant, so a new icon needs no new layout.
    update();
}

QSize DtFilterButton::sizeHint() const
{
    // A 40 px label gives 28 + 40 + 6 + 14 = 88.
    return { 2 * kFilterButtonPad + QFontMetrics(font()).horizontalAdvance(text()) + kFilterButtonGap
            + kFilterButtonIcon,
        height() };
}

void DtFilterButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, rect(), tokens::kFieldRadius, Qt::white, dt::c(tokens::kBorderGrey));
    // Laid over the box but under the label and icon, so it does not tint them.
    const QColor overlay = stateOverlay(dt::c(tokens::kBrandBlue));
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
    // Despite its name, this is the dimmed text colour when the button is disabled.
    const QColor blue = isEnabled() ? dt::c(tokens::kBrandBlue) : dt::withAlpha(tokens::kTextOnSurface, 0.38);
    const int textW = QFontMetrics(font()).horizontalAdvance(text());
    p.setFont(font());
    p.setPen(blue);
    p.drawText(QRect(kFilterButtonPad, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    icons::paint(p,
        QRectF(kFilterButtonPad + textW + kFilterButtonGap, (height() - kFilterButtonIcon) / 2.0, kFilterButtonIcon,
            kFilterButtonIcon),
        m_icon, blue);
}
