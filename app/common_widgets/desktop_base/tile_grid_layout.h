#pragma once

// A grid of tiles that fills its width: as many columns as tiles of at most
// `maxTileWidth` need to span the line, every tile of a row sharing the width
// equally (so no column's worth of room is left over at the right), `spacing`
// apart in both directions. A tile's height is its size hint's; the grid is
// as tall as its rows.

#include <QLayout>

class TileGridLayout : public QLayout {
public:
    TileGridLayout(QWidget* parent, int maxTileWidth, int spacing);
    ~TileGridLayout() override;

    // The columns a line of `width` holds.
    int columnsFor(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_maxTile;
    int m_gap;
};
