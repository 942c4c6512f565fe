#pragma once

// The detected country as the sign-up form reads it. Country detection
// (CountryController) offers its observable dial code and country name
// through a provider set here once it is registered; without one the
// lookup finds nothing and forms keep their own default ("+91").

#include "core/observable.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

struct DetectedCountrySource {
    const core::Rx<QString>* dialCode = nullptr; // digits without "+", empty until detected
    const core::Rx<QString>* countryName = nullptr;
    QPointer<QObject> owner; // the observables die with it
};

namespace country_lookup {

using Provider = std::function<std::optional<DetectedCountrySource>()>;

// Replaces the provider; an empty one turns the lookup off.
void setProvider(Provider provider);
// The source, or nothing when no detection is registered (or it failed).
std::optional<DetectedCountrySource> detected();

} // namespace country_lookup
