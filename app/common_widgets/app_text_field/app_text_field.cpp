/*
 * Wraps a QLineEdit or QPlainTextEdit in an InputDecorator and keeps it in step with a text
 * controller, a validator and an optional form. A user edit passes through the formatters and the
 * length limit, is written back if they changed it, and then goes to the controller, the
 * validator, the form and the onChanged callback in that order. Text set through the controller
 * takes the other way into the editor, and the shared syncing flag keeps it from being treated as
 * typing. Validator and outside messages are stored apart and merged into the one error that the
 * decorator shows.
 */
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/dt_enter_submits.h"

#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Hides the caret of a line edit.
class NoCaretStyle : public QProxyStyle {
public:
    // Reporting a caret width of 0 leaves nothing to paint, while the other metrics come from the
    // base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void applyTextStyle(QWidget* editor, const TextStyle& style, const TextStyle& hint)
{
    editor->setFont(style.font());
    QPalette pal = editor->palette();
    for (auto group : { QPalette::Active, QPalette::Inactive }) {
        pal.setColor(group, QPalette::Text, style.color);
        pal.setColor(group, QPalette::PlaceholderText, hint.color);
        pal.setColor(group, QPalette::Highlight, tokens::color(tokens::kBrandBlue));
    }
    // The disabled group gets the same text and hint colours, or Qt would grey the text of a
    // disabled field.
    pal.setColor(QPalette::Disabled, QPalette::Text, style.color);
    pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, hint.color);
    editor->setPalette(pal);
}

} // namespace

InputFormatter InputFormatters::digitsOnly()
{
    return [](const QString& text) {
        QString out;
        out.reserve(text.size());
        // Compares with the ASCII digits because QChar::isDigit would also accept those of other
        // scripts; "+1 (20)" becomes "120".
        for (QChar c : text)
            if (c >= u'0' && c <= u'9')
                out.append(c);
        return out;
    };
}

// Exactly one of line and multi is set, by the constructor, and it stays so for the field's life;
// editor() and editorText() rely on this.
struct AppTextField::Private {
    Options o;
    QPointer<AppForm> form; // the form may go first
    QPointer<TextEditingController> controller;
    QLineEdit* line = nullptr;
    QPlainTextEdit* multi = nullptr;
    InputDecorator* decorator = nullptr;
    std::optional<QString> validatorMessage;
    std::optional<QString> forcedError;
    bool obscured = true;
    bool interacted = false;
    // True while code writes into the editor, so that onEdit ignores the change signals this
    // causes.
    bool syncing = false;

    QWidget* editor() const { return line ? static_cast<QWidget*>(line) : multi; }
    QString editorText() const { return line ? line->text() : multi->toPlainText(); }

    // The validator's message wins: with "Required" from the validator and "Taken" from outside,
    // "Required" shows until validation passes, then "Taken".
    std::optional<QString> error() const { return validatorMessage ? validatorMessage : forcedError; }

    TextStyle style() const
    {
        return o.style.value_or(AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kTextOnSurface)));
    }
    TextStyle hintStyle() const
    {
        return o.hintStyle.value_or(AppTextStyle::text16StyleW400().withColor(tokens::color(tokens::kSecondaryGrey)));
    }

    InputDecoration decoration(AppTextField* self)
    {
        InputDecoration dec;
        dec.hintText = o.hintText;
        dec.hintStyle = hintStyle();
        dec.noteText = o.noteText;
        dec.errorText = error();
        dec.errorMaxLines = 2;
        dec.errorStyle = AppTextStyle::text12StyleW400().withColor(tokens::color(tokens::kWarningOrange));
        dec.prefixIcon = o.prefixIcon;
        dec.prefixText = o.prefixText;
        dec.prefixStyle = o.prefixStyle;
        dec.isDense = o.isDense;
        dec.contentPadding = o.contentPadding.value_or(QMargins(qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(12)),
            qRound(ScreenUtil::w(12)), qRound(ScreenUtil::h(12))));
        dec.filled = o.filled;
        dec.fillColor = o.fillColor;
        dec.focusColor = o.focusColor;
        dec.borderRadius = ScreenUtil::r(o.borderRadius);
        dec.enabledBorder = o.enabledBorder.value_or(FieldBorder { o.borderColor, 1, true });
        dec.focusedBorder = o.focusedBorder.value_or(FieldBorder { o.focusedBorderColor, 1.5, true });
        dec.errorBorder = FieldBorder::side(tokens::kWarningOrange, 1);
        dec.focusedErrorBorder = FieldBorder::side(tokens::kWarningOrange, 1.5);
        dec.disabledBorder = FieldBorder::side(tokens::kBorderGrey, 1);
        dec.border = o.border.value_or(FieldBorder::side(tokens::kBorderGrey, 1));
        if (o.suffixIcon) {
            dec.suffix = o.suffixIcon;
        } else if (o.isPassword) {
            // The builder lives on inside a decoration that can be copied, so it holds the field
            // through a QPointer and not a bare `this`.
            QPointer<AppTextField> guard(self);
            // Fixed when the decoration is built; setObscured makes a new decoration to get the
            // other icon.
            const bool hidden = obscured;
            dec.suffix = [guard, hidden](QWidget* parent) -> QWidget* {
                const QString iconName = hidden ? QStringLiteral("visibility_off") : QStringLiteral("visibility");
                const int size = qRound(ScreenUtil::sp(20));
                QToolButton* eye = iconToolButton(
                    iconName, size, tokens::color(tokens::kSecondaryGrey), QSize(size + 8, size + 8), parent);
                eye->setObjectName(QStringLiteral("passwordEye"));
                eye->setProperty("iconName", iconName);
                QObject::connect(eye, &QToolButton::clicked, eye, [guard] {
                    if (guard)
                        guard->setObscured(!guard->isObscured());
                });
                return eye;
            };
        }
        return dec;
    }
};

