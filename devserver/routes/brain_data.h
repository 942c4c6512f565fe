#pragma once

#include <optional>
#include <string>

namespace devserver {

class StoreData;

// The name of `userId`'s ICP `icpId` (possibly empty); none when the user
// has no such ICP.
std::optional<std::string> icpNameOf(const StoreData& data, int userId, int icpId);

} // namespace devserver
