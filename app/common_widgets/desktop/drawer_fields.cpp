/*
 * Supplies the labels and inputs of the drawer forms. `DrawerTextField` wraps a single-line or
 * multi-line editor in a decorator, keeps its text in step with a controller and registers with
 * the form, which can then validate it; the message lives in `m_error` and is checked again on
 * edits while it shows. `DrawerDateField` paints itself and opens the date picker on a click. It
 * only displays the text it is given and passes a picked date to its callback.
 */
#include "common_widgets/desktop/drawer_fields.h"
#include "utils/shown_text.h"

#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "common_widgets/date_picker/picker_dialogs.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QValidator>

namespace {
// Shared by the single-line text box and the date field, so that the two line up when placed side
// by side.
constexpr int kBoxHeight = 44;

void styleEditor(QWidget* editor)
{
    editor->setFont(dt::font(13));
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Text, dt::c(tokens::kTextOnSurface));
    pal.setColor(QPalette::PlaceholderText, dt::c(tokens::kSecondaryGrey));
    // The decorator paints the white fill and the border, so the editor must not cover them with a
    // background of its own.
    pal.setColor(QPalette::Base, Qt::transparent);
    editor->setPalette(pal);
}

// These hints only advise an input method such as an on-screen keyboard; they do not reject
// characters. `DigitsOnlyValidator` does the filtering.
Qt::InputMethodHints hintsFor(TextInputType type)
{
    switch (type) {
    case TextInputType::emailAddress:
        return Qt::ImhEmailCharactersOnly;
    case TextInputType::phone:
        return Qt::ImhDialableCharactersOnly;
    case TextInputType::number:
        return Qt::ImhFormattedNumbersOnly;
    case TextInputType::url:
        return Qt::ImhUrlCharactersOnly;
    default:
        return Qt::ImhNone;
    }
}
// Keeps the digits of what is typed or pasted, the caret after the same digits.
class DigitsOnlyValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts whatever is left, even nothing. "12a-3" with the
    // caret at 4 becomes "123" with the caret at 2, since two digits stood before it. Only 0 to 9
    // count, so digits of other scripts are dropped.
    State validate(QString& input, int& pos) const override
    {
        QString digits;
        int caret = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i] < u'0' || input[i] > u'9')
                continue;
            digits += input[i];
            if (i < pos)
                ++caret;
        }
        input = digits;
        pos = caret;
        return Acceptable;
    }
};

} // namespace

FieldBorder drawerBorder(QRgb color, double width)
{
    return FieldBorder::side(color, width);
}

DrawerFieldLabel::DrawerFieldLabel(const QString& text, bool isRequired, QWidget* parent)
    : QWidget(parent)
    , m_required(isRequired)
{
    auto* column = box::column(this, { 0, 0, 0, 8 });
    // The label is shown as rich text for the sake of the red star, so the caller's text is
    // escaped first; otherwise a "<" in it would be read as markup.
    QString html = text.toHtmlEscaped();
    if (isRequired)
        html += QStringLiteral("<span style=\"color:%1\"> *</span>").arg(dt::c(tokens::kDangerRed).name());
    m_label = new QLabel(html, this);
    m_label->setTextFormat(Qt::RichText);
    dt::setLabelStyle(m_label, 13, 500, dt::c(tokens::kSecondaryGrey));
    column->addWidget(m_label);
}

DrawerSectionTitle::DrawerSectionTitle(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    auto* column = box::column(this, { 0, 0, 0, 0 });
    m_label = dt::label(title, 14, 700, tokens::kTextOnSurface, this);
    column->addWidget(m_label);
}

