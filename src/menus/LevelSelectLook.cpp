/*
 * Refreshes the buttons' colours and the finished mark every frame from the picked level and its
 * saved best distance.
 */
#include "menus/LevelSelectLook.h"

#include "menus/levelChange.h"
#include "menus/nextLevel.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "state/Levels.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

void LevelSelectLook::onUpdate() {
    const std::optional<int> index = levelIndexOfPick(nextLevel::picklevel);
    if (start) start->color = levelChange::canPlay == 1 ? lit : dim;
    // A pick with no level dims both arrows; index 0 dims previous.
    if (previous) previous->color = index && *index > 0 ? lit : dim;
    if (next) next->color = index && *index < levelCount - 1 ? lit : dim;
    if (!finished) return;
    const std::optional<LevelGoal> goal = index ? levelGoal(*index) : std::nullopt;
    // Without an index goal is empty too, so the dereference is not reached.
    finished->setActive(goal && prefs().getFloat(bestDistanceKey(*index), 0.0f) >= static_cast<float>(goal->length));
}

}  // namespace skyhop
