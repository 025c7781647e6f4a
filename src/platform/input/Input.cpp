/*
 * Searches the current frame's presses for a key and translates pad buttons into the keys they
 * stand for.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace skyhop {

bool Input::keyDown(Key key) const {
    return std::find(frame_.keysDown.begin(), frame_.keysDown.end(), key) != frame_.keysDown.end();
}

Key keyOf(PadButton button) {
    switch (button) {
        case PadButton::Left: return Key::Left;
        case PadButton::Right: return Key::Right;
        case PadButton::A: return Key::Enter;
        case PadButton::B: return Key::Escape;
        case PadButton::Start: return Key::Pause;
    }
    // Reached only by a value outside the enumerators.
    return Key::Escape;
}

}  // namespace skyhop
