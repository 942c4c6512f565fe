/*
 * Paints a filled circle of a fixed diameter and centres a tinted SVG on it, rendered at each
 * paint for the screen's pixel ratio.
 */
#include "common_widgets/empty_state/icon_with_rounded.h"

#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QPainter>

IconWithRounded::IconWithRounded(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_size(m_o.size.value_or(qRound(ScreenUtil::w(110))))
{
    setObjectName(QStringLiteral("iconWithRounded"));
    setFixedSize(m_size, m_size);
}

void IconWithRounded::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_o.backgroundColor);
    p.drawEllipse(rect());
    // With a diameter of 120 the icon is 48 px wide and starts at (120 - 48) / 2 = 36. Without a
    // path the plain circle remains.
    const int side = qRound(m_size * 0.4);
    if (m_o.svgPath.isEmpty() || side <= 0)
        return;
    const QPixmap icon = SvgGenImage(m_o.svgPath).render(QSize(side, side), m_o.iconColor, devicePixelRatioF());
    p.drawPixmap((m_size - side) / 2, (m_size - side) / 2, icon);
}
