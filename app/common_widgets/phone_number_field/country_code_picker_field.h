#pragma once

// The dial-code phone field of the forms: the kit's phone field bound to a
// caller's dial-code and country-name observables (digits without "+"); it
// shows the bound code, also when it changes later. And the splitter of
// stored numbers the forms and drawers prefill with.

#include "common_widgets/phone_number_field/phone_number_field.h"
#include "core/observable.h"

#include <optional>

struct ParsedPhone {
    QString countryCode; // digits
    QString number;
    bool operator==(const ParsedPhone&) const = default;
};

class CountryCodePickerField : public PhoneNumberField {
    Q_OBJECT
public:
    struct Binding {
        TextEditingController* controller = nullptr;
        core::Rx<std::optional<QString>>* countryCode = nullptr;
        core::Rx<std::optional<QString>>* countryName = nullptr; // may be null
        QString hint; // "Enter phone" when empty
        Validator validator; // the ten-digit rule when empty
        AppForm* form = nullptr;
        QString fallbackDialCode = QStringLiteral("91");
        bool compact = false; // PhoneNumberField::Options::compact
    };
    explicit CountryCodePickerField(Binding binding, QWidget* parent = nullptr);

    // A stored number split at its calling code (`phone::splitInternational`);
    // nothing for a number without "+" and a known code.
    static std::optional<ParsedPhone> parsePhoneNumber(const QString& phone);
    // Digits only: empty passes, anything but ten digits does not.
    static std::optional<QString> defaultValidator(const QString& value);
};
