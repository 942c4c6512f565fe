#pragma once

// Fills the two-column grid of a desktop form card from the top: a section
// title across both columns, then fields two to a row, each at the top of
// its cell; a field without a partner spans both columns.

class QGridLayout;
class QWidget;

class DtFormRows {
public:
    explicit DtFormRows(QGridLayout* grid)
        : m_grid(grid)
    {
    }

    void section(QWidget* title);
    void pair(QWidget* left, QWidget* right);

private:
    QGridLayout* m_grid;
    int m_row = 0;
};
