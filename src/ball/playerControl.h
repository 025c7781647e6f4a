#pragma once

#include "ball/LaneSteering.h"
#include "platform/core/Component.h"

namespace skyhop {

// Steers the ball between the five lanes: a horizontal swipe of more than 15 pixels or an arrow
// key starts a lane change one lane over and half a unit forward, the glide carries the ball
// there, and every landing on a "goodTile" relaunches it straight up.
class playerControl : public ComponentOf<playerControl>, public LaneSteering {
public:
    // Steering is over for this run (a "stopMove" trigger or the win tile); a continue clears it.
    static bool dead;

    void onStart() override;
    void onUpdate() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    void movePosition();

    bool lanesOpen() const override { return canMove; }

    // The lanes open once the ball has risen this high over its tile.
    static constexpr float steeringHeight = 0.3f;

private:

    void updatePermission();
    void readKeys();
};

}  // namespace skyhop
