#pragma once

// Number readings of the lenient contact records (detail, logs, saved lists):
// present values of another kind are taken in their text form and parsed.

#include "utils/json.h"

#include <optional>

namespace lenient {

// An integer as it is; anything else present and not null turned into text
// and parsed as a decimal integer with an optional sign (so 12.5, 3.0 and
// "1,234" give nothing).
std::optional<qint64> parsedInteger(const json::Value* value);
// `parsedInteger`, 0 when it gives nothing.
qint64 toInt(const json::Value* value);
// A number as it is; text parsed as a decimal number.
std::optional<double> parsedNumber(const json::Value* value);
// The text form of a present, non-null value; nothing otherwise.
std::optional<QString> text(const json::Value* value);
// The first of the keys whose value is present and not null, in text form.
std::optional<QString> firstText(const json::Reader& r, std::initializer_list<std::string_view> keys);

} // namespace lenient
