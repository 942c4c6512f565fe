/*
 * Shows a phone number as a code box beside an input, in one of two modes. A national number is
 * digits with the country from m_country; a whole number, one that starts with "+", keeps its
 * punctuation and carries its own code. m_whole holds the mode and m_wholeEdited whether the user
 * has changed such a number, which decides how validate() treats it. User edits flow from the
 * input to the controller, changes made by code flow the other way, and refresh() redraws from the
 * resulting state.
 */
#include "common_widgets/phone_number_field/phone_number_field.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/app_text_field/outline_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/text_editing_controller.h"
#include "common_widgets/country_picker/country_picker_drawer.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Shared by the code box and the number box, so the two line up in their row.
constexpr int kPhoneNumberFieldHeight = 44;

TextStyle sized(double px, QRgb color, int weight = 400)
{
    TextStyle s;
    s.pixelSize = px;
    s.weight = weight;
    s.color = tokens::color(color);
    return s;
}

// A whole number ("+" first) keeps its digits, blanks, dashes, dots and
// brackets; any other keeps its digits only.
QString shownNumber(const QString& text)
{
    if (!text.trimmed().startsWith(u'+'))
        return InputFormatters::digitsOnly()(text);
    QString kept;
    // A "+" is kept only as the first character, so "+44 20+7" becomes "+44 207".
    for (QChar c : text.trimmed())
        if (c.isDigit() || (c == u'+' && kept.isEmpty()) || c == u' ' || c == u'-' || c == u'.' || c == u'('
            || c == u')')
            kept.append(c);
    return kept;
}

bool isWholeNumber(const QString& text)
{
    return text.trimmed().startsWith(u'+');
}

} // namespace

// Accepts the code with or without "+". An empty or unknown code gives India, and the literal
// record stands in if the catalogue has no "IN" entry, so the field starts with a usable country.
CountryRecord PhoneNumberField::resolve(const QString& dialCode)
{
    const QString digits = QString(dialCode).remove(u'+').trimmed();
    if (!digits.isEmpty())
        if (auto found = CountryCatalogue::byDialCode(digits))
            return *found;
    return CountryCatalogue::byCode(QStringLiteral("IN"))
        .value_or(CountryRecord { QStringLiteral("India"), QStringLiteral("IN"), QStringLiteral("91") });
}

PhoneNumberField::PhoneNumberField(Options options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_controller(m_o.controller)
    , m_country(resolve(m_o.dialCode))
{
    setObjectName(QStringLiteral("phoneNumberField"));
    // Without a caller's controller the field makes its own, parented to itself so that it goes
    // with the field.
    if (!m_controller)
        m_controller = new TextEditingController(this);

    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);

    m_codeBox = new OutlineFrame(this);
    m_codeBox->setObjectName(QStringLiteral("phoneCodeBox"));
    m_codeBox->setFixedHeight(kPhoneNumberFieldHeight);
    m_codeBox->setFill(Qt::white);
    m_codeBox->setRadius(6);
    m_codeBox->setCursor(Qt::PointingHandCursor);
    m_codeBox->installEventFilter(this);
    auto* codeRow = box::row(m_codeBox, { 12, 0, 12, 0 }, 4);
    m_codeLabel = new QLabel(m_codeBox);
    m_codeLabel->setTextFormat(Qt::PlainText);
    m_codeLabel->setObjectName(QStringLiteral("phoneCode"));
    const double px = m_o.compact ? 16 : 13;
    sized(px, tokens::kTextOnSurface).applyTo(m_codeLabel);
    // The label and the arrow let the mouse through, so the release reaches m_codeBox, the widget
    // that eventFilter() watches.
    m_codeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    codeRow->addWidget(m_codeLabel);
    auto* arrow = m_o.compact
        ? new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 22, tokens::color(tokens::kSecondaryGrey), m_codeBox)
        : new MaterialIcon(QStringLiteral("arrow_drop_down"), 18, tokens::color(tokens::kSecondaryGrey), m_codeBox);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    codeRow->addWidget(arrow);
    row->addWidget(m_codeBox);

    const TextStyle text = sized(px, tokens::kTextOnSurface);
    m_input = bareInput(QStringLiteral("phoneNumber"), text.font(), text.color);
    m_input->setPlaceholderText(m_o.hintText);
    m_input->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_input->setText(shownNumber(m_controller->text()));
    m_whole = isWholeNumber(m_controller->text());
    // Starts with an empty decoration; the refresh() that ends the constructor gives it its
    // borders, fill and padding.
    m_numberBox = new InputDecorator(m_input, InputDecoration {}, this);
    m_numberBox->setFixedHeight(kPhoneNumberFieldHeight);
    row->addWidget(m_numberBox, 1);
    column->addLayout(row);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setObjectName(QStringLiteral("phoneError"));
    m_errorLabel->setContentsMargins(2, 6, 0, 0);
    sized(11.5, tokens::kErrorRed).applyTo(m_errorLabel);
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);

    // Only digits stay, typed or pasted.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // Only a number shown whole (as stored) keeps its "+" and blanks when
        // edited; anything typed or pasted into the national number is digits.
        const QString digits = m_whole ? shownNumber(typed) : InputFormatters::digitsOnly()(typed);
        // Editing can end the whole mode but not start it. Deleting the "+" of "+44 20" turns it
        // into a national number, while a "+" typed into a national number has already been
        // stripped.
        const bool whole = m_whole && isWholeNumber(digits);
        m_wholeEdited = whole;
        if (whole != m_whole) {
            m_whole = whole;
            refresh();
        }
        if (digits != typed) {
            // The cursor is kept by its distance from the end, as setText() would move it there.
            // With "98a76" and the cursor after the "a", two characters follow it; the text
            // becomes "9876" and the cursor goes to 4 - 2 = 2, between the 8 and the 7.
            const int fromEnd = typed.size() - m_input->cursorPosition();
            m_syncing = true;
            m_input->setText(digits);
            m_input->setCursorPosition(std::max(0, int(digits.size()) - fromEnd));
            m_syncing = false;
        }
        // `true` marks the text as the user's, so the textChanged handler below does not write it
        // back into the input.
        if (m_controller)
            m_controller->setText(digits, true);
        // A message on show is checked again, so a corrected number loses it.
        if (m_error)
            validate();
        if (m_form)
            Q_EMIT m_form->changed();
    });
    connect(m_controller, &TextEditingController::textChanged, this, [this](const QString& t, bool fromUser) {
        // Only text set by code is taken over here. It counts as unedited, so a stored whole
        // number is accepted by validate() until the user changes it.
        if (!fromUser && t != m_input->text()) {
            m_input->setText(shownNumber(t));
            m_whole = isWholeNumber(t);
            m_wholeEdited = false;
            refresh();
        }
    });
    m_form = m_o.form;
    if (m_form)
        m_form->addField(this);
    refresh();
}

