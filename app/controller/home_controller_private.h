#pragma once

// State of HomeController shared by its source files; nothing else includes it.

#include "controller/home_controller.h"
#include "utils/query_encoder.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

struct HomeController::Private {
    QTimer* searchDebounce = nullptr;
    LoadSlot allContacts;
    LoadSlot manualContacts;
    LoadSlot deviceContacts;
    QStringList sourceOptionsCache;
    ContactService contactService;
};

namespace home {

inline constexpr int kPickerPageSize = 20;
inline constexpr int kViewPageSize = 20;
inline constexpr int kSearchDebounceMs = 350;

// Page `page` (from 1) of `items`, 20 a page; empty past the end.
template <class T> QList<T> pageOf(const QList<T>& items, int page)
{
    if (page < 1)
        return {};
    const qsizetype start = qsizetype(page - 1) * kPickerPageSize;
    if (start >= items.size())
        return {};
    return items.mid(start, kPickerPageSize);
}

} // namespace home
