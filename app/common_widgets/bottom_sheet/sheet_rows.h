#pragma once

// A sheet's parts: the scrolling white column its rows go in (a filter
// sheet's fields), added to the sheet's `column` with all its stretch: the
// body named `name`, 16 px in from the sides and the top, 24 from the
// bottom, its rows `spacing` apart, scrolling up and down only; and the
// opening of a sheet over its controller.

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "core/service_locator.h"

#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

struct SheetRows {
    QWidget* body = nullptr;
    QVBoxLayout* rows = nullptr;
};

inline SheetRows addSheetRows(QWidget* sheet, QVBoxLayout* column, const QString& name, int spacing)
{
    auto* scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(name);
    dtFillBackground(body, Qt::white);
    auto* rows = box::column(body, { 16, 16, 16, 24 }, spacing);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return { body, rows };
}

// Opens `Sheet(controller)` over 80 % of the window's height, not to be
// dragged, when the registered `Controller` and the overlay host are there.
template <class Sheet, class Controller> void openControllerSheet()
{
    auto* c = core::isRegistered<Controller>() ? core::find<Controller>() : nullptr;
    OverlayHost* host = OverlayHost::instance();
    if (!c || !host)
        return;
    BottomSheetOptions o;
    o.height = int(host->height() * 0.8);
    o.draggable = false;
    BottomSheetFrame::open(new Sheet(c), o);
}
