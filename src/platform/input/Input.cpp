#include "platform/input/Input.h"

#include <algorithm>

namespace skyhop {

bool Input::keyDown(Key key) const {
    return std::find(frame_.keysDown.begin(), frame_.keysDown.end(), key) != frame_.keysDown.end();
}

}  // namespace skyhop
