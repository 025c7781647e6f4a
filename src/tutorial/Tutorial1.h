#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// The tutorial course's steering. Its flag `dead` ends the tutorial's steering, as
// playerControl::dead does on the other courses; a win and a continue set and clear both.
class Tutorial1 : public ComponentOf<Tutorial1> {
public:
    static bool dead;
};

}  // namespace skyhop
