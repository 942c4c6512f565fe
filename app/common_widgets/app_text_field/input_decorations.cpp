/*
 * Draws the box, prefix, suffix, error and note lines around an editor it is handed, and builds
 * two ready-made decorations. InputDecorator works on two levels: rebuild makes the prefix and
 * suffix views anew when the whole decoration changes, and then calls refreshState, which only
 * picks the outline, fill and lines for the current state. Focus, enabled and error changes go
 * straight to refreshState, so they leave the views in place. The editor widget itself is kept
 * through all of this.
 */
#include "common_widgets/app_text_field/input_decorations.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* lineLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    // Messages are shown as they are; markup in them is not interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setContentsMargins(0, 4, 0, 0);
    return l;
}

} // namespace

// No disabled outline is set, so a disabled field takes `border`, which here is the same grey as
// the enabled one.
InputDecoration InputDecorations::textFieldDecoration(
    const QString& hint, std::optional<QString> errorText, ViewBuilder suffixIcon)
{
    InputDecoration d;
    d.hintText = hint;
    d.hintStyle = AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kSecondaryGrey));
    d.errorText = std::move(errorText);
    d.errorMaxLines = 2;
    d.errorStyle = TextStyle { ScreenUtil::sp(12), 400, tokens::color(tokens::kDestructiveRed), {} };
    d.isDense = true;
    d.contentPadding = QMargins(
        qRound(ScreenUtil::w(16)), qRound(ScreenUtil::h(12)), qRound(ScreenUtil::w(16)), qRound(ScreenUtil::h(12)));
    d.suffix = std::move(suffixIcon);
    d.borderRadius = 0;
    d.border = FieldBorder::side(tokens::kBorderGrey);
    d.enabledBorder = FieldBorder::side(tokens::kBorderGrey);
    d.focusedBorder = FieldBorder::side(tokens::kBrandBlue, 1.5);
    d.errorBorder = FieldBorder::side(tokens::kDestructiveRed);
    d.focusedErrorBorder = FieldBorder::side(tokens::kDestructiveRed, 1.5);
    return d;
}

InputDecoration InputDecorations::passwordFieldDecoration(
    const QString& hint, bool isVisible, std::function<void()> onToggle)
{
    InputDecoration d = textFieldDecoration(hint);
    // isVisible is fixed when the decoration is made, so the caller has to set a new decoration
    // after a toggle to change the icon.
    d.suffix = [isVisible, onToggle = std::move(onToggle)](QWidget* parent) -> QWidget* {
        auto* button = new QToolButton(parent);
        button->setObjectName(QStringLiteral("passwordToggle"));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        const QSize size(qRound(ScreenUtil::w(20)), qRound(ScreenUtil::h(20)));
        const SvgGenImage eye(
            isVisible ? QStringLiteral("assets/svg/eye_line.svg") : QStringLiteral("assets/svg/eye_off_line.svg"));
        button->setIcon(QIcon(eye.render(size, tokens::color(tokens::kSecondaryGrey), button->devicePixelRatioF())));
        button->setIconSize(size);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        QObject::connect(button, &QToolButton::clicked, button, [onToggle] {
            if (onToggle)
                onToggle();
        });
        return button;
    };
    return d;
}

