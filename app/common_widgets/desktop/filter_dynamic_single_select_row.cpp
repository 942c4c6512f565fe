#include "common_widgets/desktop/filter_dynamic_single_select_row.h"

#include "common_widgets/desktop/filter_dropdown.h"
#include "core/observable.h"

FilterDynamicSingleSelectRow::FilterDynamicSingleSelectRow(
    const QString& label, QList<Entry> entries, core::Rx<QString>* value, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_entries(std::move(entries))
    , m_value(value)
    , m_alive(value->notifier())
{
    QStringList labels;
    for (const Entry& e : std::as_const(m_entries))
        labels << e.label;
    m_dropdown = new FilterDropdown(labels, [this](int i) {
        if (m_alive && i >= 0 && i < m_entries.size())
            m_value->set(m_entries.at(i).key);
    });
    addControl(m_dropdown);
    value->subscribe(m_lifetime, [this](const QString& v) {
        int shown = -1;
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].key == v) {
                shown = i;
                break;
            }
        }
        m_dropdown->setCurrent(shown);
    });
}
