#pragma once

#include "platform/core/Component.h"
#include "state/PreferenceKeys.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace skyhop {

struct Ball;
class GameObject;
class TextLabel;

// The ball shop: shows the ball at the browse position with its name, perk and cost, its model
// when owned (a tap on it or on select chooses it and goes home) or its dark model when for sale
// (a tap on buy pays for it from the gem balance, or shows the not-enough notice for a second).
class SelectBall : public ComponentOf<SelectBall> {
public:
    GameObject* buy = nullptr;
    GameObject* select = nullptr;
    TextLabel* name = nullptr;
    TextLabel* description = nullptr;
    TextLabel* cost = nullptr;
    GameObject* notEnough = nullptr;

    // In catalogue order; the free ball has no dark model.
    std::array<GameObject*, ballCount> models{};
    std::array<GameObject*, ballCount> darkModels{};

    // This frame's copies of the saved browse position and bought flags (the free ball's is 1).
    int playerSelect = 1;
    std::array<int, ballCount> bought{};

    void onUpdate() override;
    // Hides the not-enough notice after a second of game time.
    Routine Flasher();

private:
    void readKeys();
    void showLabels(const Ball& ball);
    void showStage(const Ball& ball, bool owned);
    std::vector<GameObject*> tappedObjects(bool owned) const;
    GameObject* tappedAt(glm::vec2 screenPoint) const;
    void choose(const Ball& ball, const GameObject& tapped);
    void purchase(const Ball& ball);
};

}  // namespace skyhop
