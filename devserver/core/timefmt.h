#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The stand-in's clock: the system's, or, once started at a chosen instant
// (`Options::startAt`, the program's --now), that instant plus the time
// since. One for the process: a test starts one server at a time on it.
std::int64_t nowMicros();
double nowSeconds();
void startClockAt(std::int64_t micros);
void useSystemClock();
// Days since 1970-01-01 of the clock's local date: the seed's "today".
int localToday();
// The instant (microseconds since the epoch) of the local time `hour`:`minute`
// on the local day `days`; 1 Monday to 7 Sunday of that day.
std::int64_t localTimeOn(int days, int hour, int minute = 0);
int weekdayOf(int days);

// ISO-8601 in UTC the way the main API writes it: "2024-03-05T10:15:30Z",
// with ".ffffff" only when the microseconds are not zero.
std::string isoTime(std::int64_t micros);
std::optional<std::int64_t> parseIsoTime(std::string_view text);

} // namespace devserver
