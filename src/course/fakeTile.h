#pragma once

#include "course/StarEffectSource.h"
#include "platform/core/Component.h"

namespace skyhop {

class BoxCollider;

// A tile that only looks solid: its collider stays off unless the chosen ball is the marble,
// which lands on it once; the tile then vanishes with its stars and counts no step.
class fakeTile : public ComponentOf<fakeTile> {
public:
    BoxCollider* bc = nullptr;
    StarEffectSource starFX;

    void onStart() override;
    void onContact(const Contact& contact) override;
};

}  // namespace skyhop
