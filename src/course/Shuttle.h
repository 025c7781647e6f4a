#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// What the flying saucers share: a shuttle along one world axis between the start and a far end
// `distance` short of it, at most `speed` per frame. Each leg's last move lands exactly on its end,
// where the exact comparison turns the saucer around.
class Shuttle : public Component {
public:
    float speed = 0.0f;
    float turnAround = 0.0f;
    float startPosition = 0.0f;
    bool down = false;

    void onStart() override;
    void onLateUpdate() override;

protected:
    // 0 for x, 2 for z.
    virtual int axis() const = 0;
    virtual float distance() const = 0;
};

}  // namespace skyhop
