#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Spins a decoration about its own axes, 0.2 degrees per frame about each axis switched on
// (the value 1; any other leaves the axis still): y first, then x, then z.
class rotateY : public ComponentOf<rotateY> {
public:
    int spinY = 0;
    int spinX = 0;
    int spinZ = 0;

    void onUpdate() override;

private:
    static constexpr float step = 0.2f;
};

}  // namespace skyhop
