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
    for (bool* position : positions()) *position = false;
    position3 = true;
    for (bool* moveto : movetos()) *moveto = false;
    canMove = false;
    currentY = 0.1f;
    lane1 = -1.0f;
    lane2 = -0.5f;
    lane3 = 0.0f;
    lane4 = 0.5f;
    lane5 = 1.0f;
    dead = false;
    fingerSum = {0.0f, 0.0f};
    fingerStartRecorded_ = false;
    transform().moveToward({0.0f, 1.0f, 0.0f}, time().deltaTime() * static_cast<float>(maxSpeed));
}

void playerControl::onUpdate() {
    updatePermission();
    currentZ = transform().position().z;
    readKeys();
    readSwipe();
    movePosition();
}

void playerControl::updatePermission() {
    const float y = transform().position().y;
    if (y >= steeringHeight && Static::currentSteps >= 1 && !dead)
        canMove = true;
    else if (y < steeringHeight)
        canMove = false;
}

void playerControl::readKeys() {
    if (input().keyDown(Key::Left) && canMove) {
        moveLeft();
        canMove = false;
    }
    if (input().keyDown(Key::Right) && canMove) {
        moveRight();
        canMove = false;
    }
}

void playerControl::readSwipe() {
    if (input().touchCount() == 0) return;
    const Touch& touch = input().touch(0);
    // A swipe is measured from its own start: a touch that began while steering was locked has
    // none, and must not be measured from where an older touch began.
    if (touch.phase == TouchPhase::Began) fingerStartRecorded_ = canMove;
    if (!canMove) return;
    if (touch.phase == TouchPhase::Began) fingerStart = touch.position;
    if (touch.phase == TouchPhase::Ended) {
        fingerEnd = touch.position;
        fingerSum = fingerStartRecorded_ ? fingerStart - fingerEnd : glm::vec2(0.0f);
        fingerStartRecorded_ = false;
    }
    // fingerSum is start minus end: a finger that moved left leaves a positive x.
    if (fingerSum.x > swipeThreshold && canMove) {
        moveLeft();
        fingerSum = {0.0f, 0.0f};
        canMove = false;
    }
    if (fingerSum.x < -swipeThreshold && canMove) {
        moveRight();
        fingerSum = {0.0f, 0.0f};
        canMove = false;
    }
}

void playerControl::moveLeft() { changeLane(-1); }

void playerControl::moveRight() { changeLane(+1); }

void playerControl::changeLane(int step) {
    newZ = currentZ + 0.5f;
    const int from = lane();
    const int to = from + step;
    if (to < 1 || to > 5) return;
    *positions()[from - 1] = false;
    *positions()[to - 1] = true;
    *movetos()[to - 1] = true;
}

void playerControl::movePosition() {
    if (Static::currentSteps < 1) return;
    const auto pending = movetos();
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!*pending[i]) continue;
        const float laneX = lanes()[i];
        transform().moveToward({laneX, currentY, newZ}, time().deltaTime() * static_cast<float>(maxSpeed));
        if (transform().position().x == laneX) *pending[i] = false;
        return;
    }
}

void playerControl::onContact(const Contact& contact) {
    if (!contact.other.compareTag(tags::goodTile)) return;
    if (rb) rb->setVelocity({0.0f, static_cast<float>(jumpHeight), 0.0f});
    canMove = true;
}

void playerControl::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::stopMove)) return;
    canMove = false;
    dead = true;
}

int playerControl::lane() const {
    const std::array<bool, 5> flags{position1, position2, position3, position4, position5};
    for (int i = 0; i < 5; ++i)
        if (flags[i]) return i + 1;
    return 3;
}

}  // namespace skyhop
