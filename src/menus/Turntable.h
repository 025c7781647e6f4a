#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Turns its object about the vertical axis, for a model on show.
class Turntable : public ComponentOf<Turntable> {
public:
    float degreesPerSecond = 40.0f;

    void onUpdate() override;
};

}  // namespace skyhop
