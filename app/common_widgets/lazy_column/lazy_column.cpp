#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/queue_once.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

LazyColumn::LazyColumn(QWidget* parent)
    : LazyColumn(Fill::NearView, parent)
{
}

LazyColumn::LazyColumn(Fill fill, QWidget* parent)
    : QWidget(parent)
    , m_fill(fill)
{
    m_column = box::column(this, { 0, 0, 0, 0 }, 0);
}

void LazyColumn::clear()
{
    ++m_generation;
    m_build = {};
    m_count = 0;
    m_built = 0;
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void LazyColumn::reset(int count, Build build)
{
    clear();
    m_build = std::move(build);
    m_count = std::max(0, count);
    if (m_fill == Fill::NearView)
        buildMore(kFirstBatch);
    scheduleFill();
}

void LazyColumn::showOnly(QWidget* widget)
{
    clear();
    m_column->addWidget(widget);
}

void LazyColumn::buildMore(int batch)
{
    const int end = std::min(m_count, m_built + batch);
    // `build` may do anything; the column may be reset under it.
    const quint64 generation = m_generation;
    while (m_built < end && generation == m_generation) {
        const int index = m_built++;
        m_build(index, m_column);
    }
}

QAbstractScrollArea* LazyColumn::scrollArea()
{
    if (!m_area) {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                m_area = area;
                connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scheduleFill(); });
                connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { scheduleFill(); });
                break;
            }
    }
    return m_area;
}

void LazyColumn::scheduleFill()
{
    if (m_built >= m_count)
        return;
    // After the layout has placed what was built.
    queueOnce(m_fillQueued, this, [this] { fillView(); });
}

void LazyColumn::fillView()
{
    if (m_built >= m_count || !isVisible())
        return;
    if (m_fill == Fill::All) {
        buildMore(kBatch);
        scheduleFill();
        return;
    }
    QAbstractScrollArea* area = scrollArea();
    if (!area) {
        buildMore(m_count - m_built);
        return;
    }
    QWidget* viewport = area->viewport();
    if (!viewport->isAncestorOf(this))
        return;
    // The column's end, where the viewport sees it; a screen ahead is built.
    const int end = mapTo(viewport, QPoint(0, height())).y();
    if (end > viewport->height() * 2)
        return;
    buildMore(kBatch);
    scheduleFill();
}

bool LazyColumn::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        scheduleFill();
    return QWidget::event(event);
}
