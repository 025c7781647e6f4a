/*
 * Fills the level select's card and decides whether the level on it may be played. The pick lives
 * in nextLevel::picklevel, which the card follows every frame; only the first filling, at the
 * start, uses the saved current level. Whether the level is unlocked decides the picture, the
 * figures and canPlay together, and a click passes the pick to startLevel.
 */
#include "menus/levelChange.h"

#include "menus/nextLevel.h"
#include "menus/selectLevel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "services/PlacementAdverts.h"
#include "state/Levels.h"
#include "state/PreferenceKeys.h"

namespace skyhop {

// Follows the card: 1 while its level is unlocked, otherwise 0.
int levelChange::canPlay = 0;

namespace {

// What the card says of each level index; the figures are fixed texts.
struct LevelCard {
    const char* label;
    const char* distance;
    const char* gems;
};

// Indexed by level, so the order matters. With fewer entries than levelCount the rest would hold
// null texts.
constexpr std::array<LevelCard, levelCount> cards{{
    {"Level 0", "51", "10"},
    {"Level 1", "110", "48"},
    {"Level 2", "110", "60"},
    {"Level 3", "82", "26"},
    {"Level 4", "99", "51"},
    {"Level 5", "49", "60"},
    {"Level 6", "92", "38"},
    {"Level 7", "89", "55"},
    {"Level 8", "102", "37"},
    {"Level 9", "110", "92"},
    {"Level 10", "110", "---"},
}};

// Pointers to members let picture() find a sprite by index; the order must match the cards.
constexpr std::array<SpriteRef levelChange::*, levelCount> pictures{
    &levelChange::level0, &levelChange::level1, &levelChange::level2, &levelChange::level3,
    &levelChange::level4, &levelChange::level5, &levelChange::level6, &levelChange::level7,
    &levelChange::level8, &levelChange::level9, &levelChange::level10};

void setText(TextLabel* label, const char* text) {
    if (label) label->text = text;
}

}  // namespace

// Level 0 is open from the start; each later one opens once the best distance on the level before
// reaches that level's length. If that length were 110, a best of 110 would do and 109 would not.
bool levelChange::unlocked(const PreferenceStore& store, int levelIndex) {
    if (levelIndex == 0) return true;
    const std::optional<LevelGoal> before = levelGoal(levelIndex - 1);
    // With no goal known for the level before, the level stays locked.
    if (!before) return false;
    return store.getFloat(bestDistanceKey(levelIndex - 1), 0.0f) >= static_cast<float>(before->length);
}

void levelChange::onStart() {
    if (adverts) adverts->hideBanner();
    // The saved level counts from 1 and the cards from 0, so a saved 3 asks for index 2.
    fillCard(read(prefs(), keys::currentLevel) - 1.0f);
}

void levelChange::onUpdate() { fillCard(nextLevel::picklevel); }

void levelChange::onClick() { startLevel(*this, nextLevel::picklevel); }

void levelChange::fillCard(float levelIndex) {
    const std::optional<int> index = levelIndexOfPick(levelIndex);
    // A pick that is no level leaves the card and canPlay as they were.
    if (!index) return;
    const LevelCard& card = cards[static_cast<size_t>(*index)];
    const bool open = unlocked(prefs(), *index);
    showPicture(open ? picture(*index) : locked);
    setText(Distance, open ? card.distance : "???");
    setText(Gems, open ? card.gems : "???");
    setText(levelLabel, card.label);
    canPlay = open ? 1 : 0;
}

void levelChange::showPicture(const SpriteRef& picture) {
    if (!level) return;
    if (auto* image = level->getComponent<Image>()) image->sprite = picture;
}

// The index is not checked here; fillCard() passes only one that levelIndexOfPick accepted.
const SpriteRef& levelChange::picture(int levelIndex) const { return this->*pictures[static_cast<size_t>(levelIndex)]; }

}  // namespace skyhop
