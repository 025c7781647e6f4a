/*
 * Sets the card's visibility and wording each late update from the prompt's state, the win page
 * and a thank-you time that rate starts.
 */
#include "services/RatePromptScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"
#include "services/RateOverlay.h"

namespace skyhop {

void RatePromptScreen::onLateUpdate() {
    if (!prompt || !panel) return;
    const bool onPage = winPage && winPage->activeInHierarchy();
    panel->setActive(onPage && (prompt->isShown() || thanking()));
    if (answers) answers->setActive(!thanking());
    if (title) title->text = thanking() ? "Thank you!" : "Enjoying Skyhop?";
    if (text) text->text = thanking() ? "Your rating helps a lot" : "Rate it, it helps a lot!";
}

void RatePromptScreen::rate() {
    if (!prompt || !prompt->isShown()) return;
    prompt->answer(RateOverlay::Answer::Rate);
    // Answering has already closed the prompt, so this time alone keeps the card open: rated at
    // 10.0, it stays until 11.5.
    thanksUntil_ = time().unscaledTime() + thanksSeconds;
}

bool RatePromptScreen::thanking() const { return time().unscaledTime() < thanksUntil_; }

}  // namespace skyhop
