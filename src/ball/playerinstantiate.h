#pragma once

#include "platform/core/Component.h"
#include "state/PreferenceKeys.h"

#include <array>

namespace skyhop {

// Activates the chosen ball's model when the level loads, before anything starts, so every
// component that looks the ball up by its tag finds it.
class playerinstantiate : public ComponentOf<playerinstantiate> {
public:
    std::array<GameObject*, ballCount> models{};  // in catalogue order
    int playerInt = 1;

    void onLoad() override;
};

}  // namespace skyhop
