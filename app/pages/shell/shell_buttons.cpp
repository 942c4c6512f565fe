/*
 * Both buttons pass their click action to DtButtonBase and add a fixed height, a font and their
 * own painting. Each paints in layers, the box first, then a state overlay, then the content, so
 * the overlay never tints the label or icon. The size hints use the same padding and icon
 * constants as the painting, so a change to one has to reach the other.
 */
#include "pages/shell/shell_buttons.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QPainter>

namespace {
constexpr int kShellButtonsRadius = 8;
constexpr int kShellButtonsIconSize = 16;
constexpr int kShellButtonsSidePadding = 18;
} // namespace

ShellOutlineButton::ShellOutlineButton(QString label, std::function<void()> onPressed, int height, QWidget* parent)
    : DtButtonBase(std::move(onPressed), parent)
{
    setText(label);
    setAccessibleName(label);
    setFont(dt::font(14, 500));
    setFixedHeight(height);
}

QSize ShellOutlineButton::sizeHint() const
{
    // A label 60 px wide asks for 60 + 2 * 18 = 96 px; the height is the one fixed in the
    // constructor.
    return { QFontMetrics(font()).horizontalAdvance(text()) + 2 * kShellButtonsSidePadding, height() };
}

void ShellOutlineButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), kShellButtonsRadius, Qt::white, dt::c(tokens::kBorderGrey));
    const QColor overlay = stateOverlay(dt::c(tokens::kSecondaryGrey));
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), kShellButtonsRadius, overlay, Qt::transparent, 0);
    p.setFont(font());
    p.setPen(dt::c(tokens::kSecondaryGrey));
    p.drawText(rect(), Qt::AlignCenter, text());
}

ShellFilledButton::ShellFilledButton(
    QString label, QString icon, Colors colors, std::function<void()> onPressed, int height, QWidget* parent)
    : DtButtonBase(std::move(onPressed), parent)
    , m_icon(std::move(icon))
    , m_colors(std::move(colors))
{
    setText(label);
    setAccessibleName(label);
    setFont(dt::font(14, 600));
    setFixedHeight(height);
}

QSize ShellFilledButton::sizeHint() const
{
    // An icon adds its 16 px and a gap of 8, so a 60 px label then asks for 60 + 24 + 36 = 120 px.
    const int icon = m_icon.isEmpty() ? 0 : kShellButtonsIconSize + 8;
    return { QFontMetrics(font()).horizontalAdvance(text()) + icon + 2 * kShellButtonsSidePadding, height() };
}

QColor ShellFilledButton::currentFill() const
{
    // A gradient has no single colour, so brand blue is reported for it; a hover colour counts
    // only together with a fill.
    if (!m_colors.fill)
        return dt::c(tokens::kBrandBlue);
    return isHovered() && m_colors.hover ? *m_colors.hover : *m_colors.fill;
}

void ShellFilledButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_colors.fill)
        dt::paintBox(p, rect(), kShellButtonsRadius, currentFill(), Qt::transparent, 0);
    else
        dt::paintPrimaryGradient(p, rect(), kShellButtonsRadius);
    // A hover colour replaces the overlay, which would otherwise tint the hover fill as well.
    if (!m_colors.hover) {
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), kShellButtonsRadius, overlay, Qt::transparent, 0);
    }
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    const int total = textWidth + (m_icon.isEmpty() ? 0 : kShellButtonsIconSize + 8);
    // Icon, gap and label are centred as one group: in a 200 px button a 60 px label with an icon
    // totals 84, so the icon starts at 58 and the label at 82.
    int x = (width() - total) / 2;
    if (!m_icon.isEmpty()) {
        icons::paint(p,
            QRectF(x, (height() - kShellButtonsIconSize) / 2.0, kShellButtonsIconSize, kShellButtonsIconSize), m_icon,
            Qt::white);
        x += kShellButtonsIconSize + 8;
    }
    p.setFont(font());
    p.setPen(Qt::white);
    p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}
