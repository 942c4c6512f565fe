#include "common_widgets/desktop/filter_box.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_field_style.h"
#include "common_widgets/icons/material_icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

FilterBox::FilterBox(QString trailingIcon, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(trailingIcon))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("filterBox"));
    setFixedHeight(filter_style::kFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FilterBox::setText(const QString& text)
{
    m_text = text;
    update();
}

void FilterBox::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    update();
}

void FilterBox::setActive(bool active)
{
    m_active = active;
    update();
}

void FilterBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const InputDecoration deco = filterInputDecoration();
    const FieldBorder border = (m_active || hasFocus()) ? *deco.focusedBorder : *deco.enabledBorder;
    dt::paintBox(p, rect(), deco.borderRadius, deco.fillColor, border.color, border.width);
    const int iconSize = 18;
    const QRect textRect = rect().adjusted(12, 0, -(12 + iconSize + 6), 0);
    const QFont f = dt::font(13);
    p.setFont(f);
    p.setPen(dt::c(showsPlaceholder() ? tokens::kSecondaryGrey : tokens::kTextOnSurface));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        shown_text::elided(QFontMetrics(f), shownText(), Qt::ElideRight, textRect.width()));
    icons::paint(p, QRectF(width() - 12 - iconSize, (height() - iconSize) / 2.0, iconSize, iconSize), m_icon,
        dt::c(tokens::kSecondaryGrey));
}

void FilterBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void FilterBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
