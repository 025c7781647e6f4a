#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ValueRange.h"

namespace skyhop {

class PreferenceStore;

// A saved value's key, its type and the default a reader passes when nothing is stored.
struct FloatKey {
    std::string_view name;
    float defaultValue;
};

struct IntKey {
    std::string_view name;
    int defaultValue;
};

// Every key of the player's saved progress. Counts and the level number are floats, flags and
// ball indices ints, and a key is always read with the type it is written with.
namespace keys {

inline constexpr FloatKey playerTotalCoins{"playerTotalCoins", 0.0f};  // gem balance
inline constexpr FloatKey playerRedHearts{"playerRedHearts", 0.0f};    // heart balance
inline constexpr FloatKey currentLevel{"currentLevel", 1.0f};          // level number 1..11
inline constexpr FloatKey playerNewCoins{"playerNewCoins", 0.0f};      // gems of the last run
inline constexpr FloatKey playerNewDistance{"playerNewDistance", 0.0f};  // steps of the last lost run
inline constexpr FloatKey playerBestDistance{"playerBestDistance", 0.0f};  // best of the level being played
inline constexpr IntKey playerInt{"playerInt", 1};        // chosen ball 1..7
inline constexpr IntKey playerSelect{"playerSelect", 1};  // ball shop browse position 1..7
inline constexpr IntKey cageBallBought{"cageBallBought", 0};
inline constexpr IntKey discoBallBought{"discoBallBought", 0};
inline constexpr IntKey marbleBought{"marbleBought", 0};
inline constexpr IntKey paperBallBought{"paperBallBought", 0};
inline constexpr IntKey biomeBallBought{"biomeBallBought", 0};
inline constexpr IntKey bowlingBallBought{"bowlingBallBought", 0};
inline constexpr IntKey soundOn{"soundOn", 0};  // 0: sound on, 1: muted
inline constexpr IntKey ghostsOn{"ghostsOn", 1};  // 1: the best run races beside the ball, 0: no ghosts
// 1 once the line that explains the first missile, saucer or stop sign of the game has been shown.
inline constexpr IntKey missileHintShown{"missileHintShown", 0};
inline constexpr IntKey saucerHintShown{"saucerHintShown", 0};
inline constexpr IntKey stopHintShown{"stopHintShown", 0};
// The settings screen's choices, each 0 or 1: sound effects and music apart (under soundOn, which
// silences both), and full screen, which the desktop window follows and keeps for the next launch.
inline constexpr IntKey effectsOff{"effectsOff", 0};
inline constexpr IntKey musicOff{"musicOff", 0};
inline constexpr IntKey fullScreen{"fullScreen", 0};
// Where the desktop window was when the game last quit, in screen coordinates; 0 by 0: never saved.
inline constexpr IntKey windowX{"windowX", 0};
inline constexpr IntKey windowY{"windowY", 0};
inline constexpr IntKey windowWidth{"windowWidth", 0};
inline constexpr IntKey windowHeight{"windowHeight", 0};

// Per-level records carry the level index (level number minus 1) as a decimal suffix.
inline constexpr std::string_view bestDistancePrefix = "playerBestDistance";
inline constexpr std::string_view bestGemsPrefix = "playerTotalCoins";

}  // namespace keys

float read(const PreferenceStore& store, const FloatKey& key);
int read(const PreferenceStore& store, const IntKey& key);
void write(PreferenceStore& store, const FloatKey& key, float value);
void write(PreferenceStore& store, const IntKey& key, int value);

// "playerBestDistance3" for level index 3.
std::string bestDistanceKey(int levelIndex);
// "playerTotalCoins3": the level's best gems, unrelated to the gem balance under "playerTotalCoins".
std::string bestGemsKey(int levelIndex);

inline constexpr int levelCount = 11;
// The balls of the catalogue, 1 to ballCount.
inline constexpr int ballCount = 7;

// What each saved key may hold, the per-level records of every level included. A stored value
// outside its range is damage of that key (PreferenceStore::dropOutOfRange).
std::vector<ValueRange> keyRanges();

// The level index of a level number that is exactly 1.0 .. 11.0; nullopt for anything else.
std::optional<int> levelIndexOf(float levelNumber);
// The level index of the stored "currentLevel"; nullopt when it is not a level number.
std::optional<int> currentLevelIndex(const PreferenceStore& store);

}  // namespace skyhop
