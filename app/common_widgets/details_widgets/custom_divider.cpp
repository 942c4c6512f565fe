/*
 * Paints a bar across the widget's full width, with the same gap above and below, in a widget
 * whose height is fixed from the thickness at construction.
 */
#include "common_widgets/details_widgets/custom_divider.h"

#include <QPainter>

#include <cmath>

namespace details_widgets {

namespace {
constexpr int kCustomDividerGap = 6;
}

CustomDivider::CustomDivider(QColor color, double thickness, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
    , m_thickness(thickness)
{
    setObjectName(QStringLiteral("detailsDivider"));
    // The height is in whole pixels while the bar keeps its fraction: a thickness of 1.5 gives 2 +
    // 12 = 14 px, with 1.5 px painted.
    setFixedHeight(int(std::lround(thickness)) + 2 * kCustomDividerGap);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CustomDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRectF(0, kCustomDividerGap, width(), m_thickness), m_color);
}

} // namespace details_widgets
