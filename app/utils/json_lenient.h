#pragma once

// Number rules of records whose server writes counts and rates in any form
// (the statistics answers), apart from the reader's whole-integer rule:
// - `truncatedInteger`: a JSON integer unchanged; a fraction truncated toward
//   zero (42.9 is 42); a text parsed as a decimal number, exponents too
//   ("12.7" is 12, "1e3" is 1000), then truncated; anything else, a text that
//   does not parse and missing or null values are 0.
// - `lenientDouble`: a number as it is (an integer converted); a text parsed
//   as a decimal number; anything else 0.
// Neither ever fails; a value past the integer range or not finite is 0.

#include "utils/json.h"

namespace json {

qint64 truncatedInteger(const Value* value);
double lenientDouble(const Value* value);
// A text's decimal number, as `lenientDouble` reads it; none for a text that
// does not parse or is not finite.
std::optional<double> textNumber(const Value& text);

inline qint64 truncatedInteger(const Reader& r, std::string_view key)
{
    return truncatedInteger(r.get(key));
}
inline double lenientDouble(const Reader& r, std::string_view key)
{
    return lenientDouble(r.get(key));
}

} // namespace json
