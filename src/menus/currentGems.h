#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The run's gem counter on screen. Its static twin of the gem count, as a float, is what the end
// of a run adds to the gem balance.
class currentGems : public ComponentOf<currentGems> {
public:
    static float currentGemss;

    TextLabel* gems = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