DrawerTextField::DrawerTextField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("drawerTextField"));
    // A controller made here is a child of this field and goes with it; one passed in keeps its
    // parent.
    m_controller = m_o.controller ? m_o.controller : new TextEditingController(this);
    QWidget* editor = nullptr;
    // Exactly one of `m_multi` and `m_line` is set from here on, and `text()`, `editor()` and the
    // recheck below depend on that.
    if (m_o.maxLines > 1) {
        m_multi = new QPlainTextEdit;
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlaceholderText(m_o.hint);
        m_multi->setTabChangesFocus(true);
        styleEditor(m_multi);
        // Filled before the signals are connected, so the initial text is not written back to the
        // controller.
        m_multi->setPlainText(m_controller->text());
        const int lineH = QFontMetrics(m_multi->font()).lineSpacing();
        // Three lines of 16 px give 3 * 16 + 12 = 60 px.
        m_multi->setFixedHeight(lineH * m_o.maxLines + 12);
        m_multi->document()->setDocumentMargin(2);
        // Editor and controller each write to the other only when the texts differ, which ends the
        // round trip after one step. Skipping equal text also matters for the caret, since
        // `setPlainText` moves it to the start and clears the undo history.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            if (m_controller && m_controller->text() != m_multi->toPlainText())
                m_controller->setText(m_multi->toPlainText(), true);
        });
        connect(m_controller, &TextEditingController::textChanged, this, [this](const QString& t) {
            if (m_multi->toPlainText() != t)
                m_multi->setPlainText(t);
        });
        editor = m_multi;
    } else {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setPlaceholderText(m_o.hint);
        m_line->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
        m_line->setInputMethodHints(hintsFor(m_o.keyboardType));
        styleEditor(m_line);
        m_line->setFixedHeight(kBoxHeight - 2);
        if (m_o.digitsOnly)
            m_line->setValidator(new DigitsOnlyValidator(m_line));
        dt::bindText(m_line, m_controller);
        editor = m_line;
    }

    InputDecoration d;
    d.hintText = m_o.hint;
    d.hintStyle = TextStyle { 13, 400, dt::c(tokens::kSecondaryGrey), {} };
    d.isDense = true;
    d.filled = true;
    d.fillColor = Qt::white;
    d.contentPadding = m_multi ? QMargins(10, 6, 10, 6) : QMargins(12, 0, 12, 0);
    d.borderRadius = tokens::kFieldRadius;
    d.border = drawerBorder(tokens::kFieldBorder);
    d.enabledBorder = drawerBorder(tokens::kFieldBorder);
    d.disabledBorder = drawerBorder(tokens::kFieldBorder);
    d.focusedBorder = drawerBorder(tokens::kBrandBlue, 1.4);
    d.errorBorder = drawerBorder(tokens::kDangerRed);
    d.focusedErrorBorder = drawerBorder(tokens::kDangerRed, 1.4);
    d.errorStyle = TextStyle { 11.5, 400, dt::c(tokens::kDangerRed), {} };
    d.errorMaxLines = 2;
    if (m_o.keepErrorRoom) {
        // An empty note holds the line an error takes, in the note's own font.
        d.noteText = QString();
        d.errorStyle = AppTextStyle::text12StyleW400().withColor(dt::c(tokens::kDangerRed));
        // The room kept is one line high, so the message is limited to one line too.
        d.errorMaxLines = 1;
    }
    m_decorator = new InputDecorator(editor, d, this);
    auto* column = box::column(this, { 0, 0, 0, 0 });
    column->addWidget(m_decorator);
    if (m_o.maxLines <= 1)
        m_decorator->box()->setMinimumHeight(kBoxHeight);
    m_form = m_o.form;
    if (m_form)
        m_form->addField(this);
    // A message on show is checked again at each edit, so a corrected field loses it.
    const auto recheck = [this] {
        if (m_error)
            validate();
    };
    // `textEdited` reports only the user's own edits, so text set through the controller does not
    // recheck a single-line field. The multi-line `textChanged` is emitted for both.
    if (m_line)
        connect(m_line, &QLineEdit::textEdited, this, recheck);
    else
        connect(m_multi, &QPlainTextEdit::textChanged, this, recheck);
}

// The form holds a pointer to this field from the constructor on, so it must be told before the
// field goes.
DrawerTextField::~DrawerTextField()
{
    if (m_form)
        m_form->removeField(this);
}

QString DrawerTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

QWidget* DrawerTextField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

// Without a validator the field is valid, and an empty message counts as no error. The decorator
// is updated either way, so a passing check also clears an old message.
bool DrawerTextField::validate()
{
    m_error = m_o.validator ? m_o.validator(text()) : std::nullopt;
    if (m_error && m_error->isEmpty())
        m_error.reset();
    m_decorator->setErrorText(m_error);
    return !m_error;
}

// Clears the message without running the validator. With `m_error` empty, edits are not rechecked
// until the next `validate()` fails.
void DrawerTextField::resetValidation()
{
    m_error.reset();
    m_decorator->setErrorText(std::nullopt);
}

DrawerDateField::DrawerDateField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
{
    setObjectName(QStringLiteral("drawerDateField"));
    setFixedHeight(kBoxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void DrawerDateField::setValueText(const QString& text)
{
    m_o.valueText = text;
    update();
}

void DrawerDateField::setInitialDate(const QDate& date)
{
    m_o.initialDate = date;
}

// A value of spaces only counts as empty, so the hint is shown in its place.
bool DrawerDateField::showsHint() const
{
    return m_o.valueText.trimmed().isEmpty();
}

QString DrawerDateField::shownText() const
{
    return showsHint() ? m_o.hint : m_o.valueText;
}

void DrawerDateField::openPicker()
{
    m_open = true;
    update();
    // With the field as context, the callback is not run if the field is destroyed while the
    // picker is open.
    QCoro::connect(showAppDatePicker(m_o.firstDate, m_o.initialDate, m_o.lastDate), this,
        [this](const std::optional<QDate>& picked) {
            // Reached after a cancel too, where `picked` is empty and only the frame goes back to
            // normal.
            m_open = false;
            update();
            // The picked date is not stored here: a handler that wants it shown calls
            // `setValueText`, and `setInitialDate` if the picker should open on it next time.
            if (picked && m_o.onPicked)
                m_o.onPicked(*picked);
        });
}

void DrawerDateField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // While the picker is open, the frame looks like that of a focused `DrawerTextField`.
    const FieldBorder border = m_open ? drawerBorder(tokens::kBrandBlue, 1.4) : drawerBorder(tokens::kFieldBorder);
    dt::paintBox(p, rect(), tokens::kFieldRadius, Qt::white, border.color, border.width);
    // The right inset is the 12 px margin, the 18 px icon and a 6 px gap, 36 in all. A field 300
    // px wide leaves 300 - 12 - 36 = 252 px for text, and the icon starts at 270.
    const QRect textRect = rect().adjusted(12, 0, -(12 + 18 + 6), 0);
    const QFont f = dt::font(13);
    p.setFont(f);
    p.setPen(dt::c(showsHint() ? tokens::kSecondaryGrey : tokens::kTextOnSurface));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        shown_text::elided(QFontMetrics(f), shownText(), Qt::ElideRight, textRect.width()));
    icons::paint(p, QRectF(width() - 12 - 18, (height() - 18) / 2.0, 18, 18), QStringLiteral("calendar_today"),
        dt::c(tokens::kSecondaryGrey));
}

void DrawerDateField::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must land inside the field, so dragging off before letting go does not open the
    // picker.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openPicker();
}
