#pragma once

// The rows of an option list, in order, that the user reorders by dragging
// a row's handle: the row follows the pointer, a line shows where it lands,
// and the drop reports the row's index and the gap it was dropped in (0 to
// the row count, counted in the list before the move).

#include <QWidget>

#include <functional>

class QVBoxLayout;

class OptionDragList : public QWidget {
public:
    explicit OptionDragList(std::function<void(int from, int gap)> onDrop, QWidget* parent = nullptr);

    // Replaces the rows; a press on a row's `handle` starts dragging it.
    void setRows(const QList<QPair<QWidget*, QWidget*>>& rowsAndHandles);
    const QList<QWidget*>& rows() const { return m_rows; }
    void setFramed(bool framed) { m_framed = framed; }

    // A row is named by its option's label, so it can be found by it.
    static void nameRow(QWidget* row, const QString& label);
    // The row of the option labelled `label`; nullptr when not shown.
    QWidget* rowOf(const QString& label) const;
    // The labels of the rows shown, in order.
    QStringList labels() const;
    // A row's drag handle, and a button of a row by its tooltip.
    static QWidget* handleOf(QWidget* row);
    static QWidget* buttonOf(QWidget* row, const QString& tooltip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void startDrag(int index, QPoint globalPos);
    int gapAt(int y) const;

    std::function<void(int, int)> m_onDrop;
    QVBoxLayout* m_column;
    QList<QWidget*> m_rows;
    QList<QWidget*> m_handles;
    QList<QRect> m_slots;
    int m_dragFrom = -1;
    int m_dropGap = -1;
    int m_grabOffset = 0;
    bool m_framed = true;
};
