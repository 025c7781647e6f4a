#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace skyhop {

// Escape goes back or pauses, as each screen binds it; Pause only pauses.
enum class Key { Left, Right, Enter, Escape, Pause };

// The gamepad buttons the game reads, named by their place in SDL's game controller layout.
enum class PadButton { Left, Right, A, B, Start };

// What a gamepad button does: the key it stands for. The d-pad and the left stick hop lanes as
// the arrow keys do, A plays and confirms as Enter, B goes back as Escape, Start pauses.
Key keyOf(PadButton button);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
};

// Scripted actions that stand in for a player's hand on a control or for a physics event.
struct InjectedContact {
    std::string tag;
    bool trigger = false;
};

// Everything that came in during one frame.
struct FrameInput {
    std::vector<Key> keysDown;
    std::vector<Touch> touches;
    glm::vec2 pointer{0.0f};
    bool pointerPressed = false;  // the primary button went down this frame
    bool pointerHeld = false;
    std::string pressedControl;   // a UI control pressed by name (scenarios)
    std::string guiPress;         // the visible text of an immediate-mode button pressed (scenarios)
    std::vector<InjectedContact> contacts;
};

// The input of the current frame as components read it.
class Input {
public:
    void beginFrame(FrameInput input) { frame_ = std::move(input); }

    bool keyDown(Key key) const;
    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    const Touch& touch(int index) const { return frame_.touches.at(static_cast<size_t>(index)); }
    glm::vec2 pointerPosition() const { return frame_.pointer; }
    bool pointerPressed() const { return frame_.pointerPressed; }
    bool pointerHeld() const { return frame_.pointerHeld; }
    const FrameInput& frame() const { return frame_; }

private:
    FrameInput frame_;
};

// Where each frame's input comes from: the window's events, or a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual FrameInput nextFrame() = 0;
};

// Input fed by a scenario or a bot: the frame set last is delivered once, then nothing.
class ScriptedInput : public InputSource {
public:
    void setNextFrame(FrameInput input) { next_ = std::move(input); }
    FrameInput nextFrame() override { return std::exchange(next_, {}); }

private:
    FrameInput next_;
};

}  // namespace skyhop
