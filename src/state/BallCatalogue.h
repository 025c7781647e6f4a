#pragma once

#include "state/PreferenceKeys.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace skyhop {

// A ball's surface: its colour and shine, and the pattern painted over it.
struct BallLook {
    enum class Pattern { Stripes, Checker, Clouds };
    glm::vec4 color;
    float shininess;  // specular exponent; 0 with specular 0 is matte
    float specular;
    glm::vec3 emissive;
    Pattern pattern;
    int texels;  // the pattern picture's side
    int count;   // stripes or checker cells; the seed of the clouds
    glm::vec4 first{1.0f};  // the two colours of stripes and checker
    glm::vec4 second{1.0f};
};

// One ball of the game: how the shop names and sells it, what its models are called, how it plays
// and how it looks. A bounce of 5 units/s peaks 1.27 above the tile, about a second in the air:
// time to see the next row and swipe. A glide of 6 units/s crosses to the next row in a fifth of
// a second, so a lane change lands before the ball comes down.
struct Ball {
    int number;                   // 1 to ballCount, as saved under playerInt and playerSelect
    std::string_view name;        // as the shop and the adverts show it
    std::string_view perk;        // what sets it apart, in the shop's words
    int price;                    // in gems; 0 for the free ball
    const IntKey* boughtKey;      // nullptr for the free ball, always owned
    std::string_view shopModel;   // its model in the ball shop; the one for sale adds "dark"
    std::string_view levelModel;  // its model on a course
    int maxSpeed;                 // glide between lanes, units/s
    int jumpHeight;               // bounce, units/s
    int health;                   // hits it takes from hazards
    int gemFactor;                // each gem picked up counts this many times
    bool landsOnFakeTiles;
    BallLook look;
};

// Prices in gems. A run pays its gems plus, for all of a level's gems, a bonus of 50: a player
// banks some 30 gems a run on average, lost runs included, and plays about 30 runs an hour, close
// to 900 gems an hour. The six balls for sale together cost 2700 gems, about three hours of play;
// the first comes after a few runs, and the disco ball, which doubles every gem, comes early
// enough to speed up the rest.
inline constexpr std::array<Ball, ballCount> balls{{
    {1, "BALL", "STANDARD BALL", 0, nullptr, "ball1", "ball1", 6, 5, 1, 1, false,
     {{1.0f, 0.5f, 0.3f, 1.0f}, 90.0f, 0.9f, {}, BallLook::Pattern::Stripes, 64, 3, glm::vec4(1.0f), {1.0f, 0.86f, 0.6f, 1.0f}}},
    {2, "CAGE BALL", "JUMP HIGHER", 100, &keys::cageBallBought, "cageball", "cage", 6, 6, 1, 1, false,
     {{0.75f, 0.78f, 0.85f, 1.0f}, 60.0f, 0.9f, {}, BallLook::Pattern::Checker, 64, 8, {0.95f, 0.95f, 1.0f, 1.0f},
      {0.25f, 0.27f, 0.35f, 1.0f}}},
    {3, "DISCO BALL", "EARN 2X GEMS", 250, &keys::discoBallBought, "discoball", "disco", 6, 5, 1, 2, false,
     {{0.9f, 0.85f, 1.0f, 1.0f}, 140.0f, 1.0f, {0.12f, 0.08f, 0.18f}, BallLook::Pattern::Checker, 64, 12, glm::vec4(1.0f),
      {0.6f, 0.5f, 0.85f, 1.0f}}},
    {4, "MARBLE", "JUMP ON FAKE TILES", 400, &keys::marbleBought, "marble", "marble", 6, 5, 1, 1, true,
     {{0.35f, 0.6f, 1.0f, 0.85f}, 160.0f, 1.0f, {}, BallLook::Pattern::Stripes, 64, 5, glm::vec4(1.0f),
      {0.75f, 0.88f, 1.0f, 1.0f}}},
    {5, "PAPER BALL", "FASTER JUMPS", 500, &keys::paperBallBought, "paperball", "paper", 9, 5, 1, 1, false,
     {{0.98f, 0.95f, 0.86f, 1.0f}, 0.0f, 0.0f, {}, BallLook::Pattern::Stripes, 64, 8, glm::vec4(1.0f),
      {0.86f, 0.84f, 0.78f, 1.0f}}},
    {6, "BIOME BALL", "2 HITS FROM ENEMIES", 650, &keys::biomeBallBought, "biomeball", "biome", 6, 5, 2, 1, false,
     {{0.38f, 0.78f, 0.35f, 1.0f}, 20.0f, 0.3f, {}, BallLook::Pattern::Clouds, 128, 11}},
    {7, "BOWLING BALL", "3 HITS FROM ENEMIES", 800, &keys::bowlingBallBought, "bowlingball", "bowling", 6, 5, 3, 1, false,
     {{0.2f, 0.18f, 0.38f, 1.0f}, 120.0f, 1.0f, {}, BallLook::Pattern::Stripes, 64, 2, glm::vec4(1.0f),
      {0.7f, 0.7f, 0.9f, 1.0f}}},
}};

// The ball numbered 1 to ballCount; nullptr for any other number.
const Ball* ballNumbered(int number);
// Whether the ball of this number lands on fake tiles; false for a number of no ball.
bool ballLandsOnFakeTiles(int number);
// Where a ball stands in the catalogue, and in every array kept per ball.
inline constexpr size_t slotOf(const Ball& ball) { return static_cast<size_t>(ball.number - 1); }

}  // namespace skyhop
