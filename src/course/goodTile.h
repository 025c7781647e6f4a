#pragma once

#include "course/StarEffectSource.h"
#include "course/WearingTile.h"

namespace skyhop {

// A tile that bears three landings: yellow after the first, red after the second, gone after
// the third.
class goodTile : public ComponentOf<goodTile, WearingTile> {
public:
    StarEffectSource starFX;
    Material yellow;
    Material red;

protected:
    int startHits() const override { return 3; }
    const Material* materialFor(int hitsLeft) const override;
    void spawnStarEffect() override { starFX.spawn(scene(), transform()); }
};

}  // namespace skyhop
