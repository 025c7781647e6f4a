#pragma once

#include "ball/LaneSteering.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace skyhop {

class MeshRenderer;

// The tutorial course's ball controller. It steers the ball between the five lanes like
// playerControl does on the other courses, and runs the lesson: keyed to the run's step count it
// holds the ball in mid-air at steps 1, 5 and 28 with an instruction panel over a dimmed screen,
// shows a continue button after a moment, and lets the ball go on when the button is touched.
class Tutorial1 : public ComponentOf<Tutorial1>, public LaneSteering {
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
    void movePosition();

    // The lanes take a key while the lesson lets them, its panel does not show, and the
    // tutorial's steering is not over.
    bool lanesOpen() const override;

private:
    static constexpr float haltHeight = 1.2f;

    // A halt's panel is up: it takes the keys and touches meant for the lanes, as any popup does,
    // wherever the halt holds the ball.
    bool lessonShows() const;
    // At these steps the lanes open only while the ball is high in its bounce.
    static bool heightRuled(int stepCount) { return stepCount == 5 || stepCount == 28; }
    bool highEnough() const;
    void applyHeightRule();
    void readKeys();
    // Runs Continue when the touch in that phase, or a click, meets the continue button, or Enter
    // is pressed while it shows.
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
};

}  // namespace skyhop
