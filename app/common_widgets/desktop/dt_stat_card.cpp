/*
 * Stacks the card's labels in a column and paints the card behind them as two rounded rectangles,
 * the accent colour showing where the white one doesn't cover it.
 */
#include "common_widgets/desktop/dt_stat_card.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double kRadius = 12;
}

DtStatCard::DtStatCard(
    const QString& label, const QString& value, const QString& subtitle, const QColor& accent, QWidget* parent)
    : QWidget(parent)
    , m_accent(accent)
{
    setObjectName(QStringLiteral("dtStatCard"));
    // Each margin is the padding plus the frame's thickness on that side: 5 px at the top, 1 px
    // elsewhere.
    auto* column = box::column(this, { 16 + 1, 14 + 5, 16 + 1, 14 + 1 }, 0);
    column->addWidget(dt::label(label, 12, 400, tokens::kSecondaryGrey, this));
    column->addSpacing(6);
    m_value = dt::label(value, 26, 700, tokens::kTextOnSurface, this);
    column->addWidget(m_value);
    if (!subtitle.isEmpty()) {
        column->addSpacing(2);
        m_subtitle = dt::label(subtitle, 12, 400, tokens::kCellText, this);
        column->addWidget(m_subtitle);
    }
    // Spare height gathers below the labels, which stay at the top.
    column->addStretch(1);
}

void DtStatCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.setBrush(Qt::white);
    // On a 200 x 100 card the white part spans 1 to 199 across and 5 to 99 down. Its radius is 1
    // px smaller to follow the frame's curve.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 5, -1, -1), kRadius - 1, kRadius - 1);
}
