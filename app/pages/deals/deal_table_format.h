#pragma once

// The texts of deal amounts and dates as every deal screen shows them.

#include <QString>

#include <optional>

namespace deal_format {

// "$ 12,34,567": a comma after the first three digits from the right, then
// after every two; "-$ 1,234" for a negative amount; "—" without one.
QString amount(std::optional<qint64> value);
// "05 Mar, 2025" of the local day; "—" when blank, the text itself when it
// cannot be read as an ISO date or date-time.
QString date(const QString& iso);
// "05 Mar 2025" of the local day, as the profiles show a closing date; ""
// when blank, the text itself when it cannot be read.
QString closingDay(const QString& iso);
// "05 Mar, 2025, 19:37" in local time, with the same blank and unreadable rules.
QString dateTime(const QString& iso);

} // namespace deal_format
