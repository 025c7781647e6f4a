#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// What the ball shop's two arrows share: a copy of the saved browse position, taken every frame,
// and the step through the ring a press makes from that copy.
class BrowseArrow : public Component {
public:
    // The browse position, copied from the saved progress every frame.
    int Player = 0;

    void onStart() override;
    void onUpdate() override;

protected:
    // Writes the ring neighbour of the copy as the browse position; a copy outside 1..7 stays.
    void browseTo(int (*neighbour)(int));
};

}  // namespace skyhop
