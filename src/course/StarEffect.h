#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The stars a tile throws when the ball lands on it. The burst itself is short, but the effect
// object stays a while longer, past the ball's next bounce, since that bounce copies it.
class StarEffect : public ComponentOf<StarEffect> {
public:
    float lifetime = 2.5f;  // seconds of game time

    void onStart() override;

private:
    Routine removeWhenDone();
};

}  // namespace skyhop
