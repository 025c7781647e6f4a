/*
 * Runs the tutorial ball in two stages a frame: onUpdate copies the shared step count, takes the
 * input and glides the ball, then onLateUpdate plays the script for that same count. Contacts arm
 * the later halts by setting tutorial2 or tutorial3; an armed halt holds the ball frame after
 * frame until Continue clears the flags and frees it. The script, the contacts, the height rule
 * and a one-second routine all write canMove, so lanesOpen also checks the height, dead and the
 * overlay before a key may hop.
 */
#include "tutorial/Tutorial1.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/Static.h"
#include "state/Tags.h"

namespace skyhop {

bool Tutorial1::dead = false;

namespace {

// Lets the lesson run when the scene leaves one of its objects unset.
void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

bool isHazard(const GameObject& object) { return object.compareTag(tags::missile) || object.compareTag(tags::ufo); }

}  // namespace

// ---- start

void Tutorial1::onStart() {
    rb = gameObject().getComponent<Rigidbody>();
    renderer = fakered ? fakered->getComponent<MeshRenderer>() : nullptr;
    for (GameObject* panel : {tapleft, transparent, gaps, fake, bcontinue}) setActive(panel, false);
    // The wait is not taken off the duration: at 60 frames a second each blink costs 1/60, so 100
    // lasts 6000 blinks of at least 0.1 seconds, ten minutes or more.
    startRoutine(Flasher(100.0f, 0.1f));
    setUpLanes();
    // A static outlives the component, so without this reset a new run could begin with its lanes
    // shut.
    dead = false;
    tutorial1 = true;
    tutorial2 = false;
    tutorial3 = false;
    transform().moveToward({0.0f, 1.0f, 0.0f}, time().deltaTime() * static_cast<float>(maxSpeed));
}

// ---- every frame: the continue button and the steering

void Tutorial1::onUpdate() {
    steps = Static::currentSteps;
    currentZ = transform().position().z;
    // The first halt lets go when the finger lifts, the later two when it touches down.
    if (steps == 1) continueTest(TouchPhase::Ended);
    // The script may have set canMove in the last late update, so the height decides it anew
    // before the keys are read: 1.1 shuts the lanes, 1.3 opens them.
    if (heightRuled(steps)) applyHeightRule();
    readKeys();
    if (steps == 5) continueTest(TouchPhase::Began);
    if (steps == 28) continueTest(TouchPhase::Began);
    if (!lessonShows()) readSwipe(input(), dead);
    movePosition();
}

// Between frames the script's rows may have opened the lanes where the height rule will shut
// them again before the next frame's keys are read, so the rule is asked here too.
bool Tutorial1::lanesOpen() const {
    const bool open = heightRuled(Static::currentSteps) ? highEnough() : canMove;
    return open && !dead && !lessonShows();
}

bool Tutorial1::lessonShows() const { return transparent && transparent->activeInHierarchy(); }

bool Tutorial1::highEnough() const { return transform().position().y >= haltHeight; }

void Tutorial1::applyHeightRule() { canMove = highEnough(); }

void Tutorial1::readKeys() {
    // A key does not use up the permission: several presses during one bounce each hop.
    if (input().keyDown(Key::Left) && lanesOpen()) moveLeft();
    if (input().keyDown(Key::Right) && lanesOpen()) moveRight();
}

// Continue may run more than once in a frame when several inputs match; it sets fixed values, so a
// repeat changes nothing.
void Tutorial1::continueTest(TouchPhase phase) {
    // Enter presses the button as it does on every other screen, once the button shows.
    if (input().keyDown(Key::Enter) && bcontinue && bcontinue->activeInHierarchy()) Continue();
    if (input().touchCount() > 0 && input().touch(0).phase == phase && rayMeetsContinue(input().touch(0).position))
        Continue();
    if (input().pointerPressed() && rayMeetsContinue(input().pointerPosition())) Continue();
}

bool Tutorial1::rayMeetsContinue(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::main(scene());
    if (!camera || !bcontinue) return false;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(screenPoint));
    return hit && hit->gameObject == bcontinue;
}

void Tutorial1::movePosition() {
    // Unlike playerControl's glide this one runs from the first frame: a hop begun before a halt
    // still lands.
    glide(transform(), time().deltaTime() * static_cast<float>(maxSpeed));
}

// ---- after every update: the lesson script

void Tutorial1::onLateUpdate() { runScript(); }

