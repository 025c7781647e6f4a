#pragma once

#include "platform/core/Component.h"

namespace skyhop {

class RateOverlay;
class TextLabel;

// Draws the rate prompt: once the prompt has decided to show itself, its card opens over the next
// win page, as a popup that blocks the page until it is answered, and it goes with the page. "Rate"
// thanks the player for a moment before the card closes. A level without a win page to show it on
// (the tutorial) never shows it.
class RatePromptScreen : public ComponentOf<RatePromptScreen> {
public:
    static constexpr float thanksSeconds = 1.5f;

    RateOverlay* prompt = nullptr;
    const GameObject* winPage = nullptr;
    GameObject* panel = nullptr;
    GameObject* answers = nullptr;
    TextLabel* title = nullptr;
    TextLabel* text = nullptr;

    void onLateUpdate() override;
    // The "Rate" answer: the prompt is answered and the card says thank you.
    void rate();

private:
    bool thanking() const;

    float thanksUntil_ = -1.0f;
};

}  // namespace skyhop
