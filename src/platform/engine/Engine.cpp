#include "platform/engine/Engine.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace skyhop {

namespace {

// The transform is the root's or below it.
bool within(const Transform& transform, const Transform& root) {
    for (const Transform* at = &transform; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

}  // namespace

Engine::Engine(Backends backends)
    : inputSource_(backends.input ? std::move(backends.input) : std::make_unique<ScriptedInput>()),
      audio_(backends.audio ? std::move(backends.audio) : std::make_unique<RecordingAudioDevice>()),
      prefs_(std::move(backends.prefs)),
      scenes_(std::make_unique<SceneManager>(*this, [](Scene& scene) { PhysicsWorld::of(scene); })) {
    provide(*audio_);
    provide(modals_);
    if (prefs_) prefs_->writeWarningsTo(log());
}

// The accessors of the scene and of its components that reach above core.
Engine& Scene::engine() const { return static_cast<Engine&>(services()); }
Engine& Component::engine() const { return scene().engine(); }
Input& Component::input() const { return engine().input(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }

Engine::~Engine() {
    // The scene's components may still reach the services as they are destroyed.
    scenes_.reset();
}

PreferenceStore& Engine::prefs() {
    if (!prefs_) throw std::logic_error("this engine runs without a preference store");
    return *prefs_;
}

void Engine::frame(float frameSeconds) {
    // 1. The frame's input, and the clocks. The GUI is drawn over the game, so a press on a
    //    button it drew in the last frame is the GUI's alone: no component sees it. An open
    //    popup takes the whole frame's input for itself.
    Scene& scene = scenes_->active();
    const Modal* modal = modals_.top();
    wholeInput_.beginFrame(inputSource_->nextFrame());
    input_.beginFrame(modal ? withoutAnyPresses(wholeInput_.frame()) : withoutGuiPresses(wholeInput_.frame(), scene));
    time().beginFrame(frameSeconds);
    audio_->advance(frameSeconds);
    // 2. Components that became active start before anything else of theirs runs.
    scene.startComponents();
    // UI controls pressed this frame, and the keys of an open popup, run their handlers before
    // the frame's updates.
    pressControls(scene, modal);
    if (modal) modal->takeKeys(wholeInput_);
    // 3. Fixed physics steps in game time, each followed by its contact and trigger entries.
    stepPhysics(scene);
    // 4-7. Updates, then the routines that are due, then late updates, then the GUI pass.
    scene.update();
    scene.resumeRoutines();
    scene.lateUpdate();
    runGui(scene);
    // 8. Destruction and scene loads take effect only now, so nothing vanishes mid-frame.
    scene.applyDestroys();
    scenes_->applyPendingLoad();
}

void Engine::requestPause() {
    focusLost_ = true;
    if (pauseHandler) {
        pauseHandler();
        return;
    }
    if (pausedForFocus_ || time().timeScale == 0.0f) return;
    pausedForFocus_ = true;
    time().timeScale = 0.0f;
}

void Engine::focusRegained() {
    focusLost_ = false;
    if (!pausedForFocus_) return;
    pausedForFocus_ = false;
    time().timeScale = 1.0f;
}

FrameInput Engine::withoutGuiPresses(const FrameInput& whole, const Scene& scene) {
    FrameInput game = whole;
    if (whole.pointerPressed) guiPointer_ = Gui::takesPressAt(guiElements_, screen(), whole.pointer);
    else if (!whole.pointerHeld) guiPointer_ = false;
    std::erase_if(game.touches, [this, &scene](const Touch& touch) { return takenByControl(touch, scene); });
    if (guiPointer_) game.pointerPressed = game.pointerHeld = false;
    return game;
}

// What the scene's components get while a popup is open: no keys, no touches, no press. A touch
// that begins now stays the popup's to its end, as the pointer's button does while it is held,
// so the finger that closes the popup presses nothing under it as it lifts.
FrameInput Engine::withoutAnyPresses(const FrameInput& whole) {
    for (const Touch& touch : whole.touches) {
        const bool taken = std::find(guiTouches_.begin(), guiTouches_.end(), touch.id) != guiTouches_.end();
        if (touch.phase == TouchPhase::Began && !taken) guiTouches_.push_back(touch.id);
        if (touch.phase == TouchPhase::Ended) std::erase(guiTouches_, touch.id);
    }
    guiPointer_ = whole.pointerPressed || whole.pointerHeld;
    FrameInput game;
    game.pointer = whole.pointer;
    game.pressedControl = whole.pressedControl;
    game.guiPress = whole.guiPress;
    game.contacts = whole.contacts;
    return game;
}

// A touch that begins on a control (a GUI button, a shade the GUI draws over the game, a UI
// control of the scene) belongs to that control from its beginning to its end, wherever it moves
// or ends, and whether or not the control is still there by then: so does the touch a device
// reports with a click for the same finger. The finger that opens a screen presses nothing on
// the new screen as it lifts.
bool Engine::takenByControl(const Touch& touch, const Scene& scene) {
    const auto taken = std::find(guiTouches_.begin(), guiTouches_.end(), touch.id);
    if (touch.phase == TouchPhase::Began) {
        if (taken != guiTouches_.end()) guiTouches_.erase(taken);
        if (!Gui::takesPressAt(guiElements_, screen(), touch.position) && !controlAt(scene, touch.position)) return false;
        guiTouches_.push_back(touch.id);
        return true;
    }
    if (taken == guiTouches_.end()) return false;
    if (touch.phase == TouchPhase::Ended) guiTouches_.erase(taken);
    return true;
}

// An active UI control of the scene lies under the screen point.
bool Engine::controlAt(const Scene& scene, glm::vec2 point) {
    return std::any_of(scene.objects().begin(), scene.objects().end(), [this, point](const std::unique_ptr<GameObject>& object) {
        if (!object->activeInHierarchy() || object->destroyQueued()) return false;
        const Button* button = object->getComponent<Button>();
        const auto* rect = object->getComponent<RectTransform>();
        return button && button->enabled && rect && rect->hit(screen(), point);
    });
}

void Engine::pressControls(Scene& scene, const Modal* modal) {
    const FrameInput& frame = modal ? wholeInput_.frame() : input_.frame();
    if (!frame.pointerPressed && frame.pressedControl.empty()) return;
    const Transform* popup = modal ? &modal->transform() : nullptr;
    // From the end of the scene: the control drawn on top takes the press.
    for (auto it = scene.objects().rbegin(); it != scene.objects().rend(); ++it) {
        const auto& object = *it;
        if (!object->activeInHierarchy() || object->destroyQueued()) continue;
        if (popup && !within(object->transform(), *popup)) continue;
        Button* button = object->getComponent<Button>();
        if (!button || !button->enabled) continue;
        const auto* rect = object->getComponent<RectTransform>();
        const bool named = !frame.pressedControl.empty() && object->name() == frame.pressedControl;
        const bool pointed = frame.pointerPressed && rect && rect->hit(screen(), frame.pointer);
        if (named || pointed) {
            button->press();
            return;
        }
    }
}

void Engine::stepPhysics(Scene& scene) {
    // A new scene's physics starts from its own first frame.
    if (scenes_->loadCount() != physicsLoad_) {
        physicsLoad_ = scenes_->loadCount();
        physicsAccumulator_ = 0.0f;
    }
    // Time scale 0 makes the frame time 0: no steps at all.
    physicsAccumulator_ += time().deltaTime();
    for (int step = 0; step < maxPhysicsStepsPerFrame && physicsAccumulator_ >= Time::fixedStep; ++step) {
        physicsAccumulator_ -= Time::fixedStep;
        scene.physicsStep();
        scene.physics().step(Time::fixedStep);
    }
    // Game time the capped steps could not cover is dropped: a long frame slows the game down
    // rather than stalling it. Written so that a NaN frame time is dropped too.
    if (!(physicsAccumulator_ < Time::fixedStep)) physicsAccumulator_ = 0.0f;
    dispatchInjectedContacts(scene);
}

void Engine::dispatchInjectedContacts(Scene& scene) {
    const auto& contacts = input_.frame().contacts;
    if (!contacts.empty() && scriptedContactTarget.empty())
        log().warning("scripted contacts ignored: the game named no object to receive them");
    for (const InjectedContact& contact : contacts)
        scene.physics().inject(scriptedContactTarget, contact.tag, contact.trigger);
}

void Engine::runGui(Scene& scene) {
    Gui gui(screen(), wholeInput_, wholeInput_.frame().guiPress);
    scene.gui(gui);
    guiElements_ = gui.elements();
}

}  // namespace skyhop
