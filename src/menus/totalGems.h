#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The gem balance on the end-of-run pages, read from the saved progress every frame.
class totalGems : public ComponentOf<totalGems> {
public:
    TextLabel* gems = nullptr;
    float totalGemss = 0.0f;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
