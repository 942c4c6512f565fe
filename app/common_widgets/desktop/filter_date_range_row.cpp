#include "common_widgets/desktop/filter_date_range_row.h"

#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop/filter_box.h"
#include "core/text_editing_controller.h"
#include "utils/app_clock.h"

#include <QDateTime>

FilterDateRangeRow::FilterDateRangeRow(
    const QString& label, TextEditingController* startController, TextEditingController* endController, QWidget* parent)
    : FilterRowBase(label, parent)
    , m_start(startController)
    , m_end(endController)
{
    m_startBox = box(startController, QStringLiteral("Start date"));
    m_endBox = box(endController, QStringLiteral("End date"));
    addRange(m_startBox, m_endBox);
}

FilterBox* FilterDateRangeRow::box(TextEditingController* controller, const QString& placeholder)
{
    QPointer<TextEditingController> guard(controller);
    auto* b = new FilterBox(
        QStringLiteral("calendar_today"),
        [this, guard] {
            if (guard)
                pick(guard);
        },
        this);
    b->setPlaceholder(placeholder);
    if (controller) {
        b->setText(controller->text());
        // A reset by "Clear All" shows at once.
        connect(controller, &TextEditingController::textChanged, b, [b](const QString& text) { b->setText(text); });
    }
    return b;
}

QDate FilterDateRangeRow::parseIsoDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate date = QDate::fromString(t, Qt::ISODate);
    if (date.isValid())
        return date;
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
    return dt.isValid() ? dt.date() : QDate();
}

void FilterDateRangeRow::pick(TextEditingController* controller)
{
    const QDate today = app_clock::today();
    const QDate read = parseIsoDate(controller->text());
    FilterBox* b = controller == m_start ? m_startBox : m_endBox;
    b->setActive(true);
    QPointer<TextEditingController> guard(controller);
    QCoro::connect(showAppDatePicker(QDate(2000, 1, 1), read.isValid() ? read : today, today), this,
        [guard, b](const std::optional<QDate>& picked) {
            b->setActive(false);
            if (picked && guard)
                guard->setText(picked->toString(QStringLiteral("yyyy-MM-dd")), true);
        });
}
