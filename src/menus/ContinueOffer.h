#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

class SpriteRenderer;
class TextLabel;

// How the save-me panel's heart continue looks: dimmed while the heart balance cannot pay for it,
// with the balance written beside the offer. A tap on it works as ever; this is its look alone.
class ContinueOffer : public ComponentOf<ContinueOffer> {
public:
    static constexpr float price = 3.0f;
    static constexpr glm::vec4 affordable{1.0f};
    static constexpr glm::vec4 tooDear{0.45f, 0.45f, 0.5f, 1.0f};

    SpriteRenderer* face = nullptr;
    TextLabel* balance = nullptr;

    void onUpdate() override;
};

}  // namespace skyhop
