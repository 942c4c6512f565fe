/*
 * Places widgets by one running row counter, so calls must come in the order the rows should
 * appear from the top.
 */
#include "common_widgets/desktop/dt_form_rows.h"

#include <QGridLayout>

void DtFormRows::section(QWidget* title)
{
    m_grid->addWidget(title, m_row++, 0, 1, 2);
}

void DtFormRows::pair(QWidget* left, QWidget* right)
{
    if (right) {
        m_grid->addWidget(left, m_row, 0, Qt::AlignTop);
        m_grid->addWidget(right, m_row, 1, Qt::AlignTop);
    } else {
        m_grid->addWidget(left, m_row, 0, 1, 2, Qt::AlignTop);
    }
    ++m_row;
}
