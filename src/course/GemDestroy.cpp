/*
 * Destroys its own object on contact, after checking that the other one carries the player tag.
 */
#include "course/GemDestroy.h"

#include "platform/core/Scene.h"
#include "platform/physics/Contact.h"
#include "state/Tags.h"

namespace skyhop {

void GemDestroy::onContact(const Contact& contact) {
    if (contact.other.compareTag(tags::player)) scene().destroy(gameObject());
}

}  // namespace skyhop
