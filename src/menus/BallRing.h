#pragma once

#include "state/PreferenceKeys.h"

namespace skyhop {

// The ball shop's browse ring 1, 2, ... 7 and back to 1.
namespace BallRing {

inline constexpr int size = ballCount;

constexpr bool contains(int index) { return index >= 1 && index <= size; }
constexpr int leftOf(int index) { return index == 1 ? size : index - 1; }
constexpr int rightOf(int index) { return index == size ? 1 : index + 1; }

}  // namespace BallRing

}  // namespace skyhop
