#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Turns a saucer's body about its own z axis, half a degree per frame.
class ufoRotate : public ComponentOf<ufoRotate> {
public:
    void onUpdate() override;
};

}  // namespace skyhop
