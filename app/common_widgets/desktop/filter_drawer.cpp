#include "common_widgets/desktop/filter_drawer.h"

#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_slide_in_panel.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/filter_drawer_header.h"
#include "common_widgets/desktop/filter_field_style.h"

#include <QScrollArea>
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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new FilterDrawerHeader(title, std::move(onClearAll), std::move(onApply), this);
    column->addWidget(m_header);

    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleScrollBars(area);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("filterRows"));
    m_rows->setAutoFillBackground(true);
    QPalette pal = m_rows->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_rows->setPalette(pal);
    m_column = new QVBoxLayout(m_rows);
    m_column->setContentsMargins(20, 16, 20, 16);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    area->setWidget(m_rows);
    column->addWidget(area, 1);
}

void FilterDrawerBody::addRow(QWidget* row)
{
    row->setParent(m_rows);
    m_column->insertWidget(m_column->count() - 1, row);
}
