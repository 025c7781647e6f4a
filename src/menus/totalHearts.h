#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The heart balance, read from the saved progress every frame.
class totalHearts : public ComponentOf<totalHearts> {
public:
    TextLabel* hearts = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
