#include "utils/date_range_presets.h"

#include <QTimeZone>

namespace date_range_presets {

Range rangeFor(const QString& label, const QDateTime& now)
{
    const auto wholeDay = [&](const QDate& d) {
        return Range(QDateTime(d, QTime(0, 0, 0), now.timeZone()), QDateTime(d, QTime(23, 59, 59), now.timeZone()));
    };
    if (label == u"Today")
        return wholeDay(now.date());
    if (label == u"Yesterday")
        return wholeDay(now.addSecs(-24 * 3600).date());
    if (label == u"Last Week")
        return { now.addSecs(-604800), now };
    if (label == u"Last Month")
        return { now.addSecs(-2592000), now };
    if (label == u"Last Year")
        return { now.addSecs(-31536000), now };
    return { std::nullopt, std::nullopt };
}

} // namespace date_range_presets
