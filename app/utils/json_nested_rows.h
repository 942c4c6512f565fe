#pragma once

// A list page whose rows each hold a list of records of their own (a run's
// steps), both read as parsed: `readTransientPage` with the records of each
// row's nested list handed on one by one instead of built as objects. Part
// of the one JSON road (utils/json.h).

#include "utils/json.h"

#include <functional>
#include <string_view>

namespace json {

// The list under `key` (a key of the rows' table) of each row: its objects
// reach `record` as readers (`keys`, the rows' rule) with their index in the
// list, before the row reaches its sink; elements of another kind are left
// out, and `other` (where set) hears their index. `begin` hears each such
// list begin, so that a row naming the key twice keeps the last, as the
// document would. The row's reader holds an
// empty list under the key (or the later value the row gives it).
struct NestedRowSinks {
    std::string_view key;
    const KeyTable* keys = nullptr;
    std::function<void()> begin;
    std::function<void(const Reader& record, std::size_t index)> record;
    std::function<void(std::size_t index)> other;
};

PageRead readTransientPage(QByteArrayView utf8, std::string_view rowsKey, const KeyTable& rowKeys, Rule rowRule,
    const PageSinks& sinks, const NestedRowSinks& nested, QString* error = nullptr);

} // namespace json
