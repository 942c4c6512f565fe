#include "pages/workflow_analysis/widgets/wf_ui.h"

#include "common_widgets/desktop/dt_painted_card.h"
#include "common_widgets/desktop/dt_style.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf_ui {

QLabel* text(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

Pill::Pill(QString text, QColor colour, double fillAlpha, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_colour(std::move(colour))
    , m_alpha(fillAlpha)
{
    setObjectName(QStringLiteral("wfPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

QSize Pill::sizeHint() const
{
    return { fontMetrics().horizontalAdvance(m_text) + 20, 22 };
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_colour;
    fill.setAlphaF(m_alpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setPen(m_colour);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

DtPaintedCard* card(QWidget* parent, double radius)
{
    DtCardLook look;
    look.border = tokens::color(tokens::kBorderGrey);
    look.radius = radius;
    return new DtPaintedCard(look, parent);
}

QScrollArea* scrollArea(QWidget* parent, Qt::ScrollBarPolicy sideways)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(sideways);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    area->viewport()->setAutoFillBackground(false);
    return area;
}

FramedColumn framedColumn(QWidget* owner, double radius, const QMargins& padding, int spacing)
{
    auto* outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    DtPaintedCard* frame = card(owner, radius);
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(padding);
    column->setSpacing(spacing);
    return { frame, column };
}

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        else if (QLayout* inner = item->layout())
            clear(inner);
        delete item;
    }
}

} // namespace wf_ui
