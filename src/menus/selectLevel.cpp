/*
 * Starts a level by storing its number and loading the scene of that same number, both one above
 * the index: pick 4 stores 5 and loads scene 5.
 */
#include "menus/selectLevel.h"

#include "menus/levelChange.h"
#include "menus/nextLevel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void startLevel(Component& from, float picklevel) {
    const std::optional<int> index = levelIndexOfPick(picklevel);
    if (!index) return;
    // nextLevel::onStart takes the one off again when it reads this value back.
    write(from.prefs(), keys::currentLevel, static_cast<float>(*index + 1));
    from.engine().scenes().load(*index + 1);
}

void selectLevel::onClicked() {
    if (levelChange::canPlay == 1) startLevel(*this, nextLevel::picklevel);
    if (levelChange::canPlay == 0 && text) text->text = "LOCKED!!!";
}

}  // namespace skyhop
