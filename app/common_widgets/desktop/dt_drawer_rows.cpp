/*
 * Builds a scrolling column at the end of a layout and returns two plain pointers to it. They own
 * nothing: the scroll area owns the body.
 */
#include "common_widgets/desktop/dt_drawer_rows.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QScrollArea>
#include <QVBoxLayout>

DtDrawerRows DtDrawerRows::add(QWidget* owner, QVBoxLayout* into, const QMargins& margins)
{
    auto* area = new QScrollArea(owner);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dt::styleScrollBars(area);
    DtDrawerRows rows;
    rows.body = new QWidget;
    dtFillBackground(rows.body, Qt::white);
    rows.column = box::column(rows.body, margins, 0);
    rows.column->addStretch(1);
    area->setWidget(rows.body);
    into->addWidget(area, 1);
    return rows;
}

void DtDrawerRows::append(QWidget* row) const
{
    row->setParent(body);
    // The stretch is the last item, so count() - 1 is the place just above it: with two rows the
    // count is 3 and the new one goes in at 2.
    column->insertWidget(column->count() - 1, row);
}

void DtDrawerRows::appendSpacing(int px) const
{
    column->insertSpacing(column->count() - 1, px);
}
