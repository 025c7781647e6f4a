/*
 * Advances both clocks and the frame count from one frame length, scaling only game time.
 */
#include "platform/core/Time.h"

namespace skyhop {

void Time::beginFrame(float frameSeconds) {
    unscaledDeltaTime_ = frameSeconds;
    deltaTime_ = frameSeconds * timeScale;
    unscaledTime_ += frameSeconds;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace skyhop
