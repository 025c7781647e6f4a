#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace skyhop {

class MeshRenderer;

// What the tiles that wear out share: the first landing of the ball counts a step, each landing
// takes one of the tile's hits and may change its material, and the last one removes the tile.
// Contacts with anything but the ball change nothing.
class WearingTile : public Component {
public:
    bool count = true;  // the tile has not counted its step yet
    int hits = 0;
    MeshRenderer* mrender = nullptr;

    void onStart() override;
    void onContact(const Contact& contact) override;

protected:
    virtual int startHits() const = 0;
    // The material the tile shows with this many hits left, or null to keep the current one.
    virtual const Material* materialFor(int hitsLeft) const = 0;
    virtual void spawnStarEffect() = 0;
};

}  // namespace skyhop
