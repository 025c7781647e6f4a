#pragma once

#include "app/BotBall.h"
#include "app/CourseMap.h"
#include "app/HazardForecast.h"
#include "app/NamedObject.h"
#include "app/PlanCeiling.h"
#include "platform/input/Input.h"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace skyhop {

class Engine;
class GameObject;
class LaneSteering;
class Scene;

// Where the main camera sees the active object of that name on the screen, for a finger to tap.
std::optional<glm::vec2> screenPointOf(const Scene& scene, std::string_view name);
// The same for the object, when there is one.
std::optional<glm::vec2> screenPointOf(const Scene& scene, const GameObject* object);

// A bot that plays a level the way a careful player would, through the same keys a player
// presses. Once per bounce, as soon as the ball may change lanes, it reads the course and the
// hazards from the scene and looks a few bounces ahead: hop left, hop right, or bounce once more
// on the same tile while it still bears the ball. It keeps to climbs that reach a win tile,
// takes the one that collects the most gems and hearts, and leaves any line on which a hazard
// would meet the ball. At a lesson halt it taps the continue button.
class AutoPlayer {
public:
    explicit AutoPlayer(Engine& engine) : engine_(&engine), ball_(engine), hazards_(engine), continueButton_(engine, "bcontinue") {}

    // The input of the coming frame.
    FrameInput nextFrame();

private:
    enum class Move { None, Left, Right, Stay };
    static bool isHop(Move move) { return move == Move::Left || move == Move::Right; }
    static int laneStep(Move move) { return move == Move::Left ? -1 : 1; }
    // A hop may wait a little into the bounce, to let a saucer pass.
    static constexpr std::array<int, 4> hopDelays{0, 10, 20, 30};

    struct Choice {
        Move move = Move::None;
        size_t delay = 0;  // index into hopDelays
    };

    // Where the ball will be in the plan being weighed.
    struct Bounce {
        int row;
        int lane;
        float frame;  // when it may steer, from now
        int hitsLeft; // landings the tile still bears
        int steps;
    };

    struct Weighing {
        const CourseMap& course;
        const HazardForecast& hazards;
        const PlanCeiling& ceiling;
        std::array<float, 8> stepFrames;  // when the plan reaches each coming step
        int stepsNow;
    };

    std::optional<FrameInput> tapContinue();
    void noteBounce();
    bool mayHop() const;
    void pressAgainIfIgnored(const GameObject& ball);
    void measure();
    void estimateFlights(const LaneSteering& steering);
    Choice choose(const GameObject& ball, const LaneSteering& steering);
    // The best worth still to be had from this bounce on, looking `depth` bounces ahead; the
    // first bounce weighs every delay of a hop and tells its choice.
    float weigh(Weighing& weighing, const Bounce& bounce, int depth, Choice* choice) const;
    static HazardForecast::StepFrames stepFrames(const Weighing& weighing, int known);
    // A plan that has no bounce left is worth the most it could still collect on its way to a win.
    static float endWorth(const CourseMap& course, int row, int lane);
    // A hop lands on a cell that bears the ball and leads on to a win.
    static bool lands(const CourseMap& course, int row, int lane);
    float stayWorth(Weighing& weighing, const Bounce& bounce, int depth) const;
    float hopWorth(Weighing& weighing, const Bounce& bounce, Move move, size_t delay, int depth) const;

    Engine* engine_;
    BotBall ball_;
    SceneHazards hazards_;
    NamedObject continueButton_;
    std::optional<CourseMap> course_;
    glm::ivec2 cell_{-1};   // the row and lane of the tile the ball bounces on
    int landingsHere_ = 0;  // the ball's landings on it so far
    long frame_ = 0;
    bool decided_ = true;
    bool tapping_ = false;
    float lastVerticalSpeed_ = 0.0f;
    long bounceFrame_ = 0;
    long decisionFrame_ = 0;
    long pressFrame_ = 0;
    float pressedAtX_ = 0.0f;
    Choice last_;                   // the choice of the bounce before
    std::optional<long> pressAt_;  // when to press the key of the choice
    // Frames measured from a choice to the next: from staying, and from each hop's key press.
    float stayFrames_ = 0.0f;
    std::array<float, hopDelays.size()> hopFrames_{};
    float riseFrames_ = 3.0f;  // from a landing to the choice
    float glideFrames_ = 0.0f; // from the key to the end of the glide, one frame to spare
};

}  // namespace skyhop
