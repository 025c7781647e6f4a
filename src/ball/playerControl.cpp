/*
 * Each update refreshes whether steering is open, reads the arrow keys and swipes, then glides the
 * ball onward once a first step has been counted. Contacts relaunch it, and a stop trigger closes
 * the lanes. The static `dead` flag is shared with playerDamage, which sets it on a win and clears
 * it on a continue.
 */
#include "ball/playerControl.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

bool playerControl::dead = false;

void playerControl::onStart() {
    rb = gameObject().getComponent<Rigidbody>();
    setUpLanes();
    dead = false;
    transform().moveToward({0.0f, 1.0f, 0.0f}, time().deltaTime() * static_cast<float>(maxSpeed));
}

void playerControl::onUpdate() {
    updatePermission();
    currentZ = transform().position().z;
    readKeys();
    readSwipe(input(), false);
    movePosition();
}

void playerControl::updatePermission() {
    const float y = transform().position().y;
    // A ball high enough but with no step counted, or with `dead` set, matches neither branch and
    // keeps the value canMove already had.
    if (y >= steeringHeight && Static::currentSteps >= 1 && !dead)
        canMove = true;
    else if (y < steeringHeight)
        canMove = false;
}

void playerControl::readKeys() {
    if (input().keyDown(Key::Left) && lanesOpen()) {
        moveLeft();
        // Closing the lanes at once makes a Right press in the same frame find them shut.
        canMove = false;
    }
    if (input().keyDown(Key::Right) && lanesOpen()) {
        moveRight();
        canMove = false;
    }
}

void playerControl::movePosition() {
    if (Static::currentSteps < 1) return;
    glide(transform(), time().deltaTime() * static_cast<float>(maxSpeed));
}

void playerControl::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::goodTile)) return;
    // The velocity is replaced, not added to, so the speed of the fall does not change the next
    // jump.
    if (rb) rb->setVelocity({0.0f, static_cast<float>(jumpHeight), 0.0f});
    canMove = true;
}

void playerControl::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::stopMove)) return;
    canMove = false;
    dead = true;
}

}  // namespace skyhop
