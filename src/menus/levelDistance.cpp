/*
 * Looks the pick up again each frame, so the label follows the selection without being told; a
 * pick that matches no level index leaves the last text standing.
 */
#include "menus/levelDistance.h"

#include "menus/GeneralNumber.h"
#include "menus/nextLevel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void levelDistance::onStart() { distance = gameObject().getComponent<TextLabel>(); }

void levelDistance::onUpdate() {
    if (const std::optional<int> index = levelIndexOfPick(nextLevel::picklevel))
        showNumber(distance, prefs().getFloat(bestDistanceKey(*index), 0.0f));
}

}  // namespace skyhop
