#pragma once

// A date-range picker: a dialog layer with a start and an end calendar,
// each limited to [first, last], the end never before the start, in a light
// scheme whose primary colour is `primary`. Completes with the two dates, or
// nothing when cancelled or dismissed.

#include <QColor>
#include <QDate>
#include <QPair>

#include <QCoroTask>

#include <optional>
#include "utils/design_tokens.h"

struct DateRangePickerOptions {
    QDate first;
    QDate last;
    std::optional<QPair<QDate, QDate>> initial;
    QColor primary = QColor::fromRgba(tokens::kBrandBlue);
};

QCoro::Task<std::optional<QPair<QDate, QDate>>> showDateRangePicker(DateRangePickerOptions options);