InputDecorator::InputDecorator(QWidget* editor, InputDecoration decoration, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_decoration(std::move(decoration))
{
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    m_box = new OutlineFrame(this);
    m_box->setObjectName(QStringLiteral("fieldBox"));
    m_row = new QHBoxLayout(m_box);
    m_row->setSpacing(8);
    column->addWidget(m_box);
    m_error = lineLabel(this);
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_note = lineLabel(this);
    m_note->setObjectName(QStringLiteral("fieldNote"));
    column->addWidget(m_error);
    column->addWidget(m_note);

    // Makes the editor a child of the box, so it is deleted with it; rebuild below then places it
    // in the row.
    m_editor->setParent(m_box);
    m_editor->installEventFilter(this);
    rebuild();
}

void InputDecorator::setDecoration(InputDecoration decoration)
{
    m_decoration = std::move(decoration);
    rebuild();
}

void InputDecorator::setErrorText(std::optional<QString> error)
{
    m_decoration.errorText = std::move(error);
    refreshState();
}

// An empty message counts as no error, so it neither changes the outline nor hides the note.
bool InputDecorator::hasError() const
{
    return m_decoration.errorText.has_value() && !m_decoration.errorText->isEmpty();
}

void InputDecorator::rebuild()
{
    // Prefix and suffix views are made anew for each decoration.
    while (m_row->count() > 0)
        m_row->takeAt(0);
    delete m_prefixIcon;
    // Reset because the new decoration may have no such view, and the next rebuild deletes through
    // these pointers again.
    m_prefixIcon = nullptr;
    delete m_prefixText;
    m_prefixText = nullptr;
    delete m_suffix;
    m_suffix = nullptr;

    const InputDecoration& d = m_decoration;
    m_row->setContentsMargins(d.contentPadding);
    if (!d.prefixIcon.isEmpty()) {
        m_prefixIcon = new MaterialIcon(d.prefixIcon, 20, tokens::color(tokens::kSecondaryGrey), m_box);
        m_row->addWidget(m_prefixIcon);
    }
    if (!d.prefixText.isEmpty()) {
        m_prefixText = new QLabel(d.prefixText, m_box);
        m_prefixText->setTextFormat(Qt::PlainText);
        m_prefixText->setObjectName(QStringLiteral("fieldPrefixText"));
        d.prefixStyle.value_or(AppTextStyle::text14StyleW500()).applyTo(m_prefixText);
        m_row->addWidget(m_prefixText);
        // Takes back the row spacing of 8 (8 - 8 = 0), so the typed text follows the prefix text
        // without a gap.
        m_row->addSpacing(-8);
    }
    m_row->addWidget(m_editor, 1);
    if (d.suffix) {
        m_suffix = d.suffix(m_box);
        // A builder may return null, and the row then has no suffix.
        if (m_suffix)
            m_row->addWidget(m_suffix, 0, Qt::AlignVCenter);
    }
    m_box->setRadius(d.borderRadius);

    const TextStyle errorStyle
        = d.errorStyle.value_or(AppTextStyle::text12StyleW400().withColor(tokens::color(tokens::kWarningOrange)));
    errorStyle.applyTo(m_error);
    const QFontMetrics fm(errorStyle.font());
    // Caps the label at its allowed lines: 2 lines at a spacing of 15 plus the top margin of 4
    // give 34 pixels, and the rest of a longer message is cut off. A count of 0 still leaves one
    // line.
    m_error->setMaximumHeight(fm.lineSpacing() * std::max(1, d.errorMaxLines) + m_error->contentsMargins().top());
    AppTextStyle::text12StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)).applyTo(m_note);
    refreshState();
}

void InputDecorator::refreshState()
{
    const InputDecoration& d = m_decoration;
    const bool error = hasError();
    std::optional<FieldBorder> chosen;
    // Disabled beats error, and error beats focus; a disabled field with a message has the
    // disabled outline, though the message still shows.
    if (!isEnabled())
        chosen = d.disabledBorder;
    else if (error)
        chosen = m_focused ? d.focusedErrorBorder : d.errorBorder;
    else
        chosen = m_focused ? d.focusedBorder : d.enabledBorder;
    m_box->setBorder(chosen.value_or(d.border));
    if (d.filled)
        m_box->setFill(m_focused && d.focusColor ? *d.focusColor : d.fillColor);
    else
        m_box->setFill(std::nullopt);

    m_error->setVisible(error);
    m_error->setText(error ? *d.errorText : QString());
    // An empty note still reserves its line; the note gives way to an error.
    m_note->setVisible(d.noteText.has_value() && !error);
    m_note->setText(d.noteText.value_or(QString()));
    // At a line spacing of 15 this reserves 15 + 4 = 19 pixels, so a one-line error in the same
    // font can take the note's place without moving what lies below.
    if (d.noteText && d.noteText->isEmpty())
        m_note->setMinimumHeight(m_note->fontMetrics().lineSpacing() + m_note->contentsMargins().top());
}

bool InputDecorator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // Skips a repeated event, so focusChanged reports real changes only. The flag is set
        // before the signal, so listeners read the new value from isFocused.
        if (focused != m_focused) {
            m_focused = focused;
            refreshState();
            Q_EMIT focusChanged(focused);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InputDecorator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Also reached when a parent is disabled, since Qt passes the enabled state down to child
    // widgets.
    if (event->type() == QEvent::EnabledChange)
        refreshState();
}
