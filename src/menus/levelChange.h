#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <array>

namespace skyhop {

class GameObject;
class PlacementAdverts;
class TextLabel;

// The level card of the level select: the selected level's picture, length, gem figure and
// name, or the locked picture and "???" while the level before it is unfinished. It owns the
// unlock flag the start control reads.
class levelChange : public ComponentOf<levelChange> {
public:
    // 1 while the level on the card is unlocked, 0 while it is locked.
    static int canPlay;

    GameObject* level = nullptr;  // its Image shows the card picture
    SpriteRef level0, level1, level2, level3, level4, level5, level6, level7, level8, level9, level10;
    SpriteRef locked;
    TextLabel* Distance = nullptr;
    TextLabel* Gems = nullptr;
    TextLabel* levelLabel = nullptr;
    PlacementAdverts* adverts = nullptr;

    void onStart() override;
    void onUpdate() override;
    // Starts the selected level whether it is unlocked or not; no control of the screen uses it.
    void onClick();

    // Level 0 is always open; level N once the best distance of level N-1 reaches that level's length.
    static bool unlocked(const PreferenceStore& store, int levelIndex);

private:
    void fillCard(float levelIndex);
    void showPicture(const SpriteRef& picture);
    const SpriteRef& picture(int levelIndex) const;
};

}  // namespace skyhop
