/*
 * Ties a two-handle slider and its end labels to one observable range. A drag goes from the
 * slider's callback into the range; the subscription then writes the labels and hands the range
 * back to the slider, so a change made elsewhere takes the same path.
 */
#include "common_widgets/desktop/filter_range_slider_row.h"

#include "common_widgets/desktop/dt_range_slider.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

// Fixed decimals with an exact half rounded up (away from zero).
QString fixed(double x, int decimals)
{
    // Halves are settled before the text is made: 1.25 at one decimal becomes 12.5, then 13, then
    // "1.3".
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(x * scale) / scale;
    return QString::number(rounded, 'f', decimals);
}

} // namespace

FilterRangeSliderRow::FilterRangeSliderRow(const QString& label, core::Rx<RangeValues>* values, double min, double max,
    int divisions, Formatter formatter, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_formatter(std::move(formatter))
{
    auto* ends = box::row(nullptr, { 0, 0, 0, 0 });
    m_startLabel = dt::label(QString(), 12, 600, tokens::kTextOnSurface, this);
    m_endLabel = dt::label(QString(), 12, 600, tokens::kTextOnSurface, this);
    ends->addWidget(m_startLabel);
    ends->addStretch(1);
    ends->addWidget(m_endLabel);
    addControlLayout(ends);

    // The range may be gone before the slider; its notifier is watched so that a late move is
    // dropped.
    QPointer<core::RxNotifier> alive(values->notifier());
    m_slider = new DtRangeSlider(min, max, divisions, [values, alive](RangeValues next) {
        if (alive)
            values->set(next);
    });
    addControl(m_slider);

    values->subscribe(m_lifetime, [this](const RangeValues& v) {
        m_startLabel->setText(fmt(v.start));
        m_endLabel->setText(fmt(v.end));
        m_slider->setValues(v);
    });
}

QString FilterRangeSliderRow::fmt(double x) const
{
    return m_formatter ? m_formatter(x) : defaultFormat(x);
}

QString FilterRangeSliderRow::defaultFormat(double x)
{
    // 1,250,000 gives "1.3M", 2,500 gives "3K".
    if (x >= 1000000)
        return fixed(x / 1000000, 1) + QStringLiteral("M");
    if (x >= 1000)
        return fixed(x / 1000, 0) + QStringLiteral("K");
    return fixed(x, 0);
}
