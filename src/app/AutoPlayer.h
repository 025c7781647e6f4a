#pragma once

#include "platform/input/Input.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace skyhop {

class CourseMap;
class Engine;
class GameObject;
class HazardForecast;
class Scene;

// Where the main camera sees the active object of that name on the screen, for a finger to tap.
std::optional<glm::vec2> screenPointOf(const Scene& scene, std::string_view name);

// A bot that plays a level the way a careful player would, through the same keys a player
// presses. Once per bounce, as soon as the ball may change lanes, it reads the course and the
// hazards from the scene and looks a few bounces ahead: hop left, hop right, or bounce once more
// on the same tile while it still bears the ball. It keeps to climbs that reach a win tile,
// takes the one that collects the most gems and hearts, and leaves any line on which a hazard
// would meet the ball. At a lesson halt it taps the continue button.
class AutoPlayer {
public:
    explicit AutoPlayer(Engine& engine) : engine_(&engine) {}

    // The input of the coming frame.
    FrameInput nextFrame();

private:
    enum class Move { Left, Right, Stay };

    // Where the ball will be in the plan being weighed.
    struct Bounce {
        int row;
        int lane;
        float frame;  // when it leaves the tile, from now
        int hitsLeft; // landings the tile still bears
        int steps;
    };

    struct Weighing {
        const CourseMap& course;
        const HazardForecast& hazards;
        std::array<float, 8> stepFrames;  // when the plan reaches each coming step
        int stepsNow;
    };

    std::optional<FrameInput> tapContinue();
    void noteBounce(const GameObject& ball);
    Move chooseMove(const GameObject& ball);
    // The best worth still to be had from this bounce on, looking `depth` bounces ahead.
    float weigh(Weighing& weighing, const Bounce& bounce, int depth, Move* best) const;
    float moveWorth(Weighing& weighing, const Bounce& bounce, Move move, int depth) const;

    Engine* engine_;
    long frame_ = 0;
    long bounceFrame_ = 0;
    float bounceFrames_ = 0.0f;  // measured time between two landings
    bool decided_ = true;
    bool tapping_ = false;
    float lastVerticalSpeed_ = 0.0f;
};

}  // namespace skyhop
