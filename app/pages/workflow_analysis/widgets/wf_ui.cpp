/*
 * Supplies the small building blocks the workflow analysis views are assembled from, coloured from
 * the design tokens. The card, strip card, tag and dot builders fill a DtCardLook and hand it to a
 * painted widget, and the legend, badge and framed column builders combine such pieces with labels
 * and layouts. Label text passes through one plain-text function, so a string is shown literally.
 * Widgets are created under the given parent, and clear() empties a layout before it is filled
 * again.
 */
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "models/workflow/workflow_node_type.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wf_ui {

QLabel* text(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    // QLabel guesses the format by default, so a name such as "<b>x</b>" would otherwise be drawn
    // as bold markup.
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
    // The font is set once here because sizeHint() measures with it and paintEvent() draws with
    // it; changing it in only one of them would clip the text.
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    setFont(f);
}

QSize Pill::sizeHint() const
{
    // Leaves 10 px on either side of the text: a text 40 px wide gives a pill of 60 × 22.
    return { fontMetrics().horizontalAdvance(m_text) + 20, 22 };
}

void Pill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The alpha goes on a copy, so the text below is still drawn in the full colour.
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

DtPaintedCard* stripCard(
    QWidget* parent, tokens::Colour fill, tokens::Colour border, tokens::Colour strip, double radius)
{
    DtCardLook look;
    look.fill = tokens::color(fill);
    look.border = tokens::color(border);
    look.radius = radius;
    // A transparent strip leaves the rule fields of the look at their defaults instead of
    // reserving a bar that can't be seen.
    if (tokens::color(strip).alpha() > 0) {
        look.leftRuleWidth = 3;
        look.leftRule = tokens::color(strip);
    }
    return new DtPaintedCard(look, parent);
}

DtPaintedLabel* tag(
    const QString& text, tokens::Colour ground, tokens::Colour colour, double radius, double px, QWidget* parent)
{
    DtCardLook look;
    look.fill = tokens::color(ground);
    look.radius = radius;
    // A tag is a word or two: a longer text is cut to what a short line shows.
    auto* l = new DtPaintedLabel(shown_text::forLabel(text, 1, 320), look, QMargins(6, 2, 6, 2), parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    // Pixel sizes are whole numbers in QFont, so a fraction is dropped: 11.5 becomes 11.
    f.setPixelSize(int(px));
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, tokens::color(colour));
    l->setPalette(pal);
    // Maximum lets a tight row squeeze the tag but never stretch it past its text.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

DtPaintedCard* dot(tokens::Colour colour, int size, QWidget* parent)
{
    // A radius of half the side turns the square into a circle: size 8 gets radius 4. The fixed
    // size below keeps a layout from distorting it.
    auto* d = new DtPaintedCard(DtCardLook { .fill = tokens::color(colour), .radius = size / 2.0 }, parent);
    d->setFixedSize(size, size);
    return d;
}

QWidget* legendDot(const QString& label, tokens::Colour colour, QWidget* parent, int size)
{
    auto* w = new QWidget(parent);
    auto* row = box::row(w, QMargins(0, 0, 0, 0), 5);
    row->addWidget(dot(colour, size, w), 0, Qt::AlignVCenter);
    row->addWidget(text(label, 12, 400, tokens::kTextBody, w));
    return w;
}

QWidget* nodeTypeIcon(const QString& nodeType, const QString& actionType, QWidget* parent)
{
    const auto look = WorkflowNodeType::statLook(nodeType, actionType);
    auto [square, l] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = tokens::color(look.ground), .radius = 8 }, parent, { 0, 0, 0, 0 });
    square->setObjectName(QStringLiteral("wfNodeTypeIcon"));
    square->setFixedSize(32, 32);
    l->addWidget(new MaterialIcon(look.icon, 16, tokens::color(look.iconColour), square), 0, Qt::AlignCenter);
    return square;
}

QWidget* nodeTypeBadge(const QString& nodeType, const QString& actionType, QWidget* parent)
{
    // Ground, icon, icon colour and label come from the same lookup as in nodeTypeIcon(), so the
    // square and the badge agree for a node type.
    const auto look = WorkflowNodeType::statLook(nodeType, actionType);
    auto [badge, l] = dtCardBox<QHBoxLayout>(
        DtCardLook { .fill = tokens::color(look.ground), .radius = 4 }, parent, { 6, 2, 6, 2 }, 4);
    badge->setObjectName(QStringLiteral("wfNodeTypeBadge"));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    l->addWidget(new MaterialIcon(look.icon, 10, tokens::color(look.iconColour), badge));
    QLabel* label = text(look.label, 11, 600, look.iconColour, badge);
    label->setObjectName(QStringLiteral("wfNodeTypeLabel"));
    l->addWidget(label);
    return badge;
}

QScrollArea* scrollArea(QWidget* parent, Qt::ScrollBarPolicy sideways)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(sideways);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // The viewport is a widget of its own and paints its own background, so the style sheet on the
    // area isn't enough. Content given to setWidget() needs the same switch afterwards.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

FramedColumn framedColumn(QWidget* owner, double radius, const QMargins& padding, int spacing)
{
    // The outer column has no margins, so the frame covers the owner completely; the padding
    // applies inside the frame. The owner must not have a layout yet.
    auto* outer = box::column(owner, QMargins(0, 0, 0, 0));
    DtPaintedCard* frame = card(owner, radius);
    outer->addWidget(frame);
    auto* column = box::column(frame, padding, spacing);
    return { frame, column };
}

void clear(QLayout* layout)
{
    // takeAt(0) removes the item and moves the rest up, so index 0 is right until the layout is
    // empty.
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Widgets are destroyed at once, not through the event loop, so don't call this from a
        // signal of a widget the layout holds.
        if (QWidget* w = item->widget())
            delete w;
        else if (QLayout* inner = item->layout())
            clear(inner);
        // A layout item doesn't own its widget, so both are deleted. For a nested layout the item
        // is the layout itself, which is why it is emptied first.
        delete item;
    }
}

} // namespace wf_ui
