#pragma once

// A drop-down of a form that shows the choice a controller holds: now, and
// again whenever it changes elsewhere (a prefill, a reset), as long as the
// drop-down's items have it; none otherwise.

#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "core/lifetime.h"
#include "core/observable.h"

#include <optional>

template <class T> void showHeldChoice(SearchableDropdownFormField<T>* field, const core::Rx<std::optional<T>>& held)
{
    const auto show = [field](const std::optional<T>& value) {
        const QList<T>& items = field->field()->items();
        field->setValue(value && items.contains(*value) ? value : std::nullopt);
    };
    show(held.peek());
    held.changes(core::lifetimeOf(field), show);
}
