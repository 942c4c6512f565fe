#pragma once

// A single-choice filter over records that stores a key of the chosen
// record: each entry shows `labelOf(item)` and stores `valueOf(item)`. The
// shown choice is the first item whose key equals the stored value.

#include "common_widgets/desktop/filter_choice_row.h"

#include "core/lifetime.h"

#include <functional>

namespace core {
template <class T> class Rx;
} // namespace core

class FilterDynamicSingleSelectRow : public FilterChoiceRow {
    Q_OBJECT
public:
    struct Entry {
        QString label;
        QString key;
    };

    FilterDynamicSingleSelectRow(
        const QString& label, QList<Entry> entries, core::Rx<QString>* value, QWidget* parent = nullptr);

    template <class T>
    static FilterDynamicSingleSelectRow* create(const QString& label, const QList<T>& items, core::Rx<QString>* value,
        const std::function<QString(const T&)>& labelOf, const std::function<QString(const T&)>& valueOf,
        QWidget* parent = nullptr)
    {
        QList<Entry> entries;
        entries.reserve(items.size());
        for (const T& item : items)
            entries.append({ labelOf(item), valueOf(item) });
        return new FilterDynamicSingleSelectRow(label, std::move(entries), value, parent);
    }

private:
    static QStringList labelsOf(const QList<Entry>& entries);

    QList<Entry> m_entries;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};
