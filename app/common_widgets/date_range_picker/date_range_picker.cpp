/*
 * Lets the user choose a start and an end day on two calendars side by side in one overlay dialog.
 * A single `refresh` lambda ties them together: it runs once during the build and again on each
 * selection change, moves the end calendar's lower limit to the start day and rewrites the summary
 * line. "Save" closes the route with both dates in a list, and the coroutine, suspended until
 * then, unpacks that list into the returned pair.
 */
#include "common_widgets/date_range_picker/date_range_picker.h"

#include "common_widgets/date_picker/dialog_card.h"
#include "common_widgets/date_picker/dt_calendar.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace date_range_picker {

// Both calendars get the same outer limits here. The tighter lower limit of the end calendar
// depends on the start selection, so the caller sets it afterwards.
DtCalendar* calendar(const QString& name, const DateRangePickerOptions& o, const QDate& selected, QWidget* parent)
{
    auto* c = new DtCalendar(parent);
    c->setObjectName(name);
    c->setDateRange(o.first, o.last);
    c->setSelectedDate(selected);
    c->setMinimumSize(300, 250);
    return c;
}

QPushButton* button(const QString& label, const QString& name, const QColor& colour, QWidget* parent)
{
    auto* b = styledButton(label, name,
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 14px; font-weight: 600; padding: 8px 12px; }")
            .arg(colour.name()),
        parent);
    return b;
}

} // namespace date_range_picker

QCoro::Task<std::optional<QPair<QDate, QDate>>> showDateRangePicker(DateRangePickerOptions o)
{
    // Tested before anything is built, so there is no card to release on this path.
    if (!OverlayHost::instance())
        co_return std::nullopt;
    const QDate today = app_clock::today();
    // Without an initial range both calendars start on today, moved into the limits: with the 1st
    // to the 10th allowed and today the 15th, they start on the 10th. `std::clamp` needs `first`
    // not to be after `last`.
    const QDate start = o.initial ? o.initial->first : std::clamp(today, o.first, o.last);
    const QDate end = o.initial ? o.initial->second : start;
    auto* card = new DialogCard(QStringLiteral("dateRangePicker"));
    auto* column = box::column(card, { 16, 16, 16, 8 }, 8);
    auto* heading = dt::label(QStringLiteral("Select date range"), 14, 500, tokens::kSecondaryGrey, card);
    column->addWidget(heading);
    auto* summary = dt::label(QString(), 20, 600, tokens::kTextOnSurface, card);
    summary->setObjectName(QStringLiteral("dateRangeSummary"));
    column->addWidget(summary);
    auto* calendars = new QHBoxLayout;
    calendars->setSpacing(16);
    auto* from = date_range_picker::calendar(QStringLiteral("dateRangeStart"), o, start, card);
    auto* to = date_range_picker::calendar(QStringLiteral("dateRangeEnd"), o, end, card);
    to->setMinimumDate(from->selectedDate());
    const auto refresh = [from, to, summary] {
        // The limit moves before the summary is written, so the text shows the end date as it
        // stands under the new limit.
        to->setMinimumDate(from->selectedDate());
        summary->setText(locale_format::english().toString(from->selectedDate(), QStringLiteral("d MMM yyyy"))
            + QStringLiteral(" – ")
            + locale_format::english().toString(to->selectedDate(), QStringLiteral("d MMM yyyy")));
    };
    // The summary label was created empty; this first run fills it before any selection changes.
    refresh();
    QObject::connect(from, &DtCalendar::selectionChanged, card, refresh);
    QObject::connect(to, &DtCalendar::selectionChanged, card, refresh);
    auto* startCol = new QVBoxLayout;
    startCol->addWidget(dt::label(QStringLiteral("Start"), 12, 600, tokens::kSecondaryGrey, card));
    startCol->addWidget(from);
    auto* endCol = new QVBoxLayout;
    endCol->addWidget(dt::label(QStringLiteral("End"), 12, 600, tokens::kSecondaryGrey, card));
    endCol->addWidget(to);
    calendars->addLayout(startCol);
    calendars->addLayout(endCol);
    column->addLayout(calendars);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = date_range_picker::button(QStringLiteral("Cancel"), QStringLiteral("pickerCancel"), o.primary, card);
    auto* ok = date_range_picker::button(QStringLiteral("Save"), QStringLiteral("pickerOk"), o.primary, card);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    // Measured after the button row has joined the column, so the hint counts it.
    card->setFixedSize(card->sizeHint().expandedTo(QSize(660, 380)));

    DtOverlayRoute* route = DtOverlayRoute::push(card, OverlayOptions {});
    if (!route)
        co_return std::nullopt;
    QPointer<DtOverlayRoute> guard(route);
    QObject::connect(cancel, &QPushButton::clicked, card, [guard] {
        if (guard)
            guard->close();
    });
    // The order matters: start first, end second, as the unpacking below reads them by position.
    QObject::connect(ok, &QPushButton::clicked, card, [guard, from, to] {
        if (guard)
            guard->close(QVariant::fromValue(QList<QDate> { from->selectedDate(), to->selectedDate() }));
    });
    const std::optional<QVariant> chosen = co_await route->result();
    if (!chosen)
        co_return std::nullopt;
    const QList<QDate> dates = chosen->value<QList<QDate>>();
    // A result of another type converts to an empty list, so this check also covers that case and
    // keeps the two `at()` calls in range.
    if (dates.size() != 2)
        co_return std::nullopt;
    co_return QPair<QDate, QDate>(dates.at(0), dates.at(1));
}
