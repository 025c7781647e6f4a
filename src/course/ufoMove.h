#pragma once

#include "course/Shuttle.h"

namespace skyhop {

class BoxCollider;

// A flying saucer that shuttles along the course, zDistance toward smaller z and back. It hurts
// the ball once: a touch leaves it shuttling harmless, a trigger entry removes it.
class ufoMove : public ComponentOf<ufoMove, Shuttle> {
public:
    float zDistance = 0.0f;
    BoxCollider* bc = nullptr;

    void onStart() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

protected:
    int axis() const override { return 2; }
    float distance() const override { return zDistance; }
};

}  // namespace skyhop
