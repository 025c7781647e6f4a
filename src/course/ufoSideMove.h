#pragma once

#include "course/Shuttle.h"

namespace skyhop {

// A flying saucer that shuttles across the lanes, xDistance toward smaller x (negative: toward
// larger x) and back. It never disarms: each new touch hurts the ball again.
class ufoSideMove : public ComponentOf<ufoSideMove, Shuttle> {
public:
    float xDistance = 0.0f;

protected:
    int axis() const override { return 0; }
    float distance() const override { return xDistance; }
};

}  // namespace skyhop
