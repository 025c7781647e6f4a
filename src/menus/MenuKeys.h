#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace skyhop {

// The keyboard on a menu screen: each key that went down this frame runs the handler the scene
// bound to it, as a press on that control would.
class MenuKeys : public ComponentOf<MenuKeys> {
public:
    std::function<void()> left;
    std::function<void()> right;
    std::function<void()> enter;
    std::function<void()> escape;

    void onUpdate() override;
};

}  // namespace skyhop
