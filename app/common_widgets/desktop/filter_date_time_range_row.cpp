#include "common_widgets/desktop/filter_date_time_range_row.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/filter_box.h"
#include "core/observable.h"
#include "utils/app_clock.h"

FilterDateTimeRangeRow::FilterDateTimeRangeRow(const QString& label, DateValue* start, DateValue* end, QWidget* parent)
    : FilterRowBase(label, parent)
{
    m_startBox = box(start, QStringLiteral("Start date"));
    m_endBox = box(end, QStringLiteral("End date"));
    addRange(m_startBox, m_endBox);
}

FilterBox* FilterDateTimeRangeRow::box(DateValue* value, const QString& placeholder)
{
    auto* b = new FilterBox(QStringLiteral("calendar_today"), {}, this);
    b->setPlaceholder(placeholder);
    QPointer<core::RxNotifier> alive(value->notifier());
    b->setOnTap([this, value, alive, b] {
        if (alive)
            pick(value, b);
    });
    // Rebuilt whenever its date changes.
    value->subscribe(core::lifetimeOf(b), [b](const std::optional<QDate>& date) {
        b->setText(date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    });
    return b;
}

void FilterDateTimeRangeRow::pick(DateValue* value, FilterBox* box)
{
    QPointer<core::RxNotifier> alive(value->notifier());
    const std::optional<QDate> current = value->peek();
    box->setActive(true);
    QCoro::connect(showAppDatePicker(firstDate(), current.value_or(app_clock::today()), lastDate()), this,
        [value, alive, box](const std::optional<QDate>& picked) {
            box->setActive(false);
            if (picked && alive)
                value->set(*picked);
        });
}
