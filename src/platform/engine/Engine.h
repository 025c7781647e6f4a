#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Gui.h"

#include <string>

#include <functional>
#include <memory>
#include <vector>

namespace skyhop {

// The services a component reaches through its scene, and the frame loop that drives them: the
// scene's phases, the physics world, the UI controls, and what the renderer draws. The same engine
// runs in a window and headless; only the input source, the audio device and the renderer differ.
class Engine final : public Services, public RenderSource {
public:
    struct Backends {
        std::unique_ptr<InputSource> input;
        std::unique_ptr<AudioDevice> audio;
        std::unique_ptr<PreferenceStore> prefs;
    };

    // However long a frame lasted, it runs at most this many fixed physics steps.
    static constexpr int maxPhysicsStepsPerFrame = 8;

    explicit Engine(Backends backends);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The frame's input as the components see it: without the presses the GUI took.
    Input& input() { return input_; }
    // The frame's input as it came in, all of it: what the GUI pass and a recording see.
    const FrameInput& wholeInput() const { return wholeInput_.frame(); }
    AudioDevice& audio() { return *audio_; }
    PreferenceStore& prefs();
    bool hasPrefs() const { return prefs_ != nullptr; }
    SceneManager& scenes() { return *scenes_; }
    const SceneManager& scenes() const { return *scenes_; }
    Scene& scene() { return scenes_->active(); }
    InputSource& inputSource() { return *inputSource_; }

    // Runs one frame that lasted frameSeconds of real time (phases 1 to 8; drawing is the caller's).
    void frame(float frameSeconds);

    // The window lost focus: the game's pause takes over when a scene installed one through
    // pauseHandler (the player resumes from its panel); otherwise game time stops until the
    // window has the focus again.
    void requestPause();
    void focusRegained();
    // Between a lost focus and its return, whoever handled the pause.
    bool focusLost() const { return focusLost_; }
    std::function<void()> pauseHandler;

    // The tag of the object that a scripted contact or trigger entry reaches (the game's ball).
    std::string scriptedContactTarget;

    // What the last GUI pass drew, for the renderer.
    const std::vector<Gui::Element>& guiElements() const override { return guiElements_; }
    Scene& sceneToDraw() override { return scene(); }
    const Screen& screenToDraw() override { return screen(); }

private:
    FrameInput withoutGuiPresses(const FrameInput& whole);
    bool takenByGui(const Touch& touch, bool guiPressed);
    void pressControls(Scene& scene);
    void stepPhysics(Scene& scene);
    void dispatchInjectedContacts(Scene& scene);
    void runGui(Scene& scene);

    Input wholeInput_;
    Input input_;
    // Touches that began on a GUI button stay the GUI's until they end; likewise the pointer's
    // button while it is held after going down on one.
    std::vector<int> guiTouches_;
    bool guiPointer_ = false;
    std::unique_ptr<InputSource> inputSource_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<SceneManager> scenes_;
    bool pausedForFocus_ = false;
    bool focusLost_ = false;
    float physicsAccumulator_ = 0.0f;
    int physicsLoad_ = 0;
    std::vector<Gui::Element> guiElements_;
};

}  // namespace skyhop
