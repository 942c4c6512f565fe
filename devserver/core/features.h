#pragma once

#include "core/context.h"

#include <vector>

namespace devserver {

// Every built-in area of the API, in seed order.
const std::vector<Feature>& builtInFeatures();

// Defined in routes/*.cpp.
Feature authFeature();
Feature userFeature();
Feature contactFeature();
Feature devControlFeature();

} // namespace devserver
