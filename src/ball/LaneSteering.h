#pragma once

#include <glm/glm.hpp>

#include <array>

namespace skyhop {

class Input;
class Rigidbody;
class Transform;

// The lane movement both of the ball's steering components carry (playerControl on the courses,
// Tutorial1 on the tutorial course), in the fields the game's design names: the five lanes, the
// pending glides toward them and the swipe that starts a lane change.
class LaneSteering {
public:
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

    virtual ~LaneSteering() = default;

    // A lane change one lane over and hopForward on; at the edge only the aim moves on.
    void moveLeft();
    void moveRight();

    // Whether an arrow key pressed now would start a lane change, by the component's own rule.
    virtual bool lanesOpen() const = 0;

    // How far a hop glides: one lane across, hopForward on, and down by `drop` to the glide's
    // height.
    float glideLength(float drop) const;

    static constexpr float hopForward = 0.5f;

    // The lane the ball belongs to, 1 to 5.
    int lane() const;

protected:
    // The start: the ball in lane 3 of the five, no glide pending, the lanes locked.
    void setUpLanes();
    // Touch 0 as a swipe of more than 15 pixels, read while the lanes are open; a swipe hops
    // only while hopping is not blocked.
    void readSwipe(const Input& input, bool blocked);
    // Moves the ball toward the first pending target in lane order by at most maxDistance.
    void glide(Transform& ball, float maxDistance);

private:
    static constexpr float swipeThreshold = 15.0f;

    std::array<bool*, 5> positions() { return {&position1, &position2, &position3, &position4, &position5}; }
    std::array<bool*, 5> movetos() { return {&moveto1, &moveto2, &moveto3, &moveto4, &moveto5}; }
    std::array<float, 5> lanes() const { return {lane1, lane2, lane3, lane4, lane5}; }

    // Moves the ball's lane by step (-1 left, +1 right) unless it is at the edge.
    void changeLane(int step);

    // The touch now down began while the lanes were open, so fingerStart is its own start.
    bool fingerStartRecorded_ = false;
};

}  // namespace skyhop
