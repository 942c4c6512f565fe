#pragma once

// Single-choice filter rows over a list of texts. The row follows its
// observable value (so "Clear All" shows at once); a stored value that is
// not among the options shows as no choice and stays as it is until the
// user picks an entry. No entry returns the row to no choice.
//
// `FilterSingleSelectRow` holds its choice as a text ("" for none),
// `FilterNullableSingleSelectRow` as a text that may be absent.

#include "common_widgets/desktop/filter_row_base.h"

#include "core/lifetime.h"

#include <QPointer>

#include <optional>

class FilterDropdown;

namespace core {
template <class T> class Rx;
class RxNotifier;
} // namespace core

class FilterSingleSelectRow : public FilterRowBase {
    Q_OBJECT
public:
    FilterSingleSelectRow(
        const QString& label, QStringList options, core::Rx<QString>* value, QWidget* parent = nullptr);
    FilterDropdown* dropdown() const { return m_dropdown; }

private:
    QStringList m_options;
    core::Rx<QString>* m_value;
    QPointer<core::RxNotifier> m_alive;
    FilterDropdown* m_dropdown = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

class FilterNullableSingleSelectRow : public FilterRowBase {
    Q_OBJECT
public:
    FilterNullableSingleSelectRow(
        const QString& label, QStringList options, core::Rx<std::optional<QString>>* value, QWidget* parent = nullptr);
    FilterDropdown* dropdown() const { return m_dropdown; }

private:
    QStringList m_options;
    core::Rx<std::optional<QString>>* m_value;
    QPointer<core::RxNotifier> m_alive;
    FilterDropdown* m_dropdown = nullptr;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
