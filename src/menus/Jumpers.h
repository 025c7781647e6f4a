#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// A button of the home screen that opens the ball shop.
class Jumpers : public ComponentOf<Jumpers> {
public:
    void clicked();
};

}  // namespace skyhop
