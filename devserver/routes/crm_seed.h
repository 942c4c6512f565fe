#pragma once

namespace devserver {

class StoreData;
class SeedFiles;

// Fills the core contacts and the contact area's tables (CrmData); runs
// after the users are seeded.
void seedContactArea(StoreData& data, const SeedFiles& files);

} // namespace devserver
