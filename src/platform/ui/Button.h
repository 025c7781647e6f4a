#pragma once

#include "platform/core/Component.h"

#include <functional>

namespace skyhop {

// A UI control: a press on its RectTransform runs the bound handler.
class Button : public ComponentOf<Button> {
public:
    Button() = default;
    explicit Button(std::function<void()> onClick) : onClick(std::move(onClick)) {}

    // Runs the handler and starts the press feedback.
    void press();
    // How pressed it looks, 1 just after a press fading to 0.
    float pressFeedback() const;

    std::function<void()> onClick;
    bool interactable = true;

private:
    float pressedAt_ = -1.0f;
};

}  // namespace skyhop
