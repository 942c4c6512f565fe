#pragma once

// The ends of a dashboard's date-range label at `now` (read once by the
// caller): "Today" and "Yesterday" (the day of now minus 24 hours) are whole
// local days, 00:00:00 to 23:59:59 in now's zone; "Last Week", "Last Month"
// and "Last Year" run from now minus 7, 30 or 365 days (in seconds) up to
// now; any other label ("All Time", "Custom Range") has neither end.

#include <QDateTime>
#include <QPair>
#include <QString>

#include <optional>

namespace date_range_presets {

using Range = QPair<std::optional<QDateTime>, std::optional<QDateTime>>;

Range rangeFor(const QString& label, const QDateTime& now);

} // namespace date_range_presets
