#pragma once

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

#include <SDL_events.h>

#include <vector>

namespace skyhop {

// The window's input: SDL events gathered between frames become one frame's keys, touches and
// pointer, in screen pixels of the drawable with the origin bottom left. Fingers are touches; a
// left-button mouse drag is a touch as well, as phones report presses both ways. Each touch shows
// every phase it went through: one that began and ended between two frames begins in one frame
// and ends in the next. A gamepad's buttons and left stick become the keys they stand for, one
// key press per push of the stick.
class SdlInputSource : public InputSource {
public:
    void handleEvent(const SDL_Event& event);
    FrameInput nextFrame() override;

    // Window size in points (mouse coordinates) and drawable size in pixels (the screen).
    void setWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Where the game's screen begins in the drawable, in pixels from its bottom left corner
    // (beside the bars of full screen); input is reported relative to it.
    void setScreenOrigin(glm::ivec2 origin) { screenOrigin_ = origin; }

private:
    // Where a touch comes from: a finger of a touch device, or the mouse.
    struct Origin {
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator==(const Origin&) const = default;
    };
    struct Contact {
        Origin origin;
        int id;
        glm::vec2 position;
        bool reported = false;  // its began phase has been delivered
        bool moved = false;
        bool lifted = false;
    };

    void handleFinger(const SDL_TouchFingerEvent& finger);
    void handleMouseButton(const SDL_MouseButtonEvent& button);
    void handleMouseMotion(const SDL_MouseMotionEvent& motion);
    void handleKey(const SDL_KeyboardEvent& key);
    void handlePadButton(const SDL_ControllerButtonEvent& button);
    void handlePadStick(const SDL_ControllerAxisEvent& axis);
    void pressKey(Key key);

    void press(Origin origin, glm::vec2 position);
    void move(Origin origin, glm::vec2 position);
    void lift(Origin origin, glm::vec2 position);
    Contact* held(Origin origin);
    int freeId() const;
    static TouchPhase phaseOf(const Contact& contact);

    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromNormalised(float x, float y) const;

    std::vector<Contact> contacts_;
    std::vector<Key> keys_;
    glm::vec2 pointer_{0.0f};
    bool pointerPressed_ = false;
    bool buttonHeld_ = false;
    glm::ivec2 window_{Screen{}.width, Screen{}.height};
    glm::ivec2 drawable_{Screen{}.width, Screen{}.height};
    glm::ivec2 screenOrigin_{0};
    // The side the left stick was last pushed to (-1 left, 1 right), 0 once it came back.
    int stickSide_ = 0;
};

}  // namespace skyhop
