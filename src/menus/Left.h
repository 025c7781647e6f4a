#pragma once

#include "menus/BrowseArrow.h"

namespace skyhop {

// The ball shop's left arrow: one step back through the ring of balls, from 1 round to 7.
class Left : public ComponentOf<Left, BrowseArrow> {
public:
    void clicked();
};

}  // namespace skyhop
