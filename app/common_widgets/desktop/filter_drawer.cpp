#include "common_widgets/desktop/filter_drawer.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_slide_in_panel.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_field_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QVBoxLayout>

QCoro::Task<> showFilterDrawer(QWidget* /*context*/, QWidget* body, int width)
{
    DtSlideInPanel::Options options;
    options.width = width;
    options.shadow = tokens::kFilterDrawerShadow;
    options.slide = DtSlideInPanel::Slide::PanelWidth;
    options.barrierLabel = QStringLiteral("Filter");
    DtOverlayRoute* route = DtSlideInPanel::open(body, options);
    if (!route)
        co_return;
    co_await route->result();
}

bool closeFilterDrawer(const QWidget* widget)
{
    return DtOverlayRoute::closeOf(widget);
}

FilterDrawerBody::FilterDrawerBody(
    const QString& title, std::function<void()> onClearAll, std::function<void()> onApply, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("filterDrawerBody"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    m_header = new FilterDrawerHeader(title, std::move(onClearAll), std::move(onApply), this);
    column->addWidget(m_header);

    m_rows = DtDrawerRows::add(this, column, { 20, 16, 20, 16 });
    m_rows.body->setObjectName(QStringLiteral("filterRows"));
}

void FilterDrawerBody::addRow(QWidget* row)
{
    m_rows.append(row);
}
