#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

std::int64_t nowMicros();
double nowSeconds();

// ISO-8601 in UTC the way the main API writes it: "2024-03-05T10:15:30Z",
// with ".ffffff" only when the microseconds are not zero.
std::string isoTime(std::int64_t micros);
std::optional<std::int64_t> parseIsoTime(std::string_view text);

} // namespace devserver
