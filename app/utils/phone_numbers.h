#pragma once

// Telephone numbers by country, from the phone-number library's metadata:
// the calling codes (ITU-T E.164, prefix-free) and each country's valid
// national numbers.

#include <QString>

namespace phone {

// The calling code (digits) at the start of `digits`, or empty when the
// digits begin with no known calling code.
QString leadingCallingCode(const QString& digits);

// Whether `national` (digits) is a valid number of the country with the
// two-letter `regionCode`, or, without one, of any country that uses
// `callingCode`.
bool isValidNationalNumber(const QString& national, const QString& callingCode, const QString& regionCode = {});

} // namespace phone
