#pragma once

#include "platform/core/Component.h"

#include <optional>

namespace skyhop {

// The level select's next arrow. It owns the level the screen shows, which opens on the level
// last started.
class nextLevel : public ComponentOf<nextLevel> {
public:
    // The selected level index 0..10, as a whole-valued float.
    static float picklevel;

    void onStart() override;
    // Steps the selection up by one; it stops at the last level.
    void onClick();
};

// The level index a selection holds when it is exactly one of 0 .. 10; nullopt for anything else.
std::optional<int> levelIndexOfPick(float picklevel);

}  // namespace skyhop
