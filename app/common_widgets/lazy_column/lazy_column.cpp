#include "common_widgets/lazy_column/lazy_column.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/queue_once.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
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
    m_restoreTo = -1;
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
        buildMore(m_firstBatch);
    scheduleFill();
}

LazyColumn::Place LazyColumn::place()
{
    // A place still being put back is where the user is: a second rebuild
    // in a row keeps the first one's.
    if (m_restoreTo >= 0)
        return { m_built, m_restoreTo };
    QAbstractScrollArea* area = scrollArea();
    return { m_built, area ? area->verticalScrollBar()->value() : 0 };
}

void LazyColumn::reset(int count, Build build, Place kept)
{
    reset(count, std::move(build));
    if (kept.built > m_built)
        buildMore(kept.built - m_built);
    if (kept.scrolled <= 0)
        return;
    m_restoreTo = kept.scrolled;
    restoreScroll();
}

void LazyColumn::restoreScroll()
{
    if (m_restoreTo < 0)
        return;
    QAbstractScrollArea* area = scrollArea();
    if (!area) {
        m_restoreTo = -1;
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    // Until the entries are laid out the range falls short of the place:
    // it is put back once the range holds it, again a turn later (the
    // range may shrink and grow on the way), and then let go.
    if (bar->maximum() < m_restoreTo)
        return;
    bar->setValue(m_restoreTo);
    if (m_restoreQueued)
        return;
    m_restoreQueued = true;
    QTimer::singleShot(0, this, [this, generation = m_generation] {
        m_restoreQueued = false;
        if (generation != m_generation || m_restoreTo < 0)
            return;
        if (QAbstractScrollArea* area = scrollArea())
            area->verticalScrollBar()->setValue(m_restoreTo);
        m_restoreTo = -1;
    });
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
                connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
                    restoreScroll();
                    scheduleFill();
                });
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
    // Every entry built and the place still out of reach: the list is
    // shorter now, and its end is as near as it comes.
    if (m_built >= m_count && m_restoreTo >= 0 && scrollArea()) {
        scrollArea()->verticalScrollBar()->setValue(m_restoreTo);
        m_restoreTo = -1;
    }
    if (m_built >= m_count || !isVisible())
        return;
    if (m_fill == Fill::All) {
        buildMore(m_batch);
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
    buildMore(m_batch);
    scheduleFill();
}

bool LazyColumn::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        scheduleFill();
    return QWidget::event(event);
}
