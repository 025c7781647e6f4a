/*
 * Adds the reactions to the player's touch to the motion Shuttle supplies.
 */
#include "course/ufoMove.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "state/Tags.h"

namespace skyhop {

void ufoMove::onStart() {
    // This override replaces the base's start, so Shuttle's own has to be called here.
    Shuttle::onStart();
    bc = gameObject().getComponent<BoxCollider>();
}

// Contacts with anything but the player leave the collider on.
void ufoMove::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::player)) return;
    if (bc) bc->enabled = false;
}

void ufoMove::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::player)) return;
    log().info("dead");
    if (bc) bc->enabled = false;
    scene().destroy(gameObject());
}

}  // namespace skyhop
