/*
 * Ties the phone field to a form's dial-code and country-name observables in both directions. A
 * pick in the field writes them through onCountryChanged, and a change of the code observable is
 * shown through showDialCode(), which does not report back, so the two cannot chase each other.
 */
#include "common_widgets/phone_number_field/country_code_picker_field.h"

#include "core/lifetime.h"
#include "utils/phone_numbers.h"

namespace {

PhoneNumberField::Options fieldOptions(const CountryCodePickerField::Binding& b)
{
    PhoneNumberField::Options o;
    o.controller = b.controller;
    const std::optional<QString> code = b.countryCode ? b.countryCode->peek() : std::nullopt;
    QString dial = code && !code->isEmpty() ? *code : b.fallbackDialCode;
    // The name decides only when no code is set. A code of "44" wins over any name; without a code
    // a name found in the catalogue gives its dial code, and an unknown name leaves the fallback.
    if (b.countryName && b.countryName->peek() && (!code || code->isEmpty()))
        if (const auto c = CountryCatalogue::byName(*b.countryName->peek()))
            dial = c->dialCode;
    o.dialCode = dial;
    o.hintText = b.hint.isEmpty() ? QStringLiteral("Enter phone") : b.hint;
    o.validator = b.validator ? b.validator : Validator(&CountryCodePickerField::defaultValidator);
    o.form = b.form;
    o.compact = b.compact;
    // The pointers are copied out because the callback outlives `b`. The observables must in turn
    // outlive the field.
    auto* codeRx = b.countryCode;
    auto* nameRx = b.countryName;
    o.onCountryChanged = [codeRx, nameRx](const QString& plusCode) {
        QString digits = plusCode;
        digits.remove(QLatin1Char('+'));
        // "+91" arrives here and "91" is stored. A code that the catalogue does not know leaves
        // the name as it was.
        if (nameRx)
            if (const auto c = CountryCatalogue::byDialCode(digits))
                *nameRx = std::optional<QString>(c->name);
        if (codeRx)
            *codeRx = std::optional<QString>(digits);
    };
    return o;
}

} // namespace

CountryCodePickerField::CountryCodePickerField(Binding binding, QWidget* parent)
    : PhoneNumberField(fieldOptions(binding), parent)
{
    // The box shows the code the form holds and will send, now and after
    // every later change (a prefill, the detected country, a pick).
    if (auto* codeRx = binding.countryCode) {
        if (codeRx->peek() && !codeRx->peek()->isEmpty())
            showDialCode(*codeRx->peek());
        // A pick made in this field comes back here too, but its code is already the shown one, so
        // showDialCode() returns early.
        codeRx->changes(core::lifetimeOf(this), [this](const std::optional<QString>& code) {
            if (code && !code->isEmpty())
                showDialCode(*code);
        });
    }
}

std::optional<ParsedPhone> CountryCodePickerField::parsePhoneNumber(const QString& phone)
{
    const auto split = phone::splitInternational(phone);
    if (!split)
        return std::nullopt;
    return ParsedPhone { split->callingCode, split->national };
}

std::optional<QString> CountryCodePickerField::defaultValidator(const QString& value)
{
    QString digits;
    for (QChar c : value)
        if (c.isDigit())
            digits.append(c);
    // Separators are not counted: "98765 43210" has ten digits and passes, while nine digits fail.
    if (digits.isEmpty() || digits.size() == 10)
        return std::nullopt;
    return QStringLiteral("Enter a valid phone number");
}
