#pragma once

#include <limits>

namespace skyhop {

class Engine;

// What both bots plan with alike: how far ahead they look, what a plan's end is worth, and how
// they tell a landing and the ball in play.
struct BotPlanning {
    // Bounces a plan looks ahead.
    static constexpr int lookAhead = 6;
    // A plan that wins outweighs any gems on the way; one that meets a hazard is the worst.
    static constexpr float winWorth = 100000.0f;
    static constexpr float hitWorth = -1000000.0f;
    // A move the course does not allow.
    static constexpr float cannot = -std::numeric_limits<float>::infinity();
    // A bounce in place costs nothing but time; a little, so that a hop wins a tie.
    static constexpr float stayCost = 0.5f;

    // A landing kicks the ball upward by more than this in one frame (gravity only ever slows it).
    static bool landed(float verticalSpeedBefore, float verticalSpeedNow) { return verticalSpeedNow > verticalSpeedBefore + bounceKick; }

    // The game's frames in a second, as the engine runs them.
    static float framesPerSecond(Engine& engine);

    // The ball in play lands on fake tiles (the marble).
    static bool standsOnFakeTiles(Engine& engine);

private:
    static constexpr float bounceKick = 1.0f;
};

}  // namespace skyhop
