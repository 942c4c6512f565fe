#include "common_widgets/desktop/filter_single_select_row.h"

#include "common_widgets/desktop/filter_dropdown.h"
#include "core/observable.h"

FilterSingleSelectRow::FilterSingleSelectRow(
    const QString& label, QStringList options, core::Rx<QString>* value, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_options(std::move(options))
    , m_value(value)
    , m_alive(value->notifier())
{
    m_dropdown = new FilterDropdown(m_options, [this](int i) {
        if (m_alive && i >= 0 && i < m_options.size())
            m_value->set(m_options.at(i));
    });
    addControl(m_dropdown);
    value->subscribe(
        m_lifetime, [this](const QString& v) { m_dropdown->setCurrent(v.isEmpty() ? -1 : int(m_options.indexOf(v))); });
}

FilterNullableSingleSelectRow::FilterNullableSingleSelectRow(
    const QString& label, QStringList options, core::Rx<std::optional<QString>>* value, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_options(std::move(options))
    , m_value(value)
    , m_alive(value->notifier())
{
    m_dropdown = new FilterDropdown(m_options, [this](int i) {
        if (m_alive && i >= 0 && i < m_options.size())
            m_value->set(m_options.at(i));
    });
    addControl(m_dropdown);
    value->subscribe(m_lifetime,
        [this](const std::optional<QString>& v) { m_dropdown->setCurrent(v ? int(m_options.indexOf(*v)) : -1); });
}
