#include "common_widgets/desktop/filter_choice_row.h"

#include "common_widgets/desktop/filter_dropdown.h"
#include "core/observable.h"

FilterChoiceRow::FilterChoiceRow(const QString& label, const QStringList& entries, core::RxNotifier* value,
    std::function<void(int index)> choose, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_alive(value)
{
    const qsizetype count = entries.size();
    m_dropdown = new FilterDropdown(entries, [this, count, choose = std::move(choose)](int i) {
        if (m_alive && i >= 0 && i < count)
            choose(i);
    });
    addControl(m_dropdown);
}
