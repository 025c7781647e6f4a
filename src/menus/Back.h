#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// A back button: it leads to the home screen from wherever it is placed.
class Back : public ComponentOf<Back> {
public:
    void clicked();
};

}  // namespace skyhop
