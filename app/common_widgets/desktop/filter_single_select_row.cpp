/*
 * Links a dropdown over texts to an observable: a pick stores the text at the chosen index, and a
 * change of the value shows the index of that text.
 */
#include "common_widgets/desktop/filter_single_select_row.h"

#include "common_widgets/desktop/filter_dropdown.h"
#include "core/observable.h"

FilterSingleSelectRow::FilterSingleSelectRow(
    const QString& label, QStringList options, core::Rx<QString>* value, QWidget* parent)
    : FilterChoiceRow(
        label, options, value->notifier(), [value, options](int i) { value->set(options.at(i)); }, parent)
    , m_options(std::move(options))
{
    // Empty is tested first, so it means no choice even if an option is itself empty.
    value->subscribe(
        m_lifetime, [this](const QString& v) { dropdown()->setCurrent(v.isEmpty() ? -1 : int(m_options.indexOf(v))); });
}

FilterNullableSingleSelectRow::FilterNullableSingleSelectRow(
    const QString& label, QStringList options, core::Rx<std::optional<QString>>* value, QWidget* parent)
    : FilterChoiceRow(
        label, options, value->notifier(), [value, options](int i) { value->set(options.at(i)); }, parent)
    , m_options(std::move(options))
{
    // Here an empty text is looked up like any other.
    value->subscribe(m_lifetime,
        [this](const std::optional<QString>& v) { dropdown()->setCurrent(v ? int(m_options.indexOf(*v)) : -1); });
}
