#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class BoxCollider;

// A missile that lies in wait until the run has gone stepCount steps, then flies down the course
// at the ball a fixed amount per frame. It hurts the ball once (the ball does the hurting), then
// flies on harmless and is removed once it is 3 units behind the ball.
class missileMove : public ComponentOf<missileMove> {
public:
    float speed = 0.0f;
    int stepCount = 0;
    GameObject* Player = nullptr;
    BoxCollider* bc = nullptr;

    // Its flight each frame, in units of its speed, along z.
    static constexpr float flightFactor = -1.6f;

    void onStart() override;
    void onLateUpdate() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

private:
    static constexpr float removalDistance = 3.0f;

    void disarm();
};

}  // namespace skyhop
