/*
 * Handles the ball's landings on a tile that wears out, with hits, materials and star effect
 * supplied by the subclass.
 */
#include "course/WearingTile.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Contact.h"
#include "platform/render/MeshRenderer.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

void WearingTile::onStart() {
    count = true;
    hits = startHits();
    mrender = gameObject().getComponent<MeshRenderer>();
}

void WearingTile::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::player)) return;
    spawnStarEffect();
    if (count) {
        ++Static::currentSteps;
        count = false;
    }
    // From 2 hits, the first landing leaves 1 and the second reaches 0 and destroys the tile.
    --hits;
    if (const Material* material = materialFor(hits); material && mrender) mrender->material = *material;
    if (hits == 0) scene().destroy(gameObject());
}

}  // namespace skyhop
