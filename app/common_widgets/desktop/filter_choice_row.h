#pragma once

// What every single-choice filter row is built on: the dropdown of its
// entries under the row's label. Picking entry i runs the row's `choose(i)`,
// only while the value the row edits is alive; the row shows its value's
// entry through `dropdown()->setCurrent`.

#include "common_widgets/desktop/filter_row_base.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class FilterDropdown;

namespace core {
class RxNotifier;
} // namespace core

class FilterChoiceRow : public FilterRowBase {
    Q_OBJECT
public:
    FilterDropdown* dropdown() const { return m_dropdown; }

protected:
    FilterChoiceRow(const QString& label, const QStringList& entries, core::RxNotifier* value,
        std::function<void(int index)> choose, QWidget* parent);

private:
    QPointer<core::RxNotifier> m_alive;
    FilterDropdown* m_dropdown = nullptr;
};
