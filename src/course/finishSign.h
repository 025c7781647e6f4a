#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <string_view>

namespace skyhop {

class SpriteRenderer;

// The sign beside the finish that spells its word: after its own picture for 50 frames, one letter
// more every 50 frames, and after the whole word from the first letter again.
class finishSign : public ComponentOf<finishSign> {
public:
    SpriteRenderer* spriteRenderer = nullptr;
    SpriteRef f;
    SpriteRef fi;
    SpriteRef fin;
    SpriteRef fini;
    SpriteRef finis;
    SpriteRef finish;
    float time = 0.0f;

    void onStart() override;
    void onUpdate() override;

    // The sprite held in the field of that name (f ... finish), or null.
    SpriteRef field(std::string_view name) const;

private:
    static constexpr float tick = 0.02f;
    static constexpr float firstBand = 1.0f;
    static constexpr float end = 7.0f;

    const SpriteRef* bandSprite() const;
};

}  // namespace skyhop
