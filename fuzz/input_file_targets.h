#pragma once

// The targets of input_file_targets.cpp, added to the table of fuzz_targets.cpp.

#include "fuzz_targets.h"

#include <vector>

namespace kestrum_fuzz {

void appendInputFileTargets(std::vector<Target>& all);

} // namespace kestrum_fuzz
