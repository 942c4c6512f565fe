/*
 * Translates between the index the dropdown works with and the key the observable stores: a pick
 * sets the key at that index, and a change of the value is looked up to set the shown entry.
 */
#include "common_widgets/desktop/filter_dynamic_single_select_row.h"

#include "common_widgets/desktop/filter_dropdown.h"
#include "core/observable.h"

QStringList FilterDynamicSingleSelectRow::labelsOf(const QList<Entry>& entries)
{
    QStringList labels;
    for (const Entry& e : entries)
        labels << e.label;
    return labels;
}

FilterDynamicSingleSelectRow::FilterDynamicSingleSelectRow(
    const QString& label, QList<Entry> entries, core::Rx<QString>* value, QWidget* parent)
    : FilterChoiceRow(
        label, labelsOf(entries), value->notifier(), [value, entries](int i) { value->set(entries.at(i).key); }, parent)
    , m_entries(std::move(entries))
{
    // A key that no entry has leaves -1, which empties the box.
    value->subscribe(m_lifetime, [this](const QString& v) {
        int shown = -1;
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].key == v) {
                shown = i;
                break;
            }
        }
        dropdown()->setCurrent(shown);
    });
}
