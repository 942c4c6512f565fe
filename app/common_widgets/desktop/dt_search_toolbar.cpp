/*
 * Composes the search bar, refresh and filter buttons into one row and passes the caller's
 * callbacks on to them. Screens can slip further controls in between the search bar and Refresh.
 */
#include "common_widgets/desktop/dt_search_toolbar.h"

#include "common_widgets/desktop/dt_filter_button.h"
#include "common_widgets/desktop/dt_refresh_button.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QHBoxLayout>
#include <QPainter>

DtSearchToolbar::DtSearchToolbar(Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dtSearchToolbar"));
    // The bottom margin is 8 px plus 1 px for the line painted along the lower edge.
    auto* row = box::row(this, { 16, 8, 16, 9 }, 10);
    m_search = new DtSearchBar({ options.controller, options.onChanged, options.hint, 36, std::nullopt }, this);
    m_refresh = new DtRefreshButton(options.onRefresh, 36, this);
    m_filter = new DtFilterButton(options.onFilter, QStringLiteral("Filter"), 36, this);
    row->addWidget(m_search, 1);
    row->addWidget(m_refresh);
    row->addWidget(m_filter);
}

void DtSearchToolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), dt::c(tokens::kBorderGrey));
}

void DtSearchToolbar::addControl(QWidget* control, int stretch)
{
    // The cast relies on the constructor having given this widget a horizontal box layout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    control->setParent(this);
    // Index 0 is the search bar, so the first added control goes to 1 and the next to 2, in the
    // order of the calls.
    row->insertWidget(1 + m_added++, control, stretch);
}
