/*
 * A click lowers the shared nextLevel::picklevel by one, but only if this frame's copy is a level
 * index above 0.
 */
#include "menus/backLevel.h"

#include "menus/nextLevel.h"

namespace skyhop {

void backLevel::onUpdate() { picklevel = nextLevel::picklevel; }

void backLevel::onClick() {
    const std::optional<int> index = levelIndexOfPick(picklevel);
    if (index && *index > 0) nextLevel::picklevel = picklevel - 1.0f;
}

}  // namespace skyhop
