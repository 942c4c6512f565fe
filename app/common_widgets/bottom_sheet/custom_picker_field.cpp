/*
 * Draws a read-only input that looks like a form field but acts as a button. The setters store
 * their value and call rebuild(), which pushes the whole state into the input and its decorator. A
 * tap only runs the caller's callback; the shown text changes when the caller then uses
 * setValue().
 */
#include "common_widgets/bottom_sheet/custom_picker_field.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

CustomPickerField::CustomPickerField(std::optional<QString> value, QString hint, std::optional<QString> errorText,
    std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_hint(std::move(hint))
    , m_error(std::move(errorText))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("customPickerField"));
    setCursor(Qt::PointingHandCursor);
    const TextStyle style = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface));
    m_input = bareInput(QStringLiteral("customPickerInput"), style.font(), style.color);
    m_input->setReadOnly(true);
    // Read-only fields can still take focus, so this keeps keyboard and mouse focus away from the
    // input.
    m_input->setFocusPolicy(Qt::NoFocus);
    // A click never places a cursor or selects text: the field ignores pointers.
    m_input->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_decorator = new InputDecorator(m_input, InputDecoration {}, this);
    m_decorator->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    layout->addWidget(m_decorator);
    // Comes last because rebuild() uses both m_input and m_decorator.
    rebuild();
}

void CustomPickerField::setValue(std::optional<QString> value)
{
    m_value = std::move(value);
    rebuild();
}

void CustomPickerField::setErrorText(std::optional<QString> errorText)
{
    m_error = std::move(errorText);
    rebuild();
}

void CustomPickerField::setBorderRadius(double radius)
{
    m_radius = radius;
    rebuild();
}

QString CustomPickerField::shownText() const
{
    return m_input->text();
}

void CustomPickerField::rebuild()
{
    // No value becomes empty text, which makes QLineEdit show the hint as its placeholder.
    m_input->setText(m_value.value_or(QString()));
    m_input->setPlaceholderText(m_hint);
    InputDecoration d = InputDecorations::textFieldDecoration(m_hint, m_error, [](QWidget* parent) -> QWidget* {
        return new MaterialIcon(
            QStringLiteral("keyboard_arrow_down"), 22, tokens::color(tokens::kSecondaryGrey), parent);
    });
    // The text starts where the form's text fields start theirs, under
    // the same corners.
    d.contentPadding = QMargins(
        qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(12)), qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(12)));
    // m_radius stays unscaled and is scaled on each rebuild, so repeated rebuilds do not compound
    // the factor.
    d.borderRadius = ScreenUtil::r(m_radius);
    m_decorator->setDecoration(std::move(d));
}

void CustomPickerField::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the field before releasing cancels the tap. The callback is tested too, since
    // calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
