#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <memory>
#include <vector>

namespace skyhop {

// The gamepads plugged in: each is opened as SDL reports it, those there at start and those
// plugged in later alike, so that its buttons reach the input at once; an unplugged one is let go.
class Gamepads {
public:
    // Starts SDL's game controller support; without it (no joystick support on this system)
    // the game plays on without pads.
    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    void handleEvent(const SDL_Event& event);
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    struct Close {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    using Pad = std::unique_ptr<SDL_GameController, Close>;

    bool started_ = false;
    std::vector<Pad> pads_;
};

}  // namespace skyhop
