/*
 * Keeps the selected tab position and finds the controller that serves a given widget.
 */
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"

#include <QWidget>

// A length of 0 still gives clamp a valid range, 0 to 0, so the index starts at 0.
TabController::TabController(int length, QObject* parent, int initialIndex)
    : QObject(parent)
    , m_length(std::max(0, length))
    , m_index(std::clamp(initialIndex, 0, std::max(0, length - 1)))
    , m_previous(m_index)
{
}

void TabController::animateTo(int index)
{
    if (index < 0 || index >= m_length || index == m_index)
        return;
    m_previous = m_index;
    m_index = index;
    // Emitted last, so listeners already read the new index and previousIndex.
    Q_EMIT indexChanged(index);
}

TabController* TabController::of(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* c = w->findChild<TabController*>(QString(), Qt::FindDirectChildrenOnly))
            return c;
    return nullptr;
}