AppTextField::AppTextField(Options options, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->o = std::move(options);
    Options& o = d->o;
    d->forcedError = o.errorText;
    setObjectName(QStringLiteral("appTextField"));

    // A controller made here is a child of the field and goes with it; one passed in is only
    // watched, through a QPointer.
    d->controller = o.controller ? o.controller : new TextEditingController(o.initialValue, this);
    // A password stays on one line even with maxLines of 3, since only QLineEdit has an echo mode.
    // minLines alone does not make a field multi-line.
    const bool multiLine = !o.isPassword && o.maxLines > 1;
    if (multiLine) {
        d->multi = new QPlainTextEdit;
        d->multi->setFrameShape(QFrame::NoFrame);
        d->multi->viewport()->setAutoFillBackground(false);
        d->multi->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
        d->multi->document()->setDocumentMargin(0);
        d->multi->setPlaceholderText(o.hintText);
        d->multi->setPlainText(d->controller->text());
        d->multi->setReadOnly(o.readOnly);
        d->multi->setTabChangesFocus(true);
        d->multi->setCursorWidth(o.showCursor ? 1 : 0);
        applyTextStyle(d->multi, d->style(), d->hintStyle());
        const int lineHeight = QFontMetrics(d->style().font()).lineSpacing();
        // The height is fixed at the larger of the two counts: maxLines 3, minLines 5 and a line
        // spacing of 20 give 5 * 20 + 4 = 104 pixels.
        const int lines = std::max(o.maxLines, o.minLines.value_or(1));
        d->multi->setFixedHeight(lineHeight * lines + 4);
        d->multi->installEventFilter(this);
        // Mouse events of a scroll area arrive at its viewport and key events at the edit itself,
        // so eventFilter has to watch both.
        d->multi->viewport()->installEventFilter(this);
    } else {
        d->line = new QLineEdit;
        d->line->setFrame(false);
        d->line->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
        d->line->setPlaceholderText(o.hintText);
        d->line->setText(d->controller->text());
        // A text longer than the field shows from its start, not its end.
        d->line->setCursorPosition(0);
        d->line->setReadOnly(o.readOnly);
        d->line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (o.maxLength)
            d->line->setMaxLength(*o.maxLength);
        if (o.isPassword)
            d->line->setEchoMode(QLineEdit::Password);
        if (!o.showCursor) {
            auto* style = new NoCaretStyle;
            // setStyle does not take ownership, so the style is made a child of the edit it
            // serves.
            style->setParent(d->line);
            d->line->setStyle(style);
        }
        applyTextStyle(d->line, d->style(), d->hintStyle());
        d->line->installEventFilter(this);
    }
    QWidget* ed = d->editor();
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (o.keyboardType) {
    case TextInputType::emailAddress:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case TextInputType::phone:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case TextInputType::number:
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    case TextInputType::url:
        hints = Qt::ImhUrlCharactersOnly;
        break;
    case TextInputType::name:
        hints = Qt::ImhNone; // capitalises sentences on keyboards that can
        break;
    default:
        break;
    }
    if (o.isPassword)
        hints |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    ed->setInputMethodHints(hints);

    d->decorator = new InputDecorator(ed, d->decoration(this), this);
    auto* layout = box::column(this, { 0, 0, 0, 0 });
    layout->addWidget(d->decorator);
    setFocusProxy(ed);
    // Done once the decorator exists, so that it receives the enabled change and picks the
    // disabled outline.
    setEnabled(o.enabled);

    // User edits: filters, length limit, then the controller and the callbacks.
    auto onEdit = [this] {
        // QPlainTextEdit::textChanged also fires for text set by code, unlike
        // QLineEdit::textEdited, so without this check the writes below would run the handler
        // again.
        if (d->syncing)
            return;
        QString text = d->editorText();
        QString filtered = text;
        for (const auto& f : d->o.inputFormatters)
            filtered = f(filtered);
        if (d->o.maxLength && filtered.size() > *d->o.maxLength)
            filtered.truncate(*d->o.maxLength);
        if (filtered != text) {
            d->syncing = true;
            if (d->line) {
                // setText moves the caret to the end, so its distance from the end is kept
                // instead. With digitsOnly, typing "a" after the 2 of "123" gives "12a3" with 4 -
                // 3 = 1 character behind the caret; the filtered "123" then puts it at 3 - 1 = 2,
                // where it was.
                const int fromEnd = d->line->text().size() - d->line->cursorPosition();
                d->line->setText(filtered);
                d->line->setCursorPosition(std::max(0, int(filtered.size()) - fromEnd));
            } else {
                d->multi->setPlainText(filtered);
                d->multi->moveCursor(QTextCursor::End);
            }
            d->syncing = false;
        }
        d->interacted = true;
        if (d->controller)
            d->controller->setText(filtered, true);
        // The editor already holds the filtered text here, which matters because validate reads it
        // from there.
        if (d->o.autovalidateMode == AutovalidateMode::onUserInteraction)
            validate();
        if (d->form)
            Q_EMIT d->form->changed();
        if (d->o.onChanged)
            d->o.onChanged(filtered);
    };
    if (d->line)
        connect(d->line, &QLineEdit::textEdited, this, onEdit);
    else
        connect(d->multi, &QPlainTextEdit::textChanged, this, onEdit);

    connect(d->controller, &TextEditingController::textChanged, this, [this](const QString& text, bool fromUser) {
        if (fromUser || text == d->editorText())
            return;
        d->syncing = true;
        if (d->line) {
            d->line->setText(text);
            // setText leaves the caret at the end; a field without focus goes back to showing the
            // start of its text, a focused one keeps the caret there.
            if (!d->line->hasFocus())
                d->line->setCursorPosition(0);
        } else {
            d->multi->setPlainText(text);
        }
        d->syncing = false;
    });
    if (d->line) {
        if (o.onFieldSubmitted || o.textInputAction == TextInputAction::next)
            dt::keepsEnter(d->line);
        connect(d->line, &QLineEdit::returnPressed, this, [this] {
            if (d->o.textInputAction == TextInputAction::next)
                focusNextChild();
            if (d->o.onFieldSubmitted)
                d->o.onFieldSubmitted(d->line->text());
        });
    }
    d->form = o.form;
    if (d->form)
        d->form->addField(this);
    // Queued so that focus is set once control is back in the event loop, when the field can have
    // been placed in its window; the call is dropped if the editor is gone by then.
    if (o.autofocus)
        QMetaObject::invokeMethod(
            ed, [ed] { ed->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

AppTextField::~AppTextField()
{
    if (d->form)
        d->form->removeField(this);
}

QString AppTextField::text() const
{
    return d->editorText();
}

TextEditingController* AppTextField::controller() const
{
    return d->controller;
}

void AppTextField::setErrorText(std::optional<QString> error)
{
    d->forcedError = std::move(error);
    d->decorator->setErrorText(d->error());
}

std::optional<QString> AppTextField::currentError() const
{
    return d->error();
}

// False for a plain field, even though the stored flag starts as true.
bool AppTextField::isObscured() const
{
    return d->o.isPassword && d->obscured;
}

void AppTextField::setObscured(bool obscured)
{
    if (!d->o.isPassword || !d->line)
        return;
    // Set before decoration() is called below, which reads it to choose the icon.
    d->obscured = obscured;
    d->line->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    d->decorator->setDecoration(d->decoration(this));
}

QWidget* AppTextField::editor() const
{
    return d->editor();
}

QLineEdit* AppTextField::lineEdit() const
{
    return d->line;
}

QPlainTextEdit* AppTextField::textEdit() const
{
    return d->multi;
}

InputDecorator* AppTextField::decorator() const
{
    return d->decorator;
}

// The result covers the validator only: a field with just an outside message returns true while
// still showing it.
bool AppTextField::validate()
{
    d->validatorMessage = d->o.validator ? d->o.validator(text()) : std::nullopt;
    // An empty message means valid; if kept, it would hide the outside message in error().
    if (d->validatorMessage && d->validatorMessage->isEmpty())
        d->validatorMessage.reset();
    d->decorator->setErrorText(d->error());
    return !d->validatorMessage;
}

void AppTextField::resetValidation()
{
    d->validatorMessage.reset();
    d->decorator->setErrorText(d->error());
}

bool AppTextField::eventFilter(QObject* watched, QEvent* event)
{
    const bool onEditor = watched == d->line || watched == d->multi || (d->multi && watched == d->multi->viewport());
    // A read-only field still reports taps. The event is not consumed, so the editor handles it as
    // well.
    if (onEditor && event->type() == QEvent::MouseButtonRelease && d->o.onTap && isEnabled())
        d->o.onTap();
    if (d->multi && watched == d->multi && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // With the default action, done, Enter submits even in a multi-line field; line breaks
        // need the newline action.
        if (enter && d->o.textInputAction != TextInputAction::newline) {
            if (d->o.textInputAction == TextInputAction::next)
                focusNextChild();
            if (d->o.onFieldSubmitted)
                d->o.onFieldSubmitted(text());
            // Consumed even without a callback, so no line break is inserted.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
