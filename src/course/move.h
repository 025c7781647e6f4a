#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Scenery that drifts toward the camera a fixed amount per frame and, once level with it or
// behind it, jumps 50 units ahead of it to drift in again.
class move : public ComponentOf<move> {
public:
    // The camera (tagged "MainCamera"), whatever the name says.
    GameObject* Player = nullptr;

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    static constexpr float aheadOfCamera = 50.0f;
    static constexpr float drift = -0.1f;
};

}  // namespace skyhop
