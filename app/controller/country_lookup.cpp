/*
 * Keeps one replaceable provider in a function-local static, made at first use, and passes on its
 * answer only when both observables and their owner are there.
 */
#include "controller/country_lookup.h"

namespace country_lookup {
namespace {
Provider& provider()
{
    static Provider p;
    return p;
}
} // namespace

void setProvider(Provider p)
{
    provider() = std::move(p);
}

std::optional<DetectedCountrySource> detected()
{
    if (!provider())
        return std::nullopt;
    auto source = provider()();
    if (!source || !source->dialCode || !source->countryName || !source->owner)
        return std::nullopt;
    return source;
}

} // namespace country_lookup
