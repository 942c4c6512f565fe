/*
 * Paints a flat label over the tint that stateOverlay picks for hover, press or focus. The action,
 * the enabled state and the click all stay with DtButtonBase; the style passed in supplies the
 * font, the colour, the padding and a fixed height.
 */
#include "common_widgets/desktop_base/custom_text_button.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

CustomTextButton::CustomTextButton(QString label, std::function<void()> onPressed, QWidget* parent)
    : CustomTextButton(std::move(label), std::move(onPressed), Style {}, parent)
{
}

CustomTextButton::CustomTextButton(QString label, std::function<void()> onPressed, Style style, QWidget* parent)
    : DtButtonBase(std::move(onPressed), parent)
    , m_style(style)
{
    setText(label);
    setFont(dt::font(m_style.fontSize, m_style.fontWeight));
    setFixedHeight(m_style.height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CustomTextButton::textColor() const
{
    // The toolkit's disabled text: the surface text at 38 %.
    return isEnabled() ? m_style.color : dt::withAlpha(tokens::kTextOnSurface, 0.38);
}

QSize CustomTextButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // A label 40 px wide in the default style asks for 12 + 40 + 12 = 64 px by 35. The Fixed size
    // policy has a layout keep to that.
    return { fm.horizontalAdvance(text()) + m_style.padding.left() + m_style.padding.right(), m_style.height };
}

void CustomTextButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor overlay = stateOverlay(m_style.color);
    if (overlay.alpha() > 0)
        dt::paintBox(p, rect(), 4, overlay, Qt::transparent);
    p.setFont(font());
    p.setPen(textColor());
    p.drawText(rect().marginsRemoved(m_style.padding), Qt::AlignCenter | Qt::TextSingleLine, text());
}
