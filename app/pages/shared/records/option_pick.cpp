/*
 * Offers a controller's names in a single-choice sheet once the cases with nothing to offer are
 * ruled out. Countries are read as they stand, while industries are awaited first. Each early exit
 * gives nullopt, so the result alone does not tell a caller whether a toast was shown.
 */
#include "pages/shared/records/option_pick.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "controller/country_controller.h"
#include "controller/home_options.h"

namespace option_pick {

std::optional<QStringList> countryNames(const CountryController& countries, ToastType whenEmpty)
{
    // Tested before emptiness, so a list still empty during a load is reported as loading, not as
    // "No countries available".
    if (countries.isCountriesLoading.peek()) {
        customSnackBar(QStringLiteral("Loading countries..."), ToastType::warning);
        return std::nullopt;
    }
    QStringList all = countries.countryNames.peek();
    if (all.isEmpty()) {
        customSnackBar(QStringLiteral("No countries available"), whenEmpty);
        return std::nullopt;
    }
    return all;
}

QCoro::Task<std::optional<QString>> pickCountry(QPointer<CountryController> countries, QString title)
{
    if (!countries)
        co_return std::nullopt;
    const std::optional<QStringList> shown = countryNames(*countries);
    if (!shown)
        co_return std::nullopt;
    co_return co_await CustomBottomSheet::showSingle<QString>([](const QString& n) { return n; }, *shown, title);
}

QCoro::Task<std::optional<QString>> pickIndustry(QPointer<QObject> owner, bool sayWithoutHome)
{
    // Held weakly because the controller may be destroyed while the load below is suspended.
    QPointer<HomeOptions> home(HomeOptions::find());
    if (!home) {
        if (sayWithoutHome)
            customSnackBar(QStringLiteral("No industries found"), ToastType::warning);
        co_return std::nullopt;
    }
    co_await home->ensureIndustriesLoaded();
    // Both pointers are tested again after the suspension; if either object went meanwhile, the
    // pick ends without a toast.
    if (!owner || !home)
        co_return std::nullopt;
    if (home->isIndustriesLoading.peek()) {
        customSnackBar(QStringLiteral("Loading industries..."), ToastType::warning);
        co_return std::nullopt;
    }
    // The error is tested before the names, so a failed load that left no names is not reported as
    // "No industries found".
    if (!home->industriesError.peek().isEmpty()) {
        customSnackBar(QStringLiteral("Failed to load industries"), ToastType::warning);
        co_return std::nullopt;
    }
    const QStringList names = home->industryNameList();
    if (names.isEmpty()) {
        customSnackBar(QStringLiteral("No industries found"), ToastType::warning);
        co_return std::nullopt;
    }
    co_return co_await CustomBottomSheet::showSingle<QString>(
        [](const QString& n) { return n; }, names, QStringLiteral("Select Industry"));
}

} // namespace option_pick
