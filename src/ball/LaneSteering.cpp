/*
 * Turns swipes and direct calls into lane changes and glides the ball to its new lane. A change
 * moves the position flag at once and sets a moveto flag, which later glide calls work off step by
 * step. canMove gates the swipes: a hop clears it here, and nothing in this code opens it again.
 */
#include "ball/LaneSteering.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"

#include <cmath>

namespace skyhop {

void LaneSteering::setUpLanes() {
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
    fingerSum = {0.0f, 0.0f};
    fingerStartRecorded_ = false;
}

void LaneSteering::readSwipe(const Input& input, bool blocked) {
    if (input.touchCount() == 0) return;
    const Touch& touch = input.touch(0);
    // A swipe is measured from its own start: a touch that began while the lanes were locked has
    // none, and must not be measured from where an older touch began.
    if (touch.phase == TouchPhase::Began) fingerStartRecorded_ = canMove;
    if (!canMove) return;
    if (touch.phase == TouchPhase::Began) fingerStart = touch.position;
    if (touch.phase == TouchPhase::Ended) {
        fingerEnd = touch.position;
        // A finger going from x 100 to x 80 gives 20, over the threshold of 15, so the ball goes
        // left; exactly 15 does nothing.
        fingerSum = fingerStartRecorded_ ? fingerStart - fingerEnd : glm::vec2(0.0f);
        fingerStartRecorded_ = false;
    }
    // fingerSum is start minus end: a finger that moved left leaves a positive x.
    if (fingerSum.x > swipeThreshold && canMove && !blocked) {
        moveLeft();
        fingerSum = {0.0f, 0.0f};
        canMove = false;
    }
    if (fingerSum.x < -swipeThreshold && canMove && !blocked) {
        moveRight();
        fingerSum = {0.0f, 0.0f};
        canMove = false;
    }
}

void LaneSteering::moveLeft() { changeLane(-1); }

void LaneSteering::moveRight() { changeLane(+1); }

// With lanes 0.5 apart and no drop this is the root of 0.25 + 0.25, about 0.71.
float LaneSteering::glideLength(float drop) const {
    const float across = lane2 - lane1;
    return std::sqrt(across * across + hopForward * hopForward + drop * drop);
}

void LaneSteering::changeLane(int step) {
    // Set before the edge check, so a left move in lane 1 still takes newZ from 3 to 3.5 when
    // currentZ is 3.
    newZ = currentZ + hopForward;
    const int from = lane();
    const int to = from + step;
    if (to < 1 || to > 5) return;
    *positions()[from - 1] = false;
    *positions()[to - 1] = true;
    *movetos()[to - 1] = true;
}

void LaneSteering::glide(Transform& ball, float maxDistance) {
    const auto pending = movetos();
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!*pending[i]) continue;
        const float laneX = lanes()[i];
        ball.moveToward({laneX, currentY, newZ}, maxDistance);
        // The flag stays set until x matches the lane exactly, so glide has to be called again
        // until then.
        if (ball.position().x == laneX) *pending[i] = false;
        return;
    }
}

int LaneSteering::lane() const {
    const std::array<bool, 5> flags{position1, position2, position3, position4, position5};
    for (int i = 0; i < 5; ++i)
        if (flags[i]) return i + 1;
    // With no flag set, the middle lane is assumed.
    return 3;
}

}  // namespace skyhop
