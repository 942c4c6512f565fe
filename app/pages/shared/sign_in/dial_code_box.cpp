/*
 * Draws a rounded white box that shows a plus sign and a calling code, and runs the callback given
 * at construction when a mouse press on it is released inside its bounds.
 */
#include "pages/shared/sign_in/dial_code_box.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

DialCodeBox::DialCodeBox(int cornerRadius, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_radius(cornerRadius)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("dialCodeBox"));
    setFixedHeight(tokens::kAuthFieldHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = box::row(this, QMargins(12, 0, 8, 0), 4);
    m_code = new QLabel(this);
    m_code->setTextFormat(Qt::PlainText);
    m_code->setObjectName(QStringLiteral("dialCodeText"));
    TextStyle { 13, 500, tokens::color(tokens::kTextOnSurface), {} }.applyTo(m_code);
    row->addWidget(m_code);
    row->addWidget(
        new MaterialIcon(QStringLiteral("arrow_drop_down"), 18, tokens::color(tokens::kSecondaryGrey), this));
}

void DialCodeBox::setDialCode(const QString& digits)
{
    m_code->setText(u'+' + digits);
}

QString DialCodeBox::shownText() const
{
    return m_code->text();
}

void DialCodeBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A 1 px pen is centred on its path, so the half-pixel inset puts the stroke on the outermost
    // pixel row, from 0 to 1, instead of half outside the widget, where it would be clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawPath(path);
}

void DialCodeBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()) && m_onTap) {
        // The copy keeps the callable alive until it returns, even if the tap destroys this box
        // and `m_onTap` with it.
        auto tap = m_onTap;
        tap();
    }
}
