/*
 * Arranges items in rows of equal tiles through place(), which measures for heightForWidth() and
 * also moves the items for setGeometry(). Both take the column count from columnsFor(), so height
 * and arrangement agree.
 */
#include "common_widgets/desktop_base/tile_grid_layout.h"

#include <QWidget>

#include <algorithm>

TileGridLayout::TileGridLayout(QWidget* parent, int maxTileWidth, int spacing)
    : ItemListLayout(parent)
    , m_maxTile(std::max(1, maxTileWidth))
    , m_gap(std::max(0, spacing))
{
}

// Rounds the division up. With tiles of at most 300, a gap of 10 and a line of 1000 this is 1319 /
// 310 = 4; three columns would need tiles of 326. The limits set in the constructor keep the
// divisor at 1 or more.
int TileGridLayout::columnsFor(int width) const
{
    // The fewest columns whose tiles are no wider than the most a tile takes.
    return std::max(1, (width + m_gap + m_maxTile + m_gap - 1) / (m_maxTile + m_gap));
}

int TileGridLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize TileGridLayout::sizeHint() const
{
    QSize size = minimumSize();
    size.setWidth(std::max(size.width(), m_maxTile));
    return size;
}

QSize TileGridLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TileGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int TileGridLayout::place(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = columnsFor(area.width());
    // What the tiles share once the gaps are taken off: 1000 - 30 = 970 for four columns, giving
    // widths of 243, 243, 242 and 242.
    const int room = std::max(1, area.width() - m_gap * (columns - 1));
    int y = area.y();
    int column = 0;
    int rowHeight = 0;
    int x = area.x();
    for (QLayoutItem* item : m_items) {
        // Hidden items take no cell, so the tiles after them move up.
        if (item->isEmpty())
            continue;
        if (column == columns) {
            column = 0;
            x = area.x();
            y += rowHeight + m_gap;
            rowHeight = 0;
        }
        // The leftover pixels of the division go to the first tiles, one each.
        const int width = room / columns + (column < room % columns ? 1 : 0);
        // Taken from the size hint alone; the tile's width does not change its height.
        const int height = item->sizeHint().height();
        if (apply)
            item->setGeometry(QRect(x, y, width, height));
        x += width + m_gap;
        rowHeight = std::max(rowHeight, height);
        ++column;
    }
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
