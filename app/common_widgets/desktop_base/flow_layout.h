#pragma once

// A layout that places its items left to right and wraps them onto as many
// lines as needed (chips), `spacing` apart in both directions. Its height
// follows its width. An item wider than a line is narrowed to the line (and
// asked for its height at that width).

#include "common_widgets/desktop_base/item_list_layout.h"

class FlowLayout : public ItemListLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 6);

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    int m_gap;
};
