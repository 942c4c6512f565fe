#pragma once

// A two-handle slider from `min` to `max` in `divisions` equal steps: the
// active track between the handles in blue, the rest light grey, with the
// steps marked on the track. Handles show the given range clamped into
// min..max; dragging a handle reports the new range on every movement. The
// handles never cross.

#include "common_widgets/desktop/range_values.h"

#include <QWidget>

#include <functional>

class DtRangeSlider : public QWidget {
    Q_OBJECT
public:
    DtRangeSlider(
        double min, double max, int divisions, std::function<void(RangeValues)> onChanged, QWidget* parent = nullptr);

    void setValues(RangeValues values);
    RangeValues values() const { return m_values; }
    // The handles' positions (the values clamped into min..max).
    RangeValues shownValues() const;
    // The centre of a handle, in widget coordinates (0 start, 1 end).
    QPointF handleCentre(int handle) const;
    // The value at x, snapped to a step.
    double valueAt(double x) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double trackLeft() const;
    double trackRight() const;
    double xOf(double value) const;
    void dragTo(double x);

    double m_min;
    double m_max;
    int m_divisions;
    std::function<void(RangeValues)> m_onChanged;
    RangeValues m_values;
    int m_dragging = -1;
};
