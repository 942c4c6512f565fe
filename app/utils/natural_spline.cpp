/*
 * Finds the second derivative at each knot by solving one linear system, then evaluates a cubic
 * per segment. For (0,0), (1,1), (2,0) the single inner row is 4m = -12, so m = -3 and the curve
 * passes y = 0.6875 at x = 0.5.
 */
#include "utils/natural_spline.h"

#include <vector>

QList<QPointF> naturalSpline(const QList<QPointF>& knots, int samples)
{
    const qsizetype n = knots.size();
    if (n < 3 || samples < 1)
        return knots;
    // Second derivatives m[i], zero at both ends, from the tridiagonal system
    // h[i-1] m[i-1] + 2 (h[i-1] + h[i]) m[i] + h[i] m[i+1] = 6 (d[i] - d[i-1]).
    std::vector<double> h(std::size_t(n - 1)), d(std::size_t(n - 1));
    for (qsizetype i = 0; i + 1 < n; ++i) {
        h[std::size_t(i)] = knots[i + 1].x() - knots[i].x();
        // A repeated or falling x would divide by zero or reverse a segment, so the knots come
        // back unsmoothed.
        if (h[std::size_t(i)] <= 0)
            return knots;
        d[std::size_t(i)] = (knots[i + 1].y() - knots[i].y()) / h[std::size_t(i)];
    }
    std::vector<double> m(std::size_t(n), 0.0), diag(std::size_t(n), 0.0), rhs(std::size_t(n), 0.0);
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const auto k = std::size_t(i);
        diag[k] = 2 * (h[k - 1] + h[k]);
        rhs[k] = 6 * (d[k] - d[k - 1]);
    }
    // Forward elimination, then back substitution (Thomas algorithm).
    for (qsizetype i = 2; i + 1 < n; ++i) {
        // Row 1 has no inner row before it, so elimination starts at 2. Positive h keeps each
        // pivot above zero.
        const auto k = std::size_t(i);
        const double w = h[k - 1] / diag[k - 1];
        diag[k] -= w * h[k - 1];
        rhs[k] -= w * rhs[k - 1];
    }
    for (qsizetype i = n - 2; i >= 1; --i) {
        const auto k = std::size_t(i);
        // The last inner row has no unknown to its right, as the end value is zero.
        m[k] = (rhs[k] - (i + 2 < n ? h[k] * m[k + 1] : 0.0)) / diag[k];
    }
    QList<QPointF> out;
    out.reserve((n - 1) * samples + 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const auto k = std::size_t(i);
        const QPointF a = knots[i];
        const QPointF b = knots[i + 1];
        // Stops short of t = 1: that knot is the next segment's first point, and the final one is
        // appended after the loop.
        for (int s = 0; s < samples; ++s) {
            const double t = double(s) / samples;
            const double x = a.x() + t * h[k];
            const double u = 1 - t;
            const double y
                = u * a.y() + t * b.y() + (h[k] * h[k] / 6) * ((u * u * u - u) * m[k] + (t * t * t - t) * m[k + 1]);
            out << QPointF(x, y);
        }
    }
    out << knots.last();
    return out;
}
