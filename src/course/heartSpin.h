#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Turns a heart about its own z axis, 0.8 degrees per frame.
class heartSpin : public ComponentOf<heartSpin> {
public:
    void onUpdate() override;
};

}  // namespace skyhop
