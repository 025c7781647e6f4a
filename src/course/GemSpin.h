#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Turns a gem about its own y axis, 0.8 degrees per frame.
class GemSpin : public ComponentOf<GemSpin> {
public:
    void onUpdate() override;
};

}  // namespace skyhop
