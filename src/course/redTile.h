#pragma once

#include "course/StarEffectSource.h"
#include "course/WearingTile.h"

namespace skyhop {

// A tile that bears one landing: it counts its step and is gone.
class redTile : public ComponentOf<redTile, WearingTile> {
public:
    StarEffectSource starFX;

protected:
    int startHits() const override { return 1; }
    const Material* materialFor(int) const override { return nullptr; }
    void spawnStarEffect() override { starFX.spawn(scene(), transform()); }
};

}  // namespace skyhop
