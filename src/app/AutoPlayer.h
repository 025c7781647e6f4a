#pragma once

#include "platform/input/Input.h"

#include <optional>

namespace skyhop {

class Engine;
class GameObject;

// A bot that steers the ball the way a careful player would: once per bounce, as soon as the
// ball may change lanes, it hops to the best tile of the next row (the win tile, then good,
// worn and cracked tiles; fake tiles only with the marble), and stays when there is none.
class AutoPlayer {
public:
    explicit AutoPlayer(Engine& engine) : engine_(&engine) {}

    // The keys to press in the coming frame.
    FrameInput nextFrame();

private:
    std::optional<Key> chooseHop(const GameObject& ball) const;
    // How much the tile at x, z is worth landing on; 0 when there is none.
    int tileValue(float x, float z) const;

    Engine* engine_;
    bool hoppedThisBounce_ = false;
    float lastVerticalSpeed_ = 0.0f;
};

}  // namespace skyhop
