/*
 * Lays out and draws a column's label and sort mark as one block, in a static function that needs
 * only a painter, a rectangle and a Spec. The widget paints itself through that function and
 * reports a click through its callback. It does not change its own Spec on a click, so the sort
 * state shown is the one given at construction.
 */
#include "common_widgets/desktop/dt_col_header.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kColHeaderIconSize = 12;
constexpr int kColHeaderIconGap = 3;
} // namespace

DtColHeader::DtColHeader(Spec spec, int width, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_onTap(std::move(onTap))
{
    setFixedWidth(width);
    setMinimumHeight(20);
    if (isInteractive())
        setCursor(Qt::PointingHandCursor);
}

QString DtColHeader::iconName(const Spec& spec)
{
    if (!spec.sortable)
        return {};
    if (!spec.active)
        return QStringLiteral("unfold_more");
    return spec.ascending ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward");
}

void DtColHeader::paint(QPainter& p, const QRectF& rect, const Spec& spec)
{
    // A column marked active but not sortable stays grey, as it has no mark either.
    const bool highlighted = spec.sortable && spec.active;
    const QColor labelColor = dt::c(highlighted ? tokens::kBrandBlue : tokens::kSecondaryGrey);
    const QColor iconColor = dt::c(highlighted ? tokens::kBrandBlue : tokens::kBorderGrey);
    const QString icon = iconName(spec);

    static const QFont f = dt::font(11, 600, 0.4);
    const QFontMetricsF fm(f);
    const double iconRoom = icon.isEmpty() ? 0 : kColHeaderIconGap + kColHeaderIconSize;
    // The mark keeps its room and the label gives way: in 60 px the label gets 60 - 15 = 45. Under
    // 15 px it gets 0, not a negative width.
    const double textRoom = std::max(0.0, rect.width() - iconRoom);
    const QString text = shown_text::elided(fm, spec.label, Qt::ElideRight, textRoom);
    const double textWidth = std::min(textRoom, fm.horizontalAdvance(text));
    const double rowWidth = textWidth + iconRoom;

    // Label and mark are aligned together: a 55 px block in 100 px starts at 22.5 when centred and
    // at 45 at the right.
    double x = rect.left();
    if (spec.align & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - rowWidth) / 2;
    else if (spec.align & Qt::AlignRight)
        x = rect.right() - rowWidth;

    p.save();
    p.setFont(f);
    p.setPen(labelColor);
    p.drawText(QRectF(x, rect.top(), textWidth + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    if (!icon.isEmpty()) {
        const QRectF iconRect(x + textWidth + kColHeaderIconGap, rect.center().y() - kColHeaderIconSize / 2.0,
            kColHeaderIconSize, kColHeaderIconSize);
        icons::paint(p, iconRect, icon, iconColor);
    }
    p.restore();
}

void DtColHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect(), m_spec);
}

void DtColHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, so dragging
    // off cancels the click. isInteractive also ensures that m_onTap is not empty.
    if (event->button() == Qt::LeftButton && isInteractive() && rect().contains(event->position().toPoint()))
        m_onTap();
}
