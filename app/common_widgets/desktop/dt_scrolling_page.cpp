/*
 * Puts a frameless scroll area into a page's zero-margin column and hands back the widget that
 * scrolls.
 */
#include "common_widgets/desktop/dt_scrolling_page.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"

#include <QScrollArea>
#include <QVBoxLayout>

QWidget* dtScrollingPage(QWidget* page)
{
    auto* outer = box::column(page, { 0, 0, 0, 0 });
    auto* area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content widget grow with the viewport instead of keeping its own size.
    area->setWidgetResizable(true);
    dt::styleScrollBars(area);
    outer->addWidget(area);
    auto* content = new QWidget;
    // The scroll area takes ownership of the content widget.
    area->setWidget(content);
    return content;
}
