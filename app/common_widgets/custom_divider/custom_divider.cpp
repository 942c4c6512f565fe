#include "common_widgets/custom_divider/custom_divider.h"

#include "utils/design_tokens.h"

#include <QPainter>

#include <cmath>

CustomDivider::CustomDivider(double height, QWidget* parent)
    : QWidget(parent)
    , m_height(height)
{
    setObjectName(QStringLiteral("customDivider"));
    // The widget keeps one pixel so the line can be painted; the layout space
    // it takes is its box height rounded, never less than that pixel.
    setFixedHeight(std::max(1, int(std::lround(height))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CustomDivider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int y = (height() - 1) / 2;
    p.fillRect(QRect(0, y, width(), 1), tokens::color(tokens::kBorderGrey));
}
