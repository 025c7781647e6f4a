#pragma once

#include "course/WearingTile.h"

namespace skyhop {

// The tutorial course's tile: it wears like a good tile but throws no stars.
class tutorialTile : public ComponentOf<tutorialTile, WearingTile> {
public:
    Material yellow;
    Material red;

protected:
    int startHits() const override { return 3; }
    const Material* materialFor(int hitsLeft) const override;
    void spawnStarEffect() override {}
};

}  // namespace skyhop
