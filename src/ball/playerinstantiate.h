#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Activates the chosen ball's model when the level loads, before anything starts, so every
// component that looks the ball up by its tag finds it.
class playerinstantiate : public ComponentOf<playerinstantiate> {
public:
    GameObject* ball1 = nullptr;
    GameObject* cage = nullptr;
    GameObject* disco = nullptr;
    GameObject* marble = nullptr;
    GameObject* paper = nullptr;
    GameObject* biome = nullptr;
    GameObject* bowling = nullptr;
    int playerInt = 1;

    void onLoad() override;
};

}  // namespace skyhop
