#include "common_widgets/desktop/filter_drawer_header.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

FilterDrawerHeader::FilterDrawerHeader(
    const QString& title, std::function<void()> onClearAll, std::function<void()> onApply, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("filterDrawerHeader"));
    auto* row = box::row(this, { 20, 14, 12, 15 }, 4);
    row->addWidget(dt::label(title, 18, 700, tokens::kTextOnSurface, this), 1);
    CustomTextButton::Style clearStyle;
    clearStyle.color = dt::c(tokens::kSecondaryGrey);
    clearStyle.fontWeight = 500;
    m_clearAll = new CustomTextButton(QStringLiteral("Clear All"), std::move(onClearAll), clearStyle, this);
    m_apply = new CustomTextButton(QStringLiteral("Apply"), std::move(onApply), this);
    row->addWidget(m_clearAll);
    row->addWidget(m_apply);
}

void FilterDrawerHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), dt::c(tokens::kBorderGrey));
}