void Tutorial1::runScript() {
    switch (steps) {
        case 1:
            startRoutine("SetMyBoolToFalse", SetMyBoolToFalse());
            stopAfter1();
            break;
        case 2:
            // A wait begun at step 1 would otherwise still set canMove later, perhaps just after a
            // hazard has shut the lanes.
            stopRoutine("SetMyBoolToFalse");
            setActive(bcontinue, false);
            canMove = true;
            break;
        // Continue does not stop a show that is still waiting, so the steps after a halt keep
        // hiding the button.
        case 3: setActive(bcontinue, false); break;
        case 4:
            setActive(tutorial, true);
            setActive(bcontinue, false);
            break;
        case 5:
            startRoutine("SetMyBoolToFalse", SetMyBoolToFalse());
            stopAfter5();
            break;
        case 6:
        case 29:
            stopRoutine("SetMyBoolToFalse");
            canMove = true;
            setActive(bcontinue, false);
            break;
        case 7:
        case 30:
        case 31:
        case 32: setActive(bcontinue, false); break;
        case 27: setActive(tutorial, true); break;
        case 28:
            startRoutine("SetMyBoolToFalse", SetMyBoolToFalse());
            stopAfter28();
            break;
        default: break;
    }
}

// Armed from onStart. Below haltHeight it returns and looks again next frame, so the ball rises
// freely at 0.9 and is held once a frame finds it at 1.2 or more.
void Tutorial1::stopAfter1() {
    if (!tutorial1) {
        Continue();
        return;
    }
    if (transform().position().y < haltHeight) return;
    canMove = false;
    setActive(transparent, true);
    setActive(tapleft, true);
    holdBall();
}

// Until a contact at step 5 arms tutorial2, each frame here runs Continue, which keeps the ball
// free. Once armed, the ball is held at whatever height it has, with no wait for haltHeight.
void Tutorial1::stopAfter5() {
    if (!tutorial2) {
        Continue();
        return;
    }
    setActive(transparent, true);
    setActive(gaps, true);
    setActive(tutorial, false);
    holdBall();
}

void Tutorial1::stopAfter28() {
    if (!tutorial3) {
        Continue();
        return;
    }
    setActive(tutorial, false);
    setActive(transparent, true);
    setActive(fake, true);
    holdBall();
}

// Called again on every frame of a halt, so canMove is shut anew even if the one-second routine
// has just opened it.
void Tutorial1::holdBall() {
    if (rb) {
        rb->useGravity = false;
        rb->constraints = RigidbodyConstraints::FreezePositionY;
    }
    canMove = false;
    startRoutine("show", show());
}

void Tutorial1::Continue() {
    if (rb) {
        rb->useGravity = true;
        // Keeps only the rotation bits, which drops the height freeze. After holdBall, which
        // assigns FreezePositionY alone, no constraint is left.
        rb->constraints = rb->constraints & RigidbodyConstraints::FreezeRotation;
    }
    for (GameObject* panel : {transparent, tapleft, fake, gaps, bcontinue}) setActive(panel, false);
    tutorial1 = false;
    tutorial2 = false;
    tutorial3 = false;
    canMove = true;
}

// ---- contacts and triggers

void Tutorial1::onContact(const Contact& contact) {
    const GameObject& other = contact.other;
    if (other.compareTag(tags::goodTile)) {
        // Replaces the whole velocity, so each bounce starts at the same speed however fast the
        // ball fell.
        if (rb) rb->setVelocity({0.0f, static_cast<float>(jumpHeight), 0.0f});
        canMove = true;
    }
    if (other.compareTag(tags::tutorial)) {
        // Judged by the count copied in the last onUpdate, so the halt armed here is the one
        // runScript picks for that step.
        if (steps == 28) {
            tutorial3 = true;
        } else if (steps == 5) {
            tutorial2 = true;
            setActive(tutorial, false);
        } else if (steps == 1) {
            tutorial1 = true;
            setActive(tutorial, false);
        }
    }
    if (isHazard(other)) {
        canMove = false;
        lockLanesForASecond();
    }
    if (other.compareTag(tags::winTile)) canMove = false;
}

void Tutorial1::onTriggerEnter(Collider& other) {
    const GameObject& object = other.gameObject();
    if (object.compareTag(tags::stopMove) || isHazard(object)) {
        canMove = false;
        // The routine started below sets canMove again after a second; dead is what keeps
        // lanesOpen false from then on.
        dead = true;
        lockLanesForASecond();
    }
}

void Tutorial1::lockLanesForASecond() { startRoutine("SetMyBoolToFalse", SetMyBoolToFalse()); }

// ---- timed routines

Routine Tutorial1::Flasher(float duration, float blinktime) {
    // The duration shrinks by a frame per blink, so the object blinks for many minutes.
    while (duration > 0.0f) {
        duration -= time().deltaTime();
        if (renderer) renderer->visible = !renderer->visible;
        co_await waitSeconds(blinktime);
    }
    if (renderer) renderer->visible = true;
}

// Despite its name it sets canMove to true, one second on. It does not shut the lanes, so a caller
// that wants them shut clears canMove first.
Routine Tutorial1::SetMyBoolToFalse() {
    co_await waitSeconds(1.0f);
    canMove = true;
}

Routine Tutorial1::show() {
    co_await waitSeconds(1.5f);
    setActive(bcontinue, true);
}

}  // namespace skyhop
