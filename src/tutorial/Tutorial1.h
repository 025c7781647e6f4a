#pragma once

#include "platform/core/Component.h"
#include "platform/input/Input.h"

#include <glm/glm.hpp>

#include <array>

namespace skyhop {

class MeshRenderer;
class Rigidbody;

// The tutorial course's ball controller. It steers the ball between the five lanes like
// playerControl does on the other courses, and runs the lesson: keyed to the run's step count it
// holds the ball in mid-air at steps 1, 5 and 28 with an instruction panel over a dimmed screen,
// shows a continue button after a moment, and lets the ball go on when the button is touched.
class Tutorial1 : public ComponentOf<Tutorial1> {
public:
    // The tutorial's steering is over (a hazard, a stop volume or the win tile); a continue clears it.
    static bool dead;

    // The lesson's objects, set in the scene.
    GameObject* tapleft = nullptr;      // panel of the first halt: how to hop
    GameObject* transparent = nullptr;  // the overlay that dims the screen during every halt
    GameObject* gaps = nullptr;         // panel of the second halt: gaps
    GameObject* fake = nullptr;         // panel of the third halt: fake tiles
    GameObject* fakered = nullptr;      // blinks from the start
    GameObject* bcontinue = nullptr;    // the continue button, hit by a ray from the camera
    GameObject* tutorial = nullptr;     // the marker that arms the second and third halts

    Rigidbody* rb = nullptr;
    bool position1 = false, position2 = false, position3 = true, position4 = false, position5 = false;
    bool moveto1 = false, moveto2 = false, moveto3 = false, moveto4 = false, moveto5 = false;
    float lane1 = -1.0f, lane2 = -0.5f, lane3 = 0.0f, lane4 = 0.5f, lane5 = 1.0f;
    int maxSpeed = 6;
    int jumpHeight = 5;
    float currentZ = 0.0f;
    float currentY = 0.1f;
    float newZ = 0.0f;
    bool canMove = false;
    glm::vec2 fingerStart{0.0f};
    glm::vec2 fingerEnd{0.0f};
    glm::vec2 fingerSum{0.0f};

    // The step count this frame's lesson reads, copied at the start of every frame update.
    int steps = 0;
    // The halts at steps 1, 5 and 28 are armed.
    bool tutorial1 = true;
    bool tutorial2 = false;
    bool tutorial3 = false;
    MeshRenderer* renderer = nullptr;  // fakered's

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onContact(const Contact& contact) override;
    void onTriggerEnter(Collider& other) override;

    void stopAfter1();
    void stopAfter5();
    void stopAfter28();
    void Continue();
    void moveLeft();
    void moveRight();
    void movePosition();

    // The lane the ball belongs to, 1 to 5.
    int lane() const;

private:
    static constexpr float swipeThreshold = 15.0f;
    static constexpr float haltHeight = 1.2f;

    std::array<bool*, 5> positions() { return {&position1, &position2, &position3, &position4, &position5}; }
    std::array<bool*, 5> movetos() { return {&moveto1, &moveto2, &moveto3, &moveto4, &moveto5}; }
    std::array<float, 5> lanes() const { return {lane1, lane2, lane3, lane4, lane5}; }

    void setUpLanes();
    void applyHeightRule();
    void readKeys();
    void readSwipe();
    void changeLane(int step);
    // Runs Continue when the touch in that phase, or a click, meets the continue button.
    void continueTest(TouchPhase phase);
    bool rayMeetsContinue(glm::vec2 screenPoint) const;
    // Holds the ball where it is: no gravity, no vertical movement, lanes locked, and the
    // continue button shown after a moment.
    void holdBall();
    void lockLanesForASecond();
    void runScript();

    Routine Flasher(float duration, float blinktime);
    Routine SetMyBoolToFalse();
    Routine show();

    // The touch now down began while the lanes were open, so fingerStart is its own start.
    bool fingerStartRecorded_ = false;
};

}  // namespace skyhop
