#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <array>

namespace skyhop {

class Rigidbody;

// Steers the ball between the five lanes: a horizontal swipe of more than 15 pixels or an arrow
// key starts a lane change one lane over and half a unit forward, the glide carries the ball
// there, and every landing on a "goodTile" relaunches it straight up.
class playerControl : public ComponentOf<playerControl> {
public:
    // Steering is over for this run (a "stopMove" trigger or the win tile); a continue clears it.
    static bool dead;

    Rigidbody* rb = nullptr;
    bool position1 = false, position2 = false, position3 = true, position4 = false, position5 = false;
    bool moveto1 = false, moveto2 = false, moveto3 = false, moveto4 = false, moveto5 = false;
    float lane1 = -1.0f, lane2 = -0.5f, lane3 = 0.0f, lane4 = 0.5f, lane5 = 1.0f;
    int maxSpeed = 6;    // glide speed, units per second
    int jumpHeight = 5;  // upward speed given at each bounce, units per second
    float currentZ = 0.0f;
    float currentY = 0.1f;
    float newZ = 0.0f;
    bool canMove = false;
    glm::vec2 fingerStart{0.0f};
    glm::vec2 fingerEnd{0.0f};
    glm::vec2 fingerSum{0.0f};

    void onStart() override;
    void onUpdate() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    void moveLeft();
    void moveRight();
    void movePosition();

    // The lane the ball belongs to, 1 to 5.
    int lane() const;

private:
    static constexpr float swipeThreshold = 15.0f;
    static constexpr float steeringHeight = 0.3f;

    std::array<bool*, 5> positions() { return {&position1, &position2, &position3, &position4, &position5}; }
    std::array<bool*, 5> movetos() { return {&moveto1, &moveto2, &moveto3, &moveto4, &moveto5}; }
    std::array<float, 5> lanes() const { return {lane1, lane2, lane3, lane4, lane5}; }

    void updatePermission();
    void readKeys();
    void readSwipe();
    // Moves the ball's lane by step (-1 left, +1 right) unless it is at the edge.
    void changeLane(int step);

    // The touch now down began while steering was allowed, so fingerStart is its own start.
    bool fingerStartRecorded_ = false;
};

}  // namespace skyhop
