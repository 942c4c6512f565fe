#pragma once

// A chosen number range (start and end), as the range filters store it.

struct RangeValues {
    double start = 0;
    double end = 0;
    bool operator==(const RangeValues&) const = default;
};
