/*
 * Runs a button's handler on a press and derives, from the unscaled time of that press, a feedback
 * that fades over 0.15 seconds.
 */
#include "platform/ui/Button.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace skyhop {

namespace {
constexpr float feedbackSeconds = 0.15f;
}

void Button::press() {
    if (!interactable) return;
    pressedAt_ = time().unscaledTime();
    if (onClick) onClick();
}

float Button::pressFeedback() const {
    if (pressedAt_ < 0.0f) return 0.0f;
    return std::clamp(1.0f - (time().unscaledTime() - pressedAt_) / feedbackSeconds, 0.0f, 1.0f);
}

}  // namespace skyhop
