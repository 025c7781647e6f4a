#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The ball shop's right arrow: one step on through the ring of balls, from 7 round to 1.
class Right : public ComponentOf<Right> {
public:
    // The browse position, copied from the saved progress every frame.
    int Player = 0;

    void onStart() override;
    void onUpdate() override;
    void clicked();
};

}  // namespace skyhop
