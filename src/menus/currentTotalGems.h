#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The gem balance, read from the saved progress every frame.
class currentTotalGems : public ComponentOf<currentTotalGems> {
public:
    TextLabel* gems = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
