/*
 * The row draws its band, icon and label itself from the look, the active flag and the hover
 * state, so the setters store a value and ask for a repaint. A trailing widget is a real child
 * instead: resizeEvent() places it, and paintEvent() reads its position to decide where the label
 * must end.
 */
#include "pages/shell/sidebar_item.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/svg_gen_image.h"

#include <QPainter>

SidebarItem::SidebarItem(QString icon, QString label, std::function<void()> onTap, bool destructive, QWidget* parent)
    : DtHoverButton(parent)
    , m_icon(std::move(icon))
    , m_destructive(destructive)
{
    setText(label);
    setObjectName(QStringLiteral("sidebarItem"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setLook(Look {});
    // Calling an empty std::function throws, so a row without an action connects nothing.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void SidebarItem::setLook(const Look& look)
{
    m_look = look;
    setFixedHeight(look.height);
    update();
}

void SidebarItem::prepareFonts(const Look& look)
{
    // The two weights paintEvent() chooses between: 600 for an active row, 400 otherwise.
    for (int weight : { 400, 600 })
        dt::prepareFont(dt::font(look.fontSize, weight));
}

void SidebarItem::setActive(bool active)
{
    // For a destructive row every request becomes false, so isActive() never turns true.
    active = active && !m_destructive;
    if (active == m_active)
        return;
    m_active = active;
    update();
}

void SidebarItem::setTrailing(QWidget* trailing)
{
    m_trailing = trailing;
    trailing->setParent(this);
    // The row's own size has not changed, so Qt sends no resize event; the handler ignores its
    // argument, which makes null fine here.
    resizeEvent(nullptr);
}

QColor SidebarItem::foreground() const
{
    if (m_destructive)
        return dt::c(tokens::kDestructiveRed);
    return dt::c(m_active ? tokens::kBrandBlue : tokens::kSidebarText);
}

QSize SidebarItem::sizeHint() const
{
    return { 200, m_look.height };
}

void SidebarItem::resizeEvent(QResizeEvent*)
{
    if (!m_trailing)
        return;
    const QSize s = m_trailing->size();
    // With the default look, a 16 px widget in a 240 px row lands at 240 - 8 - 12 + 4 - 16 = 208,
    // reaching 4 px into the padding.
    m_trailing->move(width() - m_look.rightInset - m_look.padding + 4 - s.width(), (height() - s.height()) / 2);
}

void SidebarItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF band = QRectF(rect()).adjusted(m_look.leftInset, 0, -m_look.rightInset, 0);
    // With the selected band switched off, an active row still shows the hover band.
    if (m_active && m_look.selectedBand)
        dt::paintBox(p, band, 8, dt::withAlpha(tokens::kBrandBlue, 0.10), Qt::transparent, 0);
    else if (isHovered())
        dt::paintBox(p, band, 8, dt::withAlpha(tokens::kSecondaryGrey, 0.06), Qt::transparent, 0);

    const QColor iconColor = m_destructive ? dt::c(tokens::kDestructiveRed)
                                           : dt::c(m_active ? tokens::kBrandBlue : tokens::kSecondaryGrey);
    const int s = m_look.iconSize;
    const QRect iconRect(int(band.left()) + m_look.padding, (height() - s) / 2, s, s);
    p.drawPixmap(iconRect, SvgGenImage(m_icon).render(iconRect.size(), iconColor, devicePixelRatioF()));

    const QFont f = dt::font(m_look.fontSize, m_active ? 600 : 400);
    p.setFont(f);
    p.setPen(foreground());
    // QRect::right() is one less than the true edge, hence the + 1: by default the icon spans 20
    // to 37 and the label starts at 47.
    const int left = iconRect.right() + 1 + 10;
    int right = int(band.right()) - m_look.padding;
    if (m_trailing)
        right = m_trailing->x() - 6;
    // In a very narrow row the space can turn negative; it is held at zero.
    const QRect textRect(left, 0, std::max(0, right - left), height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
        shown_text::elided(QFontMetrics(f), text(), Qt::ElideRight, textRect.width()));
}
