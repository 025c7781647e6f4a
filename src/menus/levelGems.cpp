/*
 * Reads the figure afresh each frame under the key of the picked level, showing 0 where none is
 * stored and leaving the label alone when the pick is no level index.
 */
#include "menus/levelGems.h"

#include "menus/GeneralNumber.h"
#include "menus/nextLevel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void levelGems::onStart() { gems = gameObject().getComponent<TextLabel>(); }

void levelGems::onUpdate() {
    if (const std::optional<int> index = levelIndexOfPick(nextLevel::picklevel))
        showNumber(gems, prefs().getFloat(bestGemsKey(*index), 0.0f));
}

}  // namespace skyhop
