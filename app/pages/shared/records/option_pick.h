#pragma once

// The country and the industry a compact form picks, each from the names a
// controller holds, in a sheet of one choice. While they load, when they
// failed or when there are none, a toast says so ("Loading countries...",
// "No countries available", "Loading industries...", "Failed to load
// industries", "No industries found") and nothing is shown.

#include "utils/toast.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>

#include <optional>

class CountryController;

namespace option_pick {

// The country names to pick from; none (after the toast) while they load
// or when there are none (that toast of `whenEmpty`).
std::optional<QStringList> countryNames(const CountryController& countries, ToastType whenEmpty = ToastType::warning);

// The sheet titled `title` over those names; none when it could not be
// shown, `countries` is gone or nothing was chosen.
QCoro::Task<std::optional<QString>> pickCountry(QPointer<CountryController> countries, QString title);

// "Select Industry" over the home controller's industries, loaded first;
// none when they could not be shown, nothing was chosen or `owner` went
// while they loaded. Without a home controller, "No industries found" when
// `sayWithoutHome`.
QCoro::Task<std::optional<QString>> pickIndustry(QPointer<QObject> owner, bool sayWithoutHome);

} // namespace option_pick
