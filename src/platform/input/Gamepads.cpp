#include "platform/input/Gamepads.h"

#include <SDL.h>

namespace skyhop {

Gamepads::Gamepads() : started_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

Gamepads::~Gamepads() {
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.emplace_back(pad);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // A removal names the pad by its instance, not by the index it was added with.
        std::erase_if(pads_, [&](const Pad& pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == event.cdevice.which;
        });
    }
}

}  // namespace skyhop
