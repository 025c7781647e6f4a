#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Keeps the camera behind the ball at its own height, after every frame's updates.
class cameraFollow : public ComponentOf<cameraFollow> {
public:
    GameObject* Player = nullptr;

    void onStart() override;
    void onLateUpdate() override;

private:
    static constexpr float behind = 2.0f;
    // Per frame, not scaled by the frame time: the camera keeps up with any glide.
    static constexpr float maxStep = 10.0f;
};

}  // namespace skyhop
