#include "pages/linkedin/helper/linkedin_column_card.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QPainter>
#include <QVBoxLayout>

LinkedinColumnCard::LinkedinColumnCard(double radius, const QMargins& margins, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
{
    column = box::column(this, margins, spacing);
}

void LinkedinColumnCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()), m_radius, Qt::white, tokens::color(tokens::kBorderGrey));
}
