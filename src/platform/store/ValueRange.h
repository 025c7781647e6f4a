#pragma once

#include <string>

namespace skyhop {

// The values one saved key may hold, both ends included.
struct ValueRange {
    std::string key;
    double lowest;
    double highest;
};

}  // namespace skyhop
