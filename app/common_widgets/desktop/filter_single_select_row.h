#pragma once

// Single-choice filter rows over a list of texts. The row follows its
// observable value (so "Clear All" shows at once); a stored value that is
// not among the options shows as no choice and stays as it is until the
// user picks an entry. No entry returns the row to no choice.
//
// `FilterSingleSelectRow` holds its choice as a text ("" for none),
// `FilterNullableSingleSelectRow` as a text that may be absent.

#include "common_widgets/desktop/filter_choice_row.h"

#include "core/lifetime.h"

#include <optional>

namespace core {
template <class T> class Rx;
} // namespace core

class FilterSingleSelectRow : public FilterChoiceRow {
    Q_OBJECT
public:
    FilterSingleSelectRow(
        const QString& label, QStringList options, core::Rx<QString>* value, QWidget* parent = nullptr);

private:
    QStringList m_options;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

class FilterNullableSingleSelectRow : public FilterChoiceRow {
    Q_OBJECT
public:
    FilterNullableSingleSelectRow(
        const QString& label, QStringList options, core::Rx<std::optional<QString>>* value, QWidget* parent = nullptr);

private:
    QStringList m_options;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
