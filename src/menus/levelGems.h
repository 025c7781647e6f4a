#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The best gems of the selected level, on the label of its own object.
class levelGems : public ComponentOf<levelGems> {
public:
    TextLabel* gems = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
