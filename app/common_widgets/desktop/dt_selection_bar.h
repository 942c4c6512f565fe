#pragma once

// The band above a desktop table while rows are ticked: "<n> selected", a
// screen's own actions, a "Deselect" button and a red "Delete" button. It
// deletes nothing itself: the screen asks dtConfirmBulkDelete and then its
// controller.
//
// Shown over the table's search row (`floatOver`), it takes that row's place
// instead of a place of its own, so ticking a row never moves the rows.

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QAbstractButton;

class DtSelectionBar : public QWidget {
    Q_OBJECT
public:
    DtSelectionBar(
        int count, std::function<void()> onDeselect, std::function<void()> onDelete, QWidget* parent = nullptr);

    void setCount(int count);
    // Adds a screen's action inside the band, before "Deselect".
    void addAction(QWidget* action);
    // Covers `anchor` (a sibling in the same parent) and follows its geometry.
    void floatOver(QWidget* anchor);
    QLabel* countLabel() const { return m_count; }
    QAbstractButton* deselectButton() const { return m_deselect; }
    QAbstractButton* deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followAnchor();

    QHBoxLayout* m_row = nullptr;
    QPointer<QWidget> m_anchor;
    QLabel* m_count = nullptr;
    QAbstractButton* m_deselect = nullptr;
    QAbstractButton* m_delete = nullptr;
};
