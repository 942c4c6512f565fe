#pragma once

// Country names for the address and telephone forms, and a default country
// guessed from the machine's public IP address. The guess asks the
// IP-geolocation service of the environment asset (6 s at most); an empty
// setting, a failure, a slow answer or a country the catalogue lacks all
// settle on India. While registered it is the country lookup's source.

#include "core/controller.h"
#include "core/observable.h"
#include "utils/country_catalogue.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class CountryController : public core::Controller {
    Q_OBJECT
public:
    CountryController();
    ~CountryController() override;

    core::RxList<QString> countries; // the names of the country asset, in its order
    core::Rx<bool> isLoading { false };
    core::Rx<QString> errorMessage;
    core::Rx<std::optional<CountryRecord>> selectedCountry;
    core::Rx<QString> dialCode; // digits without "+"
    core::Rx<QString> countryName;
    core::Rx<QString> isoCode;

    // The contact screens' names for the same observables.
    core::RxList<QString>& countryNames = countries;
    core::Rx<bool>& isCountriesLoading = isLoading;
    core::Rx<QString>& detectedDialCode = dialCode;
    core::Rx<QString>& detectedCountryName = countryName;

    QCoro::Task<> loadCountries();
    QCoro::Task<> detectCountry();
    // An ISO alpha-2 code; "IN" whenever the service gives none.
    QCoro::Task<QString> getCountryFromIP();
    std::optional<QString> getDialCodeByCountryName(const QString& name) const;

    // The longest wait for the geolocation answer (6 s).
    void setLookupTimeout(int ms) { m_lookupTimeoutMs = ms; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void applyDefaultCountry();

    int m_lookupTimeoutMs = 6000;
};
