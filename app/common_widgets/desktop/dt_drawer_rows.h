#pragma once

// The white column under a drawer's header (the edit and filter drawers):
// it fills the rest of the drawer and scrolls when taller than it; its rows
// stack from the top, above a closing stretch.

#include <QMargins>

class QVBoxLayout;
class QWidget;

struct DtDrawerRows {
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;

    // The scroll area (a child of `owner`) at the end of `into`, the column
    // inside it with `margins` and no spacing.
    static DtDrawerRows add(QWidget* owner, QVBoxLayout* into, const QMargins& margins);

    // `row` (taken over) after the rows there.
    void append(QWidget* row) const;
    void appendSpacing(int px) const;
};
