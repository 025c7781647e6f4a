#pragma once

#include "menus/BrowseArrow.h"

namespace skyhop {

// The ball shop's right arrow: one step on through the ring of balls, from 7 round to 1.
class Right : public ComponentOf<Right, BrowseArrow> {
public:
    void clicked();
};

}  // namespace skyhop
