#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The level select's back arrow. It works on its own copy of the selection, taken every frame.
class backLevel : public ComponentOf<backLevel> {
public:
    float picklevel = 0.0f;

    void onUpdate() override;
    // Steps the selection down by one; it stops at the first level.
    void onClick();
};

}  // namespace skyhop
