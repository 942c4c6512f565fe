/*
 * Builds each picker as a card around one input widget and hands it, with a function that reads
 * that widget, to the shared `runDialog` coroutine. That adds the button row, pushes the card as
 * an overlay route and suspends until the route ends. "OK" closes the route with the value wrapped
 * in a QVariant, "Cancel" closes it without one, and the awaited result is turned back into an
 * optional of the picker's type.
 */
#include "common_widgets/date_picker/picker_dialogs.h"

#include "common_widgets/date_picker/dialog_card.h"
#include "common_widgets/date_picker/dt_calendar.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QPushButton* textButton(const QString& label, const QString& name, QWidget* parent)
{
    auto* b = styledButton(label, name,
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 14px; font-weight: 600; padding: 8px 12px; }")
            .arg(tokens::color(tokens::kBrandBlue).name()),
        parent);
    return b;
}

// Opens `card` as a centred dialog; its "OK" and "Cancel" buttons close it.
// `read` gives the value when "OK" is pressed.
template <class T>
QCoro::Task<std::optional<T>> runDialog(DialogCard* card, QVBoxLayout* column, std::function<T()> read)
{
    OverlayHost* host = OverlayHost::instance();
    // Without a host no route takes the card over. It was made without a parent, so it is deleted
    // here along with its children, and the caller gets the same empty result as after a cancel.
    if (!host) {
        delete card;
        co_return std::nullopt;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = textButton(QStringLiteral("Cancel"), QStringLiteral("pickerCancel"), card);
    auto* ok = textButton(QStringLiteral("OK"), QStringLiteral("pickerOk"), card);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    DtOverlayRoute* route = DtOverlayRoute::push(card, OverlayOptions {});
    // A click can arrive after the route is gone; the guard is null by then and the click does
    // nothing.
    QPointer<DtOverlayRoute> guard(route);
    QObject::connect(cancel, &QPushButton::clicked, card, [guard] {
        if (guard)
            guard->close();
    });
    // The value is read during the click, while the input widget still exists, and travels inside
    // the route's result. Reading it after the await would touch a card that may already be
    // deleted.
    QObject::connect(ok, &QPushButton::clicked, card, [guard, read] {
        if (guard)
            guard->close(QVariant::fromValue(read()));
    });
    const std::optional<QVariant> chosen = co_await route->result();
    co_return routeResultAs<T>(chosen);
}

} // namespace

QCoro::Task<std::optional<QDate>> showAppDatePicker(QDate first, QDate initial, QDate last, QString helpText)
{
    auto* card = new DialogCard(QStringLiteral("datePicker"));
    auto* column = box::column(card, { 16, 16, 16, 8 });
    auto* heading = new QLabel(helpText.isEmpty() ? QStringLiteral("Select date") : helpText, card);
    // QLabel guesses the format by default, so a caller's text that looks like markup would be
    // rendered; this way it shows as written.
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("datePickerHelp"));
    AppTextStyle::text14StyleW500().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(heading);
    column->addWidget(heading);
    auto* calendar = new DtCalendar(card);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    calendar->setMinimumSize(320, 260);
    column->addWidget(calendar);
    card->setFixedSize(card->sizeHint().expandedTo(QSize(352, 340)));
    // The bare pointer is enough because `read` runs only from the click of "OK", which is a child
    // of the same card as the calendar.
    std::function<QDate()> read = [calendar] { return calendar->selectedDate(); };
    co_return co_await runDialog<QDate>(card, column, std::move(read));
}

QCoro::Task<std::optional<QTime>> showAppTimePicker(QTime initial, TimePickerOptions options)
{
    auto* card = new DialogCard(QStringLiteral("timePicker"));
    auto* column = box::column(card, { 24, 20, 16, 8 }, 12);
    auto* heading = new QLabel(options.textEntry ? QStringLiteral("Enter time") : QStringLiteral("Select time"), card);
    AppTextStyle::text14StyleW500().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(heading);
    column->addWidget(heading);
    auto* edit = new QTimeEdit(initial, card);
    edit->setObjectName(QStringLiteral("timePickerEdit"));
    // Keeps the AM/PM text English whatever the system's locale is.
    edit->setLocale(locale_format::english());
    // 15:30 shows as "15:30" in the first format and as "03:30 PM" in the second.
    edit->setDisplayFormat(options.force24Hour ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
    // Both modes use the same editor: text entry only drops the arrows and changes the heading.
    edit->setButtonSymbols(options.textEntry ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
    QFont f = edit->font();
    f.setPixelSize(32);
    edit->setFont(f);
    edit->setMinimumHeight(64);
    column->addWidget(edit);
    card->setFixedSize(card->sizeHint().expandedTo(QSize(280, 180)));
    std::function<QTime()> read = [edit] { return edit->time(); };
    co_return co_await runDialog<QTime>(card, column, std::move(read));
}
