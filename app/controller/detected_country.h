#pragma once

// A member form's country from the country the program detected: the form's
// dial code, country and phone country take it once it is known, unless a
// dial code was chosen meanwhile.

#include "controller/country_controller.h"
#include "core/service_locator.h"

#include <QPointer>

namespace detected_country {

// `Form` is a controller with `selectedDialCode`, `selectedCountry` and
// `phoneCountry` (optional texts).
template <class Form> void fill(Form* form)
{
    CountryController* country = core::isRegistered<CountryController>() ? core::find<CountryController>() : nullptr;
    if (!country)
        return;
    auto take = [form, country] {
        form->selectedDialCode = std::optional<QString>(country->detectedDialCode.peek());
        form->selectedCountry = std::optional<QString>(country->detectedCountryName.peek());
        form->phoneCountry = std::optional<QString>(country->detectedCountryName.peek());
    };
    if (!country->detectedDialCode.peek().isEmpty()) {
        take();
        return;
    }
    QPointer<CountryController> guard(country);
    country->detectedDialCode.changes(form->lifetime(), [form, guard, take](const QString& code) {
        if (guard && !code.isEmpty() && !form->selectedDialCode.peek())
            take();
    });
}

} // namespace detected_country
