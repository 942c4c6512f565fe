#pragma once

// A number-range filter: the label, the two end labels (start at the left,
// end at the right) and a two-handle slider. Moving a handle stores the new
// range at once; the labels show the stored numbers, the handles the numbers
// clamped into min..max.

#include "common_widgets/desktop/filter_row_base.h"
#include "common_widgets/desktop/range_values.h"

#include "core/lifetime.h"

#include <QPointer>

#include <functional>

class DtRangeSlider;
class QLabel;

namespace core {
template <class T> class Rx;
class RxNotifier;
} // namespace core

class FilterRangeSliderRow : public FilterRowBase {
    Q_OBJECT
public:
    using Formatter = std::function<QString(double)>;

    FilterRangeSliderRow(const QString& label, core::Rx<RangeValues>* values, double min, double max,
        int divisions = 100, Formatter formatter = {}, QWidget* parent = nullptr);

    // The end label of x: the formatter's text when given, else 1.0M, 2K, 900.
    QString fmt(double x) const;
    // The default form (x >= 1,000,000: one decimal and "M"; >= 1,000: no
    // decimals and "K"; else no decimals), halves rounded up.
    static QString defaultFormat(double x);

    DtRangeSlider* slider() const { return m_slider; }
    QLabel* startLabel() const { return m_startLabel; }
    QLabel* endLabel() const { return m_endLabel; }

private:
    Formatter m_formatter;
    DtRangeSlider* m_slider = nullptr;
    QLabel* m_startLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
