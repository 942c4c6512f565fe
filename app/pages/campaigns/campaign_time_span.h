#pragma once

// The campaign time span's range as typed in the desktop drawer and the
// compact sheet.

#include <QString>

#include <optional>
#include <utility>

namespace campaign_time_span {

// The start and end read from `start` and `end` (trimmed); none, after a
// warning toast, when either is not a whole number or the end does not come
// after the start.
std::optional<std::pair<int, int>> readRange(const QString& start, const QString& end);

} // namespace campaign_time_span
