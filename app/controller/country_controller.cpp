/*
 * Fills the country names from the catalogue and guesses a country by asking a lookup service for
 * a country code. onInit publishes dialCode and countryName through country_lookup, then starts
 * both loads; onClose withdraws them. getCountryFromIP turns a failure into the default code, and
 * detectCountry looks the code up and sets the code, record, dial code and name that belong
 * together.
 */
#include "controller/country_controller.h"

#include "controller/country_lookup.h"
#include "service/geolocation_service.h"
#include "utils/env.h"
#include "utils/json.h"
#include "utils/log.h"
#include "service/endpoint.h"

#include <QPointer>
#include <QUrl>

namespace {
const QString kDefaultCode = QStringLiteral("IN");
}

CountryController::CountryController() = default;
CountryController::~CountryController() = default;

void CountryController::onInit()
{
    QPointer<CountryController> self(this);
    // The lambda holds a QPointer, so a call after the controller's destruction yields nothing
    // instead of dangling pointers.
    country_lookup::setProvider([self]() -> std::optional<DetectedCountrySource> {
        if (!self)
            return std::nullopt;
        return DetectedCountrySource { &self->dialCode, &self->countryName, self.data() };
    });
    QCoro::connect(loadCountries(), this, [] {});
    QCoro::connect(detectCountry(), this, [] {});
}

void CountryController::onClose()
{
    // The provider goes first, so no form picks up observables that are about to be emptied.
    country_lookup::setProvider({});
    countries.clear();
    isLoading = false;
    errorMessage = QString();
    selectedCountry = std::nullopt;
    dialCode = QString();
    countryName = QString();
    isoCode = QString();
}

// Nothing here suspends, and a QCoro task starts at once, so the names are there when the call
// returns.
QCoro::Task<> CountryController::loadCountries()
{
    isLoading = true;
    // A missing or malformed asset gives no names; the flag still ends.
    countries.assign(CountryCatalogue::countryNames());
    isLoading = false;
    co_return;
}

// Members are read only before the wait, so this may finish after the controller is gone;
// detectCountry tests for that before it stores the code.
QCoro::Task<QString> CountryController::getCountryFromIP()
{
    const QString base = env::value(env::kIpGeolocationBaseUrl).trimmed();
    if (base.isEmpty())
        co_return kDefaultCode;
    // One trailing slash is dropped, so a base with or without it ends in a single "/json".
    QUrl url(base.endsWith(u'/') ? base.chopped(1) + QStringLiteral("/json") : base + QStringLiteral("/json"));
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
        qCDebug(lcApp).noquote() << "Error getting country from IP: "
                                 << "unusable service address";
        co_return kDefaultCode;
    }
    const EndpointReply reply = co_await geolocation::lookup(url.toString(), m_lookupTimeoutMs);
    if (reply.unanswered()) {
        qCDebug(lcApp).noquote() << "Error getting country from IP: " << reply.error;
        co_return kDefaultCode;
    }
    if (!reply.ok())
        co_return kDefaultCode;
    const auto body = json::parseObject(reply.body);
    if (!body)
        co_return kDefaultCode;
    const json::Reader r(*body, json::Rule::Convert);
    const QString code = r.string("countryCode");
    // An accepted HTTP status is not enough: the body must report success itself and carry a code
    // that is not blank.
    if (r.string("status") == QLatin1String("success") && !code.trimmed().isEmpty()) {
        qCDebug(lcApp).noquote() << "Country from IP:" << code;
        co_return code;
    }
    co_return kDefaultCode;
}

QCoro::Task<> CountryController::detectCountry()
{
    QPointer<CountryController> self(this);
    const QString code = co_await getCountryFromIP();
    if (!self)
        co_return;
    qCDebug(lcApp).noquote() << "Detected country code:" << code;
    if (code.isEmpty()) {
        applyDefaultCountry();
        co_return;
    }
    // Set before the catalogue is asked; for a code it lacks, applyDefaultCountry replaces this
    // with "IN" along with the rest.
    isoCode = code;
    if (const auto country = CountryCatalogue::byCode(code)) {
        selectedCountry = *country;
        dialCode = country->dialCode;
        countryName = country->name;
    } else {
        applyDefaultCountry();
    }
}

// Without an "IN" entry in the catalogue nothing is changed.
void CountryController::applyDefaultCountry()
{
    if (const auto india = CountryCatalogue::byCode(kDefaultCode)) {
        selectedCountry = *india;
        dialCode = india->dialCode;
        countryName = india->name;
        isoCode = kDefaultCode;
    }
}

std::optional<QString> CountryController::getDialCodeByCountryName(const QString& name) const
{
    if (const auto country = CountryCatalogue::byName(name))
        return country->dialCode;
    return std::nullopt;
}
