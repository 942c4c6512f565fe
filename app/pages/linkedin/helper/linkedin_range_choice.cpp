#include "pages/linkedin/helper/linkedin_range_choice.h"

#include "common_widgets/date_range_picker/date_range_picker.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "utils/app_clock.h"

#include <QPointer>

namespace linkedin_range {

void choose(LinkedinDashboardController* controller, const QString& label)
{
    QPointer<LinkedinDashboardController> c(controller);
    if (!c)
        return;
    if (label != u"Custom Range") {
        c->onDateRangeSelected(label);
        return;
    }
    DateRangePickerOptions options;
    options.first = QDate(2020, 1, 1);
    options.last = app_clock::today();
    QCoro::connect(showDateRangePicker(options), c.data(), [c](const std::optional<QPair<QDate, QDate>>& range) {
        // A dismissed picker changes nothing.
        if (!c || !range)
            return;
        c->onDateRangeSelected(QStringLiteral("Custom Range"), QDateTime(range->first, QTime(0, 0)),
            QDateTime(range->second, QTime(23, 59, 59)));
    });
}

} // namespace linkedin_range
