/*
 * Wraps the kit's AppTextField in the look of the auth card and adds a password variant with an
 * eye button. AuthTextField keeps its options in m_o as the one source for its decoration: each
 * setter that alters the hint, prefix or suffix updates m_o first, then redecorate() builds the
 * whole decoration again. The password variant holds no visibility state of its own; a click on
 * the eye asks the caller to toggle, and the observable's change comes back to update both echo
 * mode and eye.
 */
#include "common_widgets/desktop_auth_layout/auth_text_field.h"

#include "common_widgets/icons/icon_button.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/observable.h"
#include "utils/design_tokens.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const TextStyle kInputStyle { 13, 400, QColor::fromRgba(tokens::kTextOnSurface), {} };
const TextStyle kHintStyle { 13, 400, QColor::fromRgba(tokens::kSecondaryGrey), {} };
} // namespace

InputDecoration authInputDecoration(const QString& hint, const QString& prefixIcon,
    std::optional<TextStyle> prefixStyle, const QString& prefixText, ViewBuilder suffix)
{
    InputDecoration d;
    d.hintText = hint;
    d.hintStyle = kHintStyle;
    d.errorStyle = TextStyle { 11, 400, tokens::color(tokens::kWarningOrange), {} };
    d.errorMaxLines = 2;
    d.prefixIcon = prefixIcon;
    d.prefixStyle = std::move(prefixStyle);
    d.prefixText = prefixText;
    d.suffix = std::move(suffix);
    d.isDense = true;
    // A suffix button is taller than a line of text: the box keeps its height
    // (kAuthFieldHeight) and the padding above and below gives way.
    d.contentPadding = d.suffix ? QMargins(14, 5, 6, 5) : QMargins(14, 12, 14, 12);
    d.filled = true;
    d.fillColor = Qt::white;
    d.borderRadius = tokens::kAuthFieldRadius;
    d.border = FieldBorder::side(tokens::kBorderGrey);
    d.enabledBorder = FieldBorder::side(tokens::kBorderGrey);
    // The two focused borders are given a width of 1.5, so focus stays visible in the error state
    // too, where the colour remains orange.
    d.focusedBorder = FieldBorder::side(tokens::kBrandBlue, 1.5);
    d.errorBorder = FieldBorder::side(tokens::kWarningOrange);
    d.focusedErrorBorder = FieldBorder::side(tokens::kWarningOrange, 1.5);
    d.disabledBorder = FieldBorder::side(tokens::kBorderGrey);
    return d;
}

// The returned builder captures the state by value, so an eye never changes its glyph. To show
// another state, a new builder has to be set.
ViewBuilder authEyeButton(bool textVisible, std::function<void()> onToggle)
{
    return [textVisible, onToggle = std::move(onToggle)](QWidget* parent) -> QWidget* {
        const QString name = textVisible ? QStringLiteral("visibility") : QStringLiteral("visibility_off");
        QToolButton* eye = centredGlyphButton(
            QSize(44, 36),
            [&](QWidget* on) -> QWidget* {
                return new MaterialIcon(name, 18, tokens::color(tokens::kSecondaryGrey), on);
            },
            parent);
        eye->setObjectName(QStringLiteral("passwordEye"));
        // A click on the eye leaves the focus and the caret in the text field, and Tab passes over
        // the button.
        eye->setFocusPolicy(Qt::NoFocus);
        eye->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
        eye->setProperty("iconName", name);
        // Deferred: the toggle rebuilds the decoration, which replaces this button.
        QPointer<QWidget> box(parent);
        // The call is queued on the box that holds the eye, not on the eye, and carries its own
        // copy of onToggle. It therefore still runs when the eye is deleted meanwhile, and is
        // dropped when the box itself goes. An empty onToggle makes the click do nothing.
        QObject::connect(eye, &QToolButton::clicked, eye, [onToggle, box] {
            if (onToggle && box)
                QMetaObject::invokeMethod(box, onToggle, Qt::QueuedConnection);
        });
        return eye;
    };
}

