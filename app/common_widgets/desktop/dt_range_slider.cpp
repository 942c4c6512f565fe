/*
 * Draws a two-handle range control and turns mouse drags into range changes. A left press picks
 * the nearer handle and moves it at once; later moves go the same way through dragTo(), which
 * converts the position to a snapped value, stores the range and calls the callback. Painting and
 * hit testing both take the handles' places from handleCentre(), so what is drawn is what can be
 * grabbed. The stored range may lie outside the bounds; only the shown one is clamped.
 */
#include "common_widgets/desktop/dt_range_slider.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kHandleRadius = 10;
constexpr double kTrack = 4;
} // namespace

// A `max` below `min` is raised to `min`, and a negative step count becomes 0, which turns off
// snapping and step marks.
DtRangeSlider::DtRangeSlider(
    double min, double max, int divisions, std::function<void(RangeValues)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_min(min)
    , m_max(std::max(max, min))
    , m_divisions(std::max(0, divisions))
    , m_onChanged(std::move(onChanged))
    , m_values { min, max }
{
    setObjectName(QStringLiteral("dtRangeSlider"));
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Keeps the range as given and does not call the callback, so an owner may call this from the
// callback without starting a loop.
void DtRangeSlider::setValues(RangeValues values)
{
    m_values = values;
    update();
}

RangeValues DtRangeSlider::shownValues() const
{
    return { std::clamp(m_values.start, m_min, m_max), std::clamp(m_values.end, m_min, m_max) };
}

double DtRangeSlider::trackLeft() const
{
    return kHandleRadius + 2;
}

double DtRangeSlider::trackRight() const
{
    return width() - kHandleRadius - 2;
}

double DtRangeSlider::xOf(double value) const
{
    // An empty value range would divide by zero below; both handles then stand at the left end.
    if (m_max <= m_min)
        return trackLeft();
    return trackLeft() + (value - m_min) / (m_max - m_min) * (trackRight() - trackLeft());
}

double DtRangeSlider::valueAt(double x) const
{
    const double span = trackRight() - trackLeft();
    // The position becomes a fraction of the track, then the nearest step: from 0 to 100 in 4
    // steps, 0.6 becomes 2.4, rounds to 2 and gives 50.
    double t = span > 0 ? std::clamp((x - trackLeft()) / span, 0.0, 1.0) : 0;
    if (m_divisions > 0)
        t = std::round(t * m_divisions) / m_divisions;
    return m_min + t * (m_max - m_min);
}

QPointF DtRangeSlider::handleCentre(int handle) const
{
    const RangeValues shown = shownValues();
    return { xOf(handle == 0 ? shown.start : shown.end), height() / 2.0 };
}

void DtRangeSlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double cy = height() / 2.0;
    const double a = handleCentre(0).x();
    const double b = handleCentre(1).x();
    p.setPen(Qt::NoPen);
    p.setBrush(dt::c(tokens::kBorderGrey));
    p.drawRoundedRect(QRectF(trackLeft(), cy - kTrack / 2, trackRight() - trackLeft(), kTrack), 2, 2);
    p.setBrush(dt::c(tokens::kBrandBlue));
    p.drawRoundedRect(QRectF(a, cy - kTrack / 2 - 1, b - a, kTrack + 2), 3, 3);
    // The step marks, when they are far enough apart to be seen.
    if (m_divisions > 0) {
        const double step = (trackRight() - trackLeft()) / m_divisions;
        // On a 200 px track 50 steps lie 4 px apart and are marked; 100 steps lie 2 px apart and
        // are not.
        if (step >= 3) {
            for (int i = 0; i <= m_divisions; ++i) {
                const double x = trackLeft() + i * step;
                const bool active = x >= a && x <= b;
                p.setBrush(active ? tokens::color(tokens::kVeilWhite54) : dt::withAlpha(tokens::kBrandBlue, 0.54));
                p.drawEllipse(QPointF(x, cy), 1, 1);
            }
        }
    }
    for (int h = 0; h < 2; ++h) {
        const QPointF c = handleCentre(h);
        if (h == m_dragging) {
            p.setBrush(dt::withAlpha(tokens::kBrandBlue, 0.12));
            p.drawEllipse(c, kHandleRadius + 8, kHandleRadius + 8);
        }
        p.setBrush(tokens::color(tokens::kShadowMedium));
        p.drawEllipse(c + QPointF(0, 1), kHandleRadius, kHandleRadius);
        p.setBrush(dt::c(tokens::kBrandBlue));
        p.drawEllipse(c, kHandleRadius, kHandleRadius);
    }
}

void DtRangeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->position().x();
    const double da = std::abs(x - handleCentre(0).x());
    const double db = std::abs(x - handleCentre(1).x());
    // On a tie (handles together) the side of the press decides.
    if (da == db)
        m_dragging = x < handleCentre(0).x() ? 0 : 1;
    else
        m_dragging = da < db ? 0 : 1;
    dragTo(x);
}

void DtRangeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging >= 0)
        dragTo(event->position().x());
}

void DtRangeSlider::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = -1;
    update();
}

void DtRangeSlider::dragTo(double x)
{
    const RangeValues shown = shownValues();
    double v = valueAt(x);
    // Starts from the clamped range and moves one end, stopped by the other: with 20..60 shown,
    // dragging the start to 80 gives 60..60.
    RangeValues next = shown;
    if (m_dragging == 0)
        next.start = std::min(v, shown.end);
    else
        next.end = std::max(v, shown.start);
    update();
    // Compared with the stored range, not the shown one: if the stored one lay outside the bounds,
    // a press that moves no handle still reports the clamped range.
    if (next == m_values)
        return;
    // Stored before the callback runs, so values() called from there already gives the new range.
    m_values = next;
    if (m_onChanged)
        m_onChanged(next);
}
