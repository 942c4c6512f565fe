#pragma once

// The right column of a three-column record profile: its cards in a
// scrolling column of their own ("rightColumn") while the page keeps room
// for three columns; on a narrower page the cards continue under the left
// column's first card and the right column is hidden.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace profile {

class FoldingColumn {
public:
    // Adds the right column, `width` wide, to `row` with `cards` in it;
    // `side` is the left column's content (a vertical layout). The page
    // keeps three columns while it is at least `threeColumnWidth()` wide
    // (asked on every arrange: a middle column's need can grow with its
    // tabs). A page not placed yet starts with three columns.
    void build(QWidget* page, QHBoxLayout* row, QWidget* side, QWidget* cards, int width,
        std::function<int()> threeColumnWidth);
    // Places the cards for the page's width (on every resize and show).
    void arrange();

private:
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_side;
    QPointer<QWidget> m_cards;
    QPointer<QScrollArea> m_column;
    std::function<int()> m_threeColumnWidth;
    std::optional<bool> m_folded;
};

} // namespace profile
