/*
 * Runs a date choice, with an optional time step, as one coroutine started by a click or by a
 * caller-drawn field. The constructor either hands a start function to the caller's builder or
 * builds a read-only input whose clicks come in through the event filter; both lead to
 * pickDateTime. That flow asks the guard, works out the bounds, opens the pickers in turn and
 * reports one value at the end. The field doesn't update its own text: the choice leaves through
 * onChanged.
 */
#include "common_widgets/date_picker/app_date_picker_field.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLineEdit* readOnlyInput(const QString& text, const QString& hint)
{
    const TextStyle style = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface));
    auto* input = bareInput(QStringLiteral("dateFieldInput"), style.font(), style.color);
    input->setReadOnly(true);
    input->setCursor(Qt::PointingHandCursor);
    input->setText(text);
    input->setPlaceholderText(hint);
    return input;
}

} // namespace

// Pulls the opening day into the range. With now on 15 June 2025, no first or initial date and a
// last date of 31 December 2024, first is 1 January 1925 and initial moves back to 31 December
// 2024.
AppDatePickerField::Bounds AppDatePickerField::bounds(const Options& o, const QDateTime& now)
{
    Bounds b;
    b.first = o.firstDate ? o.firstDate->date() : QDate(now.date().year() - 100, 1, 1);
    b.last = o.lastDate.date();
    b.initial = o.initialDate ? o.initialDate->date() : now.date();
    if (b.initial < b.first)
        b.initial = b.first;
    else if (b.initial > b.last)
        b.initial = b.last;
    return b;
}

AppDatePickerField::AppDatePickerField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("appDatePickerField"));
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    QPointer<AppDatePickerField> self(this);
    auto open = [self] {
        if (self)
            QCoro::connect(self->pickDateTime(), self.data(), [] {});
    };
    // A caller-drawn field ends the setup here: m_input stays null and no event filter is
    // installed, so the flow starts when that field calls `open`.
    if (m_o.fieldBuilder) {
        layout->addWidget(m_o.fieldBuilder(this, open));
        return;
    }
    m_input = readOnlyInput(m_o.displayText, m_o.hintText);
    m_input->installEventFilter(this);
    const int iconSize = qRound(ScreenUtil::sp(18));
    InputDecoration dec
        = InputDecorations::textFieldDecoration(m_o.hintText, m_o.errorText, [iconSize](QWidget* parent) -> QWidget* {
              auto* icon = new MaterialIcon(
                  QStringLiteral("calendar_today"), iconSize, tokens::color(tokens::kSecondaryGrey), parent);
              // Lets a click on the icon fall through to the widget beneath it.
              icon->setAttribute(Qt::WA_TransparentForMouseEvents);
              return icon;
          });
    auto* decorated = new InputDecorator(m_input, dec, this);
    decorated->installEventFilter(this);
    decorated->box()->installEventFilter(this);
    layout->addWidget(decorated);
}

bool AppDatePickerField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QCoro::connect(pickDateTime(), this, [] {});
        // The release is swallowed for the input; the decorator and its box still get theirs.
        return watched == m_input;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> AppDatePickerField::pickDateTime()
{
    // Each co_await may resume after the field is destroyed, so from there on the code reads the
    // copied options and checks `self` before touching the widget.
    QPointer<AppDatePickerField> self(this);
    const Options o = m_o; // the flow outlives nothing it needs
    if (o.beforeOpen) {
        const bool go = co_await o.beforeOpen();
        if (!go || !self)
            co_return;
    }
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const Bounds b = bounds(o, app_clock::now());
    const auto day = co_await showAppDatePicker(b.first, b.initial, b.last);
    if (!day)
        co_return;
    QDateTime value = day->startOfDay();
    // Without a visible field the time step is skipped and the start of the day is reported.
    // Dismissing the time picker, by contrast, drops the chosen day as well: onChanged isn't
    // called.
    if (o.includeTime && self && self->isVisible()) {
        const QTime start = o.initialDate ? o.initialDate->time() : app_clock::now().time();
        const auto time = co_await showAppTimePicker(QTime(start.hour(), start.minute()));
        if (!time)
            co_return;
        value = QDateTime(*day, QTime(time->hour(), time->minute(), 0));
    }
    if (o.onChanged)
        o.onChanged(value);
}
