#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The level select's start control: it opens the selected level when it is unlocked and says
// "LOCKED!!!" when it is not.
class selectLevel : public ComponentOf<selectLevel> {
public:
    TextLabel* text = nullptr;

    void onClicked();
};

// Writes "currentLevel" for the level index and opens its scene; an index outside 0..10 does nothing.
void startLevel(Component& from, float picklevel);

}  // namespace skyhop
