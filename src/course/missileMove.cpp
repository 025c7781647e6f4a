#include "course/missileMove.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

void missileMove::onStart() {
    Player = scene().findWithTag(tags::player);
    bc = gameObject().getComponent<BoxCollider>();
}

void missileMove::onLateUpdate() {
    // Tested anew every frame: a run whose step count drops again holds the missile where it is.
    if (Static::currentSteps >= stepCount) transform().translate(transform().forward() * speed * flightFactor);
    if (Player && transform().position().z < Player->transform().position().z - removalDistance)
        scene().destroy(gameObject());
}

void missileMove::onContact(const Contact& contact) {
    if (contact.other.compareTag(tags::player)) disarm();
}

void missileMove::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(tags::player)) disarm();
}

void missileMove::disarm() {
    if (bc) bc->enabled = false;
}

}  // namespace skyhop
