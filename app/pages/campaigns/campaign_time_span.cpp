#include "pages/campaigns/campaign_time_span.h"

#include "utils/toast.h"

namespace campaign_time_span {

std::optional<std::pair<int, int>> readRange(const QString& start, const QString& end)
{
    bool okStart = false;
    bool okEnd = false;
    const int from = start.trimmed().toInt(&okStart);
    const int to = end.trimmed().toInt(&okEnd);
    if (!okStart || !okEnd) {
        customSnackBar(QStringLiteral("Please enter valid numbers"), ToastType::warning);
        return std::nullopt;
    }
    if (from >= to) {
        customSnackBar(QStringLiteral("End range must be greater than start range"), ToastType::warning);
        return std::nullopt;
    }
    return std::pair { from, to };
}

} // namespace campaign_time_span
