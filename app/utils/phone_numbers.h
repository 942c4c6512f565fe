#pragma once

// Telephone numbers by country, from the phone-number library's metadata:
// the calling codes (ITU-T E.164, prefix-free) and each country's valid
// national numbers.

#include <QString>

#include <optional>

namespace phone {

struct SplitNumber {
    QString callingCode; // digits
    QString national; // digits
    bool operator==(const SplitNumber&) const = default;
};

// An international number ("+" and digits; blanks, "-", "." and brackets may
// stand between them) split at its calling code. Nothing for a text without
// "+", with other characters, or whose digits begin with no known code. The
// rest need not be a valid number: `isValidNationalNumber` judges that.
std::optional<SplitNumber> splitInternational(const QString& text);

// The calling code (digits) at the start of `digits`, or empty when the
// digits begin with no known calling code.
QString leadingCallingCode(const QString& digits);

// Whether `national` (digits) is a valid number of the country with the
// two-letter `regionCode`, or, without one, of any country that uses
// `callingCode`.
bool isValidNationalNumber(const QString& national, const QString& callingCode, const QString& regionCode = {});

// The national number of a pasted full international number (the field's
// text went from `before` to `after`, digits only, by more than one
// keystroke): `after` without the leading `dialCode` when ten digits follow
// it. Nothing for typing, a deletion, or a pasted national number, even one
// whose first digits are the code's.
std::optional<QString> nationalOfPastedNumber(const QString& before, const QString& after, const QString& dialCode);

// A stored number as a list or card shows it: a valid international number
// in the library's international layout ("+14155550100" reads
// "+1 415-555-0100"); anything else as stored, trimmed.
QString displayed(const QString& stored);

} // namespace phone
