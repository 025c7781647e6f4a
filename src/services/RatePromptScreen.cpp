#include "services/RatePromptScreen.h"

#include "platform/core/GameObject.h"
#include "services/RateOverlay.h"

namespace skyhop {

void RatePromptScreen::onLateUpdate() {
    if (prompt && panel) panel->setActive(prompt->isShown());
}

}  // namespace skyhop
