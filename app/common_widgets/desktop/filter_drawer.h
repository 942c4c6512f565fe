#pragma once

// The filter drawer of the desktop list screens: a white panel on the right
// of the window (420 px unless told), sliding in over the barrier. It holds
// no filter state: its body's rows are bound to values the screen's
// controller owns, and the body decides what "Apply" and "Clear All" do.
// "Apply" closes the drawer through `closeFilterDrawer`; a tap on the
// barrier closes it without applying anything.

#include "common_widgets/desktop/dt_drawer_rows.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>

class FilterDrawerHeader;

// Opens the drawer with `body`; completes when it has been closed, by any
// means. Without an overlay host nothing opens and it completes at once.
QCoro::Task<> showFilterDrawer(QWidget* context, QWidget* body, int width = 420);

// Closes the drawer that holds `widget` (the body's "Apply"); false when it
// is not inside one.
bool closeFilterDrawer(const QWidget* widget);

// The shape every filter body has: the header first, then a vertically
// scrolling column of filter rows.
class FilterDrawerBody : public QWidget {
    Q_OBJECT
public:
    FilterDrawerBody(const QString& title, std::function<void()> onClearAll, std::function<void()> onApply,
        QWidget* parent = nullptr);

    // Adds a row (taken over) at the end of the column.
    void addRow(QWidget* row);
    FilterDrawerHeader* header() const { return m_header; }
    QWidget* rowsArea() const { return m_rows.body; }

private:
    FilterDrawerHeader* m_header = nullptr;
    DtDrawerRows m_rows;
};
