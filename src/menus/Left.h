#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The ball shop's left arrow: one step back through the ring of balls, from 1 round to 7.
class Left : public ComponentOf<Left> {
public:
    // The browse position, copied from the saved progress every frame.
    int Player = 0;

    void onStart() override;
    void onUpdate() override;
    void clicked();
};

}  // namespace skyhop
