#pragma once

#include "course/StarEffectSource.h"
#include "course/WearingTile.h"

namespace skyhop {

// A tile that bears two landings: red after the first, gone after the second.
class yellowTile : public ComponentOf<yellowTile, WearingTile> {
public:
    StarEffectSource starFX;
    Material red;

protected:
    int startHits() const override { return 2; }
    const Material* materialFor(int hitsLeft) const override { return hitsLeft == 1 ? &red : nullptr; }
    void spawnStarEffect() override { starFX.spawn(scene(), transform()); }
};

}  // namespace skyhop
