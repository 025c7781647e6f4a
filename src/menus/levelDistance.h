#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class TextLabel;

// The best distance of the selected level, on the label of its own object.
class levelDistance : public ComponentOf<levelDistance> {
public:
    TextLabel* distance = nullptr;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace skyhop
