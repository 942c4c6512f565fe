/*
 * A text tab sized to its label and painted in a selected or a plain look. It doesn't change its
 * own selection on a tap; the owner calls `setSelected`.
 */
#include "common_widgets/desktop/dt_sub_tab.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QPainter>

DtSubTab::DtSubTab(QString label, bool selected, std::function<void()> onTap, QWidget* parent)
    : DtButtonBase(std::move(onTap), parent)
    , m_selected(selected)
{
    setText(label);
    setFont(dt::font(13, 600));
    // Measured once from the text and font set above; a later change of either doesn't resize the
    // tab.
    setFixedSize(sizeHint());
}

void DtSubTab::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize DtSubTab::sizeHint() const
{
    const QFontMetrics fm(font());
    // A 40 px label with a 16 px line gives 64 x 32.
    return { 12 + fm.horizontalAdvance(text()) + 12, 8 + fm.height() + 8 };
}

void DtSubTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The selected look doesn't use `stateOverlay`, so only unselected tabs show it.
    if (m_selected)
        dt::paintBox(p, rect(), 8, dt::withAlpha(tokens::kBrandBlue, 0.10), dt::withAlpha(tokens::kBrandBlue, 0.40));
    else
        dt::paintBox(p, rect(), 8, stateOverlay(dt::c(tokens::kSecondaryGrey)), dt::c(tokens::kBorderGrey));
    p.setFont(font());
    p.setPen(dt::c(m_selected ? tokens::kBrandBlue : tokens::kSecondaryGrey));
    p.drawText(rect(), Qt::AlignCenter, text());
}
