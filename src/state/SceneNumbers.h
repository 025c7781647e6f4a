#pragma once

namespace skyhop::scenes {

// The scenes the game loads, by number.
inline constexpr int home = 0;
inline constexpr int firstLevel = 1;  // "Level 0", the tutorial course
inline constexpr int lastLevel = 11;
inline constexpr int tutorialLevel = firstLevel;  // its course teaches the game
inline constexpr int levelSelect = 12;
inline constexpr int ballShop = 13;
inline constexpr int settings = 14;  // sound, music, full screen, a fresh start

constexpr bool isLevel(int scene) { return scene >= firstLevel && scene <= lastLevel; }

}  // namespace skyhop::scenes
