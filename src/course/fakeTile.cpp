#include "course/fakeTile.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "state/BallCatalogue.h"
#include "state/Tags.h"

namespace skyhop {

void fakeTile::onStart() {
    bc = gameObject().getComponent<BoxCollider>();
    // Read with default 0: a fresh store has chosen no ball that lands here.
    if (bc && ballLandsOnFakeTiles(prefs().getInt(keys::playerInt.name, 0))) bc->enabled = true;
}

void fakeTile::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::player)) return;
    starFX.spawn(scene(), transform());
    scene().destroy(gameObject());
}

}  // namespace skyhop
