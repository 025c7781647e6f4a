#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace skyhop {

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

    GameObject* ball1 = nullptr;
    GameObject* cageball = nullptr;
    GameObject* discoball = nullptr;
    GameObject* marble = nullptr;
    GameObject* paperball = nullptr;
    GameObject* biomeball = nullptr;
    GameObject* bowlingball = nullptr;
    GameObject* cageballdark = nullptr;
    GameObject* discoballdark = nullptr;
    GameObject* marbledark = nullptr;
    GameObject* paperballdark = nullptr;
    GameObject* biomeballdark = nullptr;
    GameObject* bowlingballdark = nullptr;

    // Prices in whole gems.
    int cageBallCost = 0;
    int discoBallCost = 0;
    int marbleCost = 0;
    int paperBallCost = 0;
    int biomeBallCost = 0;
    int bowlingBallCost = 0;

    // This frame's copies of the saved browse position and bought flags.
    int playerSelect = 1;
    int cageBallBought = 0;
    int discoBallBought = 0;
    int marbleBought = 0;
    int paperBallBought = 0;
    int biomeBallBought = 0;
    int bowlingBallBought = 0;

    void onUpdate() override;
    // Hides the not-enough notice after a second of game time.
    Routine Flasher();

    struct Entry;

private:
    void readKeys();
    void showLabels(const Entry& entry);
    void showStage(const Entry& entry, bool owned);
    std::vector<GameObject*> tappedObjects(bool owned) const;
    GameObject* tappedAt(glm::vec2 screenPoint) const;
    void choose(const Entry& entry, const GameObject& tapped);
    void purchase(const Entry& entry);
};

}  // namespace skyhop
