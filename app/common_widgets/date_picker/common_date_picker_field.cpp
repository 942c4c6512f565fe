/*
 * Keeps a read-only input in step with a text controller and lets a date picker write to that
 * controller. A choice or a clear changes the controller's text, its textChanged signal calls
 * rebuild, and rebuild copies the text to the input and picks the icon at its end. The controller
 * is thus the one store of the date; the widget holds none itself. The caller hears of a choice
 * through onChanged and of a clear through onClear.
 */
#include "common_widgets/date_picker/common_date_picker_field.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"
#include "utils/screen_util.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Text that is empty or can't be parsed falls back to today, then the day is pulled into the
// range. For a held 2024-03-10 with bounds 2025-01-01 to 2025-12-31 the result is 2025-01-01. The
// upper bound is applied last, so it wins.
QDate CommonDatePickerField::initialDay(const QString& held, QDate first, QDate last, QDate today)
{
    QDate initial = today;
    if (!held.isEmpty())
        if (const auto parsed = locale_format::parseIso8601(held))
            initial = parsed->date();
    if (initial < first)
        initial = first;
    if (initial > last)
        initial = last;
    return initial;
}

CommonDatePickerField::CommonDatePickerField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_controller(m_o.controller)
{
    setObjectName(QStringLiteral("commonDatePickerField"));
    // Without a caller's controller the field makes its own as a child, deleted with the field. A
    // caller's controller is held by a QPointer and may go first.
    if (!m_controller)
        m_controller = new TextEditingController(this);
    const TextStyle style = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface));
    m_input = bareInput(QStringLiteral("dateFilterInput"), style.font(), style.color);
    m_input->setReadOnly(true);
    m_input->setCursor(Qt::PointingHandCursor);
    m_input->setPlaceholderText(m_o.hintText);
    m_input->installEventFilter(this);
    m_decorator = new InputDecorator(m_input, InputDecoration {}, this);
    m_decorator->box()->installEventFilter(this);
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    layout->addWidget(m_decorator);
    connect(m_controller, &TextEditingController::textChanged, this, [this] { rebuild(); });
    // Fills in the real decoration, so it has to come after both m_input and m_decorator are set.
    rebuild();
}

QWidget* CommonDatePickerField::suffix() const
{
    return m_decorator->suffixView();
}

void CommonDatePickerField::rebuild()
{
    const QString text = m_controller ? m_controller->text() : QString();
    m_input->setText(text);
    QPointer<CommonDatePickerField> self(this);
    const ViewBuilder suffix = [self, hasText = !text.isEmpty()](QWidget* parent) -> QWidget* {
        if (!hasText) {
            auto* icon = new MaterialIcon(QStringLiteral("calendar_today"), qRound(ScreenUtil::sp(18)),
                tokens::color(tokens::kSecondaryGrey), parent);
            icon->setObjectName(QStringLiteral("dateFilterCalendar"));
            // Clicks pass through the calendar icon to what lies under it, whereas the cross is a
            // button and takes its own.
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            return icon;
        }
        const int size = qRound(ScreenUtil::sp(20));
        QToolButton* clear = iconToolButton(
            QStringLiteral("close"), size, tokens::color(tokens::kSecondaryGrey), QSize(size + 4, size + 4), parent);
        clear->setObjectName(QStringLiteral("dateFilterClear"));
        QObject::connect(clear, &QToolButton::clicked, clear, [self] {
            if (!self)
                return;
            // Copied first, because clearing the text runs listeners that may destroy this field;
            // the local copy can still be called then.
            auto onClear = self->m_o.onClear;
            if (self->m_controller)
                self->m_controller->clear();
            if (onClear)
                onClear();
        });
        return clear;
    };
    m_decorator->setDecoration(InputDecorations::textFieldDecoration(m_o.hintText, std::nullopt, suffix));
}

bool CommonDatePickerField::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_input || watched == m_decorator->box()) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QCoro::connect(pick(), this, [] {});
        return watched == m_input;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> CommonDatePickerField::pick()
{
    // What is used after the wait is held in locals, as the field may be gone when the picker
    // closes. A choice still reaches the controller, if it lives, and onChanged.
    QPointer<CommonDatePickerField> self(this);
    QPointer<TextEditingController> controller = m_controller;
    const auto onChanged = m_o.onChanged;
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const QDate initial
        = initialDay(controller ? controller->text() : QString(), m_o.firstDate, m_o.lastDate, app_clock::today());
    const auto day = co_await showAppDatePicker(m_o.firstDate, initial, m_o.lastDate);
    if (!day)
        co_return;
    // The text is set before the callback, so a listener that reads the controller sees the new
    // date.
    if (controller)
        controller->setText(day->toString(QStringLiteral("yyyy-MM-dd")));
    if (onChanged)
        onChanged(*day);
}
