/*
 * Keeps the level selection as an index counted from 0, while the stored currentLevel counts from
 * 1: a stored 3 opens the screen on index 2.
 */
#include "menus/nextLevel.h"

#include "platform/engine/Engine.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

float nextLevel::picklevel = 0.0f;

std::optional<int> levelIndexOfPick(float picklevel) {
    for (int index = 0; index < levelCount; ++index)
        if (picklevel == static_cast<float>(index)) return index;
    return std::nullopt;
}

void nextLevel::onStart() { picklevel = read(prefs(), keys::currentLevel) - 1.0f; }

void nextLevel::onClick() {
    const std::optional<int> index = levelIndexOfPick(picklevel);
    // A pick that matches no index, such as -1 from a stored 0, stays where it is.
    if (index && *index < levelCount - 1) picklevel += 1.0f;
}

}  // namespace skyhop
