#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The run counters every component of a level scene shares, and the level start that resets
// them. Each level scene carries one, first of all its objects.
class Static : public ComponentOf<Static> {
public:
    static int currentSteps;
    static int currentGems;
    static int currentRedHearts;

    // This scene's level number.
    int level = 0;

    void onStart() override;
};

}  // namespace skyhop
