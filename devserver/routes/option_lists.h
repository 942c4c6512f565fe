#pragma once

// The fourteen option lists a business edits (remarks, statuses, stages,
// sources, types, pipelines, priorities, import mappings). A bulk sync
// replaces one list whole; from then on the list's GET answers the synced
// rows in place of the seeded ones.

#include "core/store.h"

#include <boost/json/array.hpp>

#include <string_view>

namespace devserver {

// The synced rows of the list at `path` ("/deals/deal_stage/") for
// `business`; none while that list was never synced.
const boost::json::array* syncedOptionList(const StoreData& data, std::string_view path, int business);

} // namespace devserver
