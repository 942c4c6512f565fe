#pragma once

#include <string>
#include <string_view>

namespace devserver {

class StoreData;
class SeedFiles;

// Fills the core contacts and the contact area's tables (CrmData); runs
// after the users are seeded.
void seedContactArea(StoreData& data, const SeedFiles& files);

// A whole number as a business of `city` lists it: `dial`, the city's area
// digits and `line` (four digits) last, "+1 510 555 1312". A city the table
// lacks takes the first area of its dial code.
std::string seedPhone(std::string_view city, std::string_view dial, int line);

} // namespace devserver
