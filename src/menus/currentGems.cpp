/*
 * Shows the whole-number count from Static each frame, and clears the static float at the start so
 * that an earlier run's gems do not carry over.
 */
#include "menus/currentGems.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "state/Static.h"

namespace skyhop {

float currentGems::currentGemss = 0.0f;

void currentGems::onStart() {
    gems = gameObject().getComponent<TextLabel>();
    currentGemss = 0.0f;
}

void currentGems::onUpdate() {
    if (gems) gems->text = std::to_string(Static::currentGems);
}

}  // namespace skyhop
