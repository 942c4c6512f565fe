/*
 * Builds frameless scroll areas that leave their background unpainted, either bare or already
 * holding their content.
 */
#include "common_widgets/scroll_bars/clear_scroll.h"

#include <QScrollArea>

QScrollArea* clearScroll(QWidget* parent, const QString& name, ScrollSideways sideways)
{
    auto* scroll = new QScrollArea(parent);
    if (!name.isEmpty())
        scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    if (sideways == ScrollSideways::Never)
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

QScrollArea* clearScrollOf(QWidget* content, QWidget* parent, ScrollSideways sideways)
{
    auto* scroll = clearScroll(parent, QString(), sideways);
    scroll->setWidget(content);
    // Must follow setWidget, which would otherwise switch the fill back on and cover what lies
    // behind. The area now owns the content.
    content->setAutoFillBackground(false);
    return scroll;
}
