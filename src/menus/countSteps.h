#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The run's distance in steps; the label grows once the run beats the level's best distance.
class countSteps : public ComponentOf<countSteps> {
public:
    static constexpr int recordFontSize = 50;

    TextLabel* steps = nullptr;
    float bestDistance = 0.0f;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
