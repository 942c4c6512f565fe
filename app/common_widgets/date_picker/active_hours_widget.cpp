/*
 * Shows two times of day side by side, each in a button that opens a time picker. A button holds a
 * reference to its observable: a click opens the picker on the current value, a choice is set on
 * the observable, and the button's subscription writes the new time to its label. The outer widget
 * lays out the title, buttons and note, and reads the shown texts back through the buttons. The
 * observables belong to the caller and have to live as long as the buttons that refer to them.
 */
#include "common_widgets/date_picker/active_hours_widget.h"

#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr tokens::Colour kNoteGrey = tokens::kListCountGrey;
constexpr tokens::Colour kButtonOutline = tokens::kQuietOutline; // the note grey at 30 %

// Keeps no time of its own: the label is filled by the subscription alone, so a change made
// elsewhere shows here just as a picked one does.
class TimeButton : public OutlineFrame {
public:
    TimeButton(core::Rx<QTime>& time, QWidget* parent)
        : OutlineFrame(parent)
        , m_time(time)
    {
        setObjectName(QStringLiteral("activeHoursButton"));
        setCursor(Qt::PointingHandCursor);
        setBorder(FieldBorder::side(kButtonOutline));
        setRadius(ScreenUtil::r(8));
        auto* row = box::row(this,
            { qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(12)), qRound(ScreenUtil::w(12)),
                qRound(ScreenUtil::h(12)) },
            qRound(ScreenUtil::w(6)));
        row->addStretch();
        row->addWidget(new MaterialIcon(
            QStringLiteral("schedule"), qRound(ScreenUtil::sp(16)), tokens::color(tokens::kTextOnSurface), this));
        m_label = new QLabel(this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setObjectName(QStringLiteral("activeHoursTime"));
        AppTextStyle::text14SecondaryStyleW500().applyTo(m_label);
        row->addWidget(m_label);
        row->addStretch();
        // Subscribed once m_label exists, since the callback writes to it.
        time.subscribe(m_lifetime, [this](const QTime& t) { m_label->setText(ActiveHoursWidget::timeText(t)); });
    }
    QString text() const { return m_label->text(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the button drops the click, so a press can be cancelled by dragging
        // away.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // The picker may outlast both this button and the observable. The application is the
        // receiver, so a choice still arrives when the button is gone; the lambda therefore holds
        // the observable's address rather than `this`, and `alive` tells whether that address may
        // still be used.
        QPointer<core::RxNotifier> alive(m_time.notifier());
        core::Rx<QTime>* time = &m_time;
        QCoro::connect(showAppTimePicker(m_time.peek(), TimePickerOptions { .textEntry = true, .force24Hour = true }),
            QCoreApplication::instance(), [alive, time](const std::optional<QTime>& chosen) {
                if (chosen && alive)
                    time->set(*chosen);
            });
    }

private:
    core::Rx<QTime>& m_time;
    QLabel* m_label;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

QString ActiveHoursWidget::timeText(const QTime& time)
{
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

ActiveHoursWidget::ActiveHoursWidget(core::Rx<QTime>& startTime, core::Rx<QTime>& endTime, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("activeHoursWidget"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    auto* title = new QLabel(QStringLiteral("Active Hours"), this);
    AppTextStyle::text14SecondaryStyleW500().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(title);
    column->addWidget(title);
    column->addSpacing(qRound(ScreenUtil::h(8)));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_start = new TimeButton(startTime, this);
    m_end = new TimeButton(endTime, this);
    row->addWidget(m_start, 1);
    row->addSpacing(qRound(ScreenUtil::w(8)));
    auto* to = new QLabel(QStringLiteral("to"), this);
    AppTextStyle::text14SecondaryStyleW500().applyTo(to);
    row->addWidget(to);
    row->addSpacing(qRound(ScreenUtil::w(8)));
    row->addWidget(m_end, 1);
    column->addLayout(row);
    column->addSpacing(qRound(ScreenUtil::h(8)));
    auto* note = new QLabel(QStringLiteral("Agent will pause activity outside these hours"), this);
    AppTextStyle::text12SecondaryStyleW400().withColor(tokens::color(kNoteGrey)).applyTo(note);
    column->addWidget(note);
}

QString ActiveHoursWidget::startText() const
{
    // The cast holds because the constructor stores nothing but TimeButtons here. The type is
    // local to this source file, so the header keeps plain QWidget pointers.
    return static_cast<TimeButton*>(m_start)->text();
}

QString ActiveHoursWidget::endText() const
{
    return static_cast<TimeButton*>(m_end)->text();
}
