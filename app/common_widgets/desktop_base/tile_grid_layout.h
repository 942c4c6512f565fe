#pragma once

// A grid of tiles that fills its width: as many columns as tiles of at most
// `maxTileWidth` need to span the line, every tile of a row sharing the width
// equally (so no column's worth of room is left over at the right), `spacing`
// apart in both directions. A tile's height is its size hint's; the grid is
// as tall as its rows.

#include "common_widgets/desktop_base/item_list_layout.h"

class TileGridLayout : public ItemListLayout {
public:
    TileGridLayout(QWidget* parent, int maxTileWidth, int spacing);

    // The columns a line of `width` holds.
    int columnsFor(int width) const;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    int m_maxTile;
    int m_gap;
};
