#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Rolls a missile's body about its own x axis, half a degree per frame.
class missleRotate : public ComponentOf<missleRotate> {
public:
    void onUpdate() override;
};

}  // namespace skyhop
