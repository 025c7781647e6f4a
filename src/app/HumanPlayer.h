#pragma once

#include "app/BotBall.h"
#include "app/HazardForecast.h"
#include "app/NamedObject.h"
#include "app/PlanCeiling.h"
#include "platform/input/Input.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>

namespace skyhop {

class Engine;
class GameObject;

// A bot with a person's limits, to tell how hard a course is for one. It knows only what the
// screen shows: the rows in the camera's view, the hazards over them, the lesson's panels. It
// presses a key a reaction time after what it reacts to has appeared (the ball's landing, the end
// of a lesson halt, the continue button), its hand scatters that moment a little, and it presses
// at most three keys a second; a key that moved nothing is pressed again when the hand may. It
// steers through the same keys a player presses, Enter for the continue button. Seeded, so that
// runs repeat.
class HumanPlayer {
public:
    HumanPlayer(Engine& engine, std::uint32_t seed);

    // The input of the coming frame.
    FrameInput nextFrame();

    // A person's limits, in frames of 1/60 s.
    static constexpr float reactionFrames = 15.0f;  // 250 ms
    static constexpr float scatterFrames = 3.6f;    // 60 ms, one standard deviation
    static constexpr long keyGapFrames = 20;        // three keys a second

private:
    enum class Move { Stay, Left, Right };
    static int laneStep(Move move) { return move == Move::Left ? -1 : 1; }

    // Where the ball will be in the plan being weighed.
    struct Bounce {
        int row;
        int lane;
        float press;   // when the hand would press at this bounce, from now
        int hitsLeft;  // landings the tile still bears
        int steps;
    };

    struct Weighing {
        const CourseMap& course;
        const HazardForecast& hazards;
        const PlanCeiling& ceiling;
        int lastRow;  // the farthest row on screen
        int stepsNow;
        std::array<float, 8> stepFrames{};  // when the plan reaches each coming step
    };

    void watchLesson(FrameInput& input);
    bool lessonHolds();
    void noteLanding(const GameObject& ball);
    void decide(const GameObject& ball);
    void pressDueKey(FrameInput& input);
    void pressAgainIfIgnored();
    long handDelay();
    bool handFree() const { return frame_ - lastKey_ >= keyGapFrames; }

    int lastRowOnScreen(int fromRow) const;
    float weigh(Weighing& weighing, const Bounce& bounce, int depth, Move* choice);
    float hopWorth(Weighing& weighing, const Bounce& bounce, Move move, int depth);
    float stayWorth(Weighing& weighing, const Bounce& bounce, int depth);
    static HazardForecast::StepFrames stepFrames(const Weighing& weighing, int known);
    // A plan ends, worth nothing more, when it has no bounce left or reaches the last row on screen.
    static bool ends(int row, int depth, int lastRow) { return depth == 0 || row >= lastRow; }

    Engine* engine_;
    std::mt19937 random_;
    long frame_ = 0;
    long lastKey_ = -keyGapFrames;
    BotBall ball_;
    SceneHazards hazards_;
    // The lesson's overlay and its continue button, as the eye finds them.
    NamedObject overlay_;
    NamedObject continueButton_;
    float lastVerticalSpeed_ = 0.0f;

    // The lesson: whether a halt holds the ball, and when the continue button was first seen.
    bool lessonSeen_ = false;
    bool held_ = false;
    std::optional<long> enterAt_;

    Move planned_ = Move::Stay;
    std::optional<long> pressAt_;
    long pressedAt_ = 0;
    int laneAtPress_ = 0;
    bool retrying_ = false;

    glm::ivec2 cell_{-1};   // the row and lane of the tile the ball bounces on
    int landingsHere_ = 0;
    // The flight of a bounce in place and of a hop, from the key to the next landing.
    float bounceFrames_ = 0.0f;
    float hopFrames_ = 0.0f;
};

}  // namespace skyhop
