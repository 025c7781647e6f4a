#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class RateOverlay;

// Draws the rate prompt's overlay while it is shown; its three buttons answer it.
class RatePromptScreen : public ComponentOf<RatePromptScreen> {
public:
    RateOverlay* prompt = nullptr;
    GameObject* panel = nullptr;

    void onLateUpdate() override;
};

}  // namespace skyhop
