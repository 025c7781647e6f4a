#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// A button of the home screen that starts the space level, level number 3.
class Spaces : public ComponentOf<Spaces> {
public:
    void clicked();
};

}  // namespace skyhop
