#pragma once

// A table view in the kit's form: fixed row height, per-pixel scrolling, no
// grid, no view selection (rows are chosen by their check boxes) and the
// kit's header. It tracks the row under the mouse so that delegates can draw
// the hover highlight and hover actions, also for a row whose other half is
// hovered in a sibling view (the frozen table shares it).

#include <QTableView>

class DtHeaderView;

class DtTableView : public QTableView {
    Q_OBJECT
public:
    explicit DtTableView(QWidget* parent = nullptr);

    DtHeaderView* header() const;
    void setRowHeight(int height);
    int fixedRowHeight() const { return m_rowHeight; }

    int hoverRow() const { return m_hoverRow; }
    void setHoverRow(int row);
    // The hover row of the view a delegate paints in (-1 when unknown).
    static int hoverRowOf(const QWidget* view);

Q_SIGNALS:
    void hoverRowChanged(int row);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateRow(int row);

    int m_rowHeight = 52;
    int m_hoverRow = -1;
};
