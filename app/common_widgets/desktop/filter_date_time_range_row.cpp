#include "common_widgets/desktop/filter_date_time_range_row.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/desktop/filter_box.h"
#include "core/observable.h"

#include <QHBoxLayout>
#include <QLabel>

FilterDateTimeRangeRow::FilterDateTimeRangeRow(const QString& label, DateValue* start, DateValue* end, QWidget* parent)
    : FilterRowBase(label, parent)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    m_startBox = box(start, QStringLiteral("Start date"));
    m_endBox = box(end, QStringLiteral("End date"));
    line->addWidget(m_startBox, 1);
    line->addWidget(dt::label(QStringLiteral("to"), 12, 400, tokens::kSecondaryGrey, this));
    line->addWidget(m_endBox, 1);
    addControlLayout(line);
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
    QCoro::connect(showAppDatePicker(firstDate(), current.value_or(QDate::currentDate()), lastDate()), this,
        [value, alive, box](const std::optional<QDate>& picked) {
            box->setActive(false);
            if (picked && alive)
                value->set(*picked);
        });
}
