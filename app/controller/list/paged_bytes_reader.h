#pragma once

// The reader of a record list (`RecordList<T>::Config::read`) for a page
// type that reads itself from an answer's bytes (`Page::fromBytes`) and is a
// page of the list's rows (`Page` derives from `PagedResponse<T>`).

#include "models/paged_response.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

template <class T, class Page> std::optional<PagedResponse<T>> readPageBytes(const QByteArray& body, QString* error)
{
    std::optional<Page> page = Page::fromBytes(body, error);
    if (!page)
        return std::nullopt;
    return PagedResponse<T>(std::move(*page));
}
