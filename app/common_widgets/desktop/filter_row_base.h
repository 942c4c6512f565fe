#pragma once

// The frame of every filter row: a column as wide as the drawer holding the
// row's label, its control and the gap below.

#include <QWidget>

class QLabel;
class QVBoxLayout;

class FilterRowBase : public QWidget {
    Q_OBJECT
public:
    explicit FilterRowBase(const QString& label, QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }

protected:
    // Adds the control (taken over) under the label.
    void addControl(QWidget* control);
    void addControlLayout(QLayout* layout);
    // "<start> to <end>" under the label: the two controls share the width,
    // a grey "to" between them.
    void addRange(QWidget* start, QWidget* end);

private:
    QLabel* m_label = nullptr;
    QVBoxLayout* m_column = nullptr;
};
