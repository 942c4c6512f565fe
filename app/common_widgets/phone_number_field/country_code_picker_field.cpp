#include "common_widgets/phone_number_field/country_code_picker_field.h"

#include <QRegularExpression>

namespace {

PhoneNumberField::Options fieldOptions(const CountryCodePickerField::Binding& b)
{
    PhoneNumberField::Options o;
    o.controller = b.controller;
    const std::optional<QString> code = b.countryCode ? b.countryCode->peek() : std::nullopt;
    QString dial = code && !code->isEmpty() ? *code : b.fallbackDialCode;
    if (b.countryName && b.countryName->peek() && (!code || code->isEmpty()))
        if (const auto c = CountryCatalogue::byName(*b.countryName->peek()))
            dial = c->dialCode;
    o.dialCode = dial;
    o.hintText = b.hint.isEmpty() ? QStringLiteral("Enter phone") : b.hint;
    o.validator = b.validator ? b.validator : Validator(&CountryCodePickerField::defaultValidator);
    o.form = b.form;
    auto* codeRx = b.countryCode;
    auto* nameRx = b.countryName;
    o.onCountryChanged = [codeRx, nameRx](const QString& plusCode) {
        QString digits = plusCode;
        digits.remove(QLatin1Char('+'));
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
}

std::optional<ParsedPhone> CountryCodePickerField::parsePhoneNumber(const QString& phone)
{
    if (phone.isEmpty())
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[\\s\\-()]"));
    QString text = phone;
    text.remove(separators);
    if (!text.startsWith(QLatin1Char('+')))
        return std::nullopt;
    const QString digits = text.mid(1);
    int codeLength = 0;
    if (digits.size() >= 13)
        codeLength = 3;
    else if (digits.size() == 12)
        codeLength = 2;
    else if (digits.size() == 11)
        codeLength = 1;
    else
        return std::nullopt;
    return ParsedPhone { digits.left(codeLength), digits.mid(codeLength) };
}

std::optional<QString> CountryCodePickerField::defaultValidator(const QString& value)
{
    QString digits;
    for (QChar c : value)
        if (c.isDigit())
            digits.append(c);
    if (digits.isEmpty() || digits.size() == 10)
        return std::nullopt;
    return QStringLiteral("Enter a valid phone number");
}