AuthTextField::AuthTextField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("authTextField"));
    // The options are copied from m_o, not moved, because redecorate() and the setters go on using
    // m_o.
    AppTextField::Options o;
    o.controller = m_o.controller;
    o.hintText = m_o.hint;
    o.validator = m_o.validator;
    o.onChanged = m_o.onChanged;
    o.onFieldSubmitted = m_o.onSubmitted;
    o.keyboardType = m_o.keyboardType;
    o.inputFormatters = m_o.inputFormatters;
    o.maxLength = m_o.maxLength;
    o.autovalidateMode = m_o.autovalidateMode;
    o.form = m_o.form;
    o.style = kInputStyle;
    o.hintStyle = kHintStyle;
    m_field = new AppTextField(std::move(o), this);
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    layout->addWidget(m_field);
    // setFocus() on this wrapper goes to the inner field, so callers need not know about it.
    setFocusProxy(m_field);
    if (QLineEdit* line = lineEdit()) {
        line->setMinimumHeight(22);
        if (m_o.obscured) {
            line->setEchoMode(QLineEdit::Password);
            // The flags are added to the hints already on the line, so those stay in force.
            line->setInputMethodHints(line->inputMethodHints() | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        }
    }
    m_field->decorator()->box()->setFixedHeight(tokens::kAuthFieldHeight);
    connect(m_field->decorator(), &InputDecorator::focusChanged, this, &AuthTextField::focusChanged);
    // Comes last because it reads the error from m_field and sets the decoration on its decorator,
    // so both must exist.
    redecorate();
}

AuthTextField::~AuthTextField()
{
    // A field deleted while it has the focus loses it in QWidget's destructor,
    // when this class is already gone: the focus relay must not reach it then.
    disconnect(m_field->decorator(), nullptr, this, nullptr);
}

QLineEdit* AuthTextField::lineEdit() const
{
    return m_field->lineEdit();
}

QString AuthTextField::text() const
{
    return m_field->text();
}

std::optional<QString> AuthTextField::currentError() const
{
    return m_field->currentError();
}

void AuthTextField::redecorate()
{
    InputDecoration d = authInputDecoration(m_o.hint, m_o.prefixIcon, m_o.prefixStyle, m_o.prefixText, m_o.suffix);
    // A fresh decoration carries no error. Without this line a new hint, prefix or suffix would
    // wipe a message that is being shown.
    d.errorText = m_field->currentError();
    m_field->decorator()->setDecoration(std::move(d));
}

void AuthTextField::setHint(const QString& hint)
{
    m_o.hint = hint;
    if (QLineEdit* line = lineEdit())
        line->setPlaceholderText(hint);
    redecorate();
}

void AuthTextField::setPrefixText(const QString& prefixText)
{
    if (m_o.prefixText == prefixText)
        return;
    m_o.prefixText = prefixText;
    redecorate();
}

// Unlike setPrefixText there is no check for an equal value, as function objects cannot be
// compared; each call rebuilds the decoration. An empty builder removes the suffix and brings back
// the wider padding.
void AuthTextField::setSuffix(ViewBuilder suffix)
{
    m_o.suffix = std::move(suffix);
    redecorate();
}

// Changes only how the text is displayed, not the text. The eye is not touched, so whoever calls
// this must also set a matching suffix.
void AuthTextField::setObscured(bool obscured)
{
    m_o.obscured = obscured;
    if (QLineEdit* line = lineEdit())
        line->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

AuthTextField* authPasswordField(
    AuthTextField::Options options, const core::Rx<bool>& visible, std::function<void()> toggle, QWidget* parent)
{
    // Set before the field is built, so the text is masked from the start, whatever `visible`
    // reports later.
    options.obscured = true;
    auto* field = new AuthTextField(std::move(options), parent);
    // For shown = true the echo mode becomes normal and the eye gets the "visibility" glyph; for
    // false the text is masked with "visibility_off". Both are set in the same callback so that
    // they cannot disagree, and the copied toggle is handed to each new eye.
    visible.subscribe(core::lifetimeOf(field), [field, toggle](bool shown) {
        field->setObscured(!shown);
        field->setSuffix(authEyeButton(shown, toggle));
    });
    return field;
}
