#include "pages/shell/initial_disc.h"

#include "common_widgets/desktop/dt_style.h"
#include "utils/design_tokens.h"

#include <QPainter>

InitialDisc::InitialDisc(QString initial, int diameter, double fontSize, int weight, QWidget* parent)
    : QWidget(parent)
    , m_initial(std::move(initial))
    , m_font(dt::font(fontSize, weight))
{
    setFixedSize(diameter, diameter);
}

void InitialDisc::setInitial(const QString& initial)
{
    m_initial = initial;
    update();
}

void InitialDisc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dt::c(tokens::kBrandBlue));
    p.drawEllipse(rect());
    p.setFont(m_font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_initial);
}
