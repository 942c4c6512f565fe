#pragma once

// A start and an end date held as observable dates that may be absent (no
// bound). A box shows its date as yyyy-MM-dd, or "Start date" / "End date" in
// grey; a tap opens the date picker from 1 January 2000 to 1 January 2030.
// Cancelling leaves the date as it was; the start is not compared with the end.

#include "common_widgets/desktop/filter_row_base.h"

#include <QDate>
#include <QPointer>

#include <optional>

class FilterBox;

namespace core {
template <class T> class Rx;
class RxNotifier;
} // namespace core

class FilterDateTimeRangeRow : public FilterRowBase {
    Q_OBJECT
public:
    using DateValue = core::Rx<std::optional<QDate>>;

    FilterDateTimeRangeRow(const QString& label, DateValue* start, DateValue* end, QWidget* parent = nullptr);

    FilterBox* startBox() const { return m_startBox; }
    FilterBox* endBox() const { return m_endBox; }

    static QDate firstDate() { return { 2000, 1, 1 }; }
    static QDate lastDate() { return { 2030, 1, 1 }; }

private:
    FilterBox* box(DateValue* value, const QString& placeholder);
    void pick(DateValue* value, FilterBox* box);

    FilterBox* m_startBox = nullptr;
    FilterBox* m_endBox = nullptr;
};
