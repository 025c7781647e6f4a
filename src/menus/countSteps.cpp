/*
 * Keeps the label and the saved best distance from the start, then writes the step count each
 * frame.
 */
#include "menus/countSteps.h"

#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"

namespace skyhop {

void countSteps::onStart() {
    steps = gameObject().getComponent<TextLabel>();
    if (steps) steps->text = "0";
    bestDistance = read(prefs(), keys::playerBestDistance);
}

void countSteps::onUpdate() {
    if (!steps) return;
    steps->text = std::to_string(Static::currentSteps);
    // Equalling the best is not enough: with a best of 40 the label grows at step 41, and nothing
    // here shrinks it again.
    if (bestDistance < static_cast<float>(Static::currentSteps)) steps->fontSize = recordFontSize;
}

}  // namespace skyhop
