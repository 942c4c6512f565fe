#pragma once

// The band above a desktop table while rows are ticked: "<n> selected", a
// "Deselect" button and a red "Delete" button. It deletes nothing itself:
// the screen asks dtConfirmBulkDelete and then its controller.

#include <QWidget>

#include <functional>

class QLabel;
class QAbstractButton;

class DtSelectionBar : public QWidget {
    Q_OBJECT
public:
    DtSelectionBar(
        int count, std::function<void()> onDeselect, std::function<void()> onDelete, QWidget* parent = nullptr);

    void setCount(int count);
    QLabel* countLabel() const { return m_count; }
    QAbstractButton* deselectButton() const { return m_deselect; }
    QAbstractButton* deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_count = nullptr;
    QAbstractButton* m_deselect = nullptr;
    QAbstractButton* m_delete = nullptr;
};
