#pragma once

#include <string_view>

namespace skyhop::tags {

// The tags contacts are told apart by, compared as exact strings.
inline constexpr std::string_view player = "Player";          // the active ball
inline constexpr std::string_view goodTile = "goodTile";      // every tile the ball bounces off
inline constexpr std::string_view winTile = "winTile";        // the last tile of a level
inline constexpr std::string_view missile = "missile";
inline constexpr std::string_view ufo = "ufo";
inline constexpr std::string_view destroyer = "destroyer";    // ends the run at once
inline constexpr std::string_view stopMove = "stopMove";      // trigger volumes that end steering
inline constexpr std::string_view gem1 = "gem1";
inline constexpr std::string_view gem5 = "gem5";
inline constexpr std::string_view gem10 = "gem10";
inline constexpr std::string_view redHeart = "redHeart";
inline constexpr std::string_view tutorial = "tutorial";      // tutorial prompt tiles
inline constexpr std::string_view mainCamera = "MainCamera";

}  // namespace skyhop::tags
