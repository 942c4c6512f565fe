/*
 * Sizes and paints an outlined button with an optional icon before its label. `sizeHint` and
 * `paintEvent` use the same padding, icon and gap constants, so a change to the layout of one must
 * be matched in the other.
 */
#include "common_widgets/desktop/dt_secondary_button.h"

#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QPainter>

namespace {
constexpr int kPad = 16;
constexpr int kIcon = 16;
constexpr int kGap = 8;
} // namespace

DtSecondaryButton::DtSecondaryButton(QString icon, QString label, std::function<void()> onPressed, int height,
                                     QWidget* parent)
    : DtButtonBase(std::move(onPressed), parent), m_icon(std::move(icon))
{
    setText(label);
    setFont(dt::font(13, 600));
    setFixedHeight(height);
    // With a fixed policy, layouts take the width from `sizeHint` as it is.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize DtSecondaryButton::sizeHint() const
{
    const int iconRoom = m_icon.isEmpty() ? 0 : kIcon + kGap;
    // A 50 px label with an icon gives 32 + 24 + 50 = 106 px; with no icon it gives 82.
    return {2 * kPad + iconRoom + QFontMetrics(font()).horizontalAdvance(text()), height()};
}

void DtSecondaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor blue = isEnabled() ? dt::c(tokens::kBrandBlue) : dt::withAlpha(tokens::kTextOnSurface, 0.38);
    // The state overlay serves as the fill, while the outline takes the same colour as the icon
    // and label.
    dt::paintBox(p, rect(), tokens::kFieldRadius, stateOverlay(dt::c(tokens::kBrandBlue)), blue);
    int x = kPad;
    if (!m_icon.isEmpty()) {
        icons::paint(p, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), m_icon, blue);
        x += kIcon + kGap;
    }
    p.setFont(font());
    p.setPen(blue);
    // The extra pixel gives the label slack beyond its measured width.
    p.drawText(QRect(x, 0, width() - x - kPad + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
