#pragma once

// The natural cubic spline through a row of points (x rising), sampled
// into a polyline for series that draw straight segments: `samples` points
// per segment between two knots, every knot included. Fewer than three
// points give the points themselves (a line is its own spline).

#include <QList>
#include <QPointF>

QList<QPointF> naturalSpline(const QList<QPointF>& knots, int samples = 12);