PhoneNumberField::~PhoneNumberField()
{
    // Undoes the addField() of the constructor, so the form does not keep a pointer to a destroyed
    // field.
    if (m_form)
        m_form->removeField(this);
}

QString PhoneNumberField::dialCode() const
{
    return QStringLiteral("+") + m_country.dialCode;
}

// The text as shown: for a whole number it includes the "+" and the punctuation, and dialCode()
// does not belong in front of it.
QString PhoneNumberField::number() const
{
    return m_input->text();
}

void PhoneNumberField::setCountry(const CountryRecord& country)
{
    if (m_whole) {
        // A code chosen for a whole number: its digits become the number.
        const QString digits = InputFormatters::digitsOnly()(m_input->text());
        m_whole = false;
        m_wholeEdited = false;
        m_input->setText(digits);
        if (m_controller)
            m_controller->setText(digits, true);
    }
    // The country is set before the callback runs, because dialCode() reads it, and because a
    // bound form that answers with showDialCode() then finds the code already on show.
    m_country = country;
    refresh();
    if (m_o.onCountryChanged)
        m_o.onCountryChanged(dialCode());
}

// Changes the box without calling onCountryChanged and without touching the number, unlike
// setCountry(). An empty code is ignored.
void PhoneNumberField::showDialCode(const QString& code)
{
    const QString digits = QString(code).remove(u'+').trimmed();
    if (digits.isEmpty() || digits == m_country.dialCode)
        return;
    // Where resolve() would fall back to India, an unknown code is kept here in a record without a
    // name, so "999" would be shown as "+999".
    m_country = CountryCatalogue::byDialCode(digits).value_or(CountryRecord { QString(), QString(), digits });
    refresh();
}

void PhoneNumberField::pickCountry()
{
    // The drawer may call back after the field is gone, so the callback holds a guarded pointer.
    QPointer<PhoneNumberField> self(this);
    showCountryPickerDrawer([self](const CountryRecord& c) {
        if (self)
            self->setCountry(c);
    });
}

bool PhoneNumberField::validate()
{
    if (m_whole) {
        const qsizetype digits = InputFormatters::digitsOnly()(number()).size();
        // A whole number does not go through the caller's validator. Unedited it passes as stored;
        // edited it needs 8 to 15 digits, the code included: "+44 20 7946" has eight and passes,
        // "+44 20 794" has seven and fails.
        m_error = !m_wholeEdited || (digits >= 8 && digits <= 15)
            ? std::nullopt
            : std::optional<QString>(QStringLiteral("Enter a valid phone number"));
        refresh();
        return !m_error;
    }
    // With no validator set, a national number passes.
    m_error = m_o.validator ? m_o.validator(number()) : std::nullopt;
    refresh();
    return !m_error;
}

void PhoneNumberField::resetValidation()
{
    m_error.reset();
    refresh();
}

// Draws the code, the borders and the message from m_whole, m_country and m_error. It has to be
// called after a change to any of them, as nothing else updates these widgets.
void PhoneNumberField::refresh()
{
    // A whole number carries its own code.
    m_codeLabel->setText(m_whole ? QStringLiteral("—") : dialCode());
    const bool hasError = m_error.has_value();
    m_codeBox->setBorder(FieldBorder::side(hasError ? tokens::kErrorRed : tokens::kFieldBorder, 1));
    InputDecoration dec;
    dec.hintText = m_o.hintText;
    dec.isDense = true;
    dec.contentPadding = QMargins(12, 0, 12, 0);
    dec.fillColor = Qt::white;
    dec.borderRadius = 6;
    dec.border = FieldBorder::side(hasError ? tokens::kErrorRed : tokens::kFieldBorder, 1);
    dec.focusedBorder = FieldBorder::side(hasError ? tokens::kErrorRed : tokens::kBrandBlue, 1.4);
    m_numberBox->setDecoration(dec);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(hasError);
}

bool PhoneNumberField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_codeBox && event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // A release outside the box does not open the picker, so a press can be cancelled by
        // dragging away. The event is still passed on to the box.
        if (me->button() == Qt::LeftButton && m_codeBox->rect().contains(me->position().toPoint()))
            pickCountry();
    }
    return QWidget::eventFilter(watched, event);
}
