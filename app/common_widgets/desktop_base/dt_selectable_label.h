#pragma once

// A label whose text the mouse can select (Qt::TextSelectableByMouse) that
// makes its text control, a document of its own, only when the pointer first
// comes over it or presses it. Until then it measures as the selectable
// label does (its document's line heights, DtMeasuredLabel's shared
// measures) and paints its text where that document would, so nothing moves
// or changes when the control comes. A page of record values shows dozens of
// these, and most are never selected.

#include "common_widgets/desktop_base/dt_measured_label.h"

class DtSelectableLabel : public DtMeasuredLabel {
public:
    using DtMeasuredLabel::DtMeasuredLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasControl() const;
    void makeSelectable();
};
