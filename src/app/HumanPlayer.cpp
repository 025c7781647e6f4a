#include "app/HumanPlayer.h"

#include "app/BotPlanning.h"
#include "app/CourseMap.h"
#include "ball/LaneSteering.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Course.h"
#include "state/Static.h"
#include "tutorial/Tutorial1.h"

#include <algorithm>
#include <cmath>

namespace skyhop {

namespace {

using Plan = BotPlanning;

// How far past the last row on screen a row is looked for.
constexpr int farthestLook = 40;

}  // namespace

HumanPlayer::HumanPlayer(Engine& engine, std::uint32_t seed)
    : engine_(&engine), random_(seed), ball_(engine), hazards_(engine), overlay_(engine, "transparent"), continueButton_(engine, "bcontinue") {}

FrameInput HumanPlayer::nextFrame() {
    ++frame_;
    FrameInput input;
    watchLesson(input);
    const GameObject* found = ball_.find();
    if (!found) return input;
    const GameObject& ball = *found;
    if (lessonHolds()) {
        // Reading the panel: nothing to steer until the ball goes on.
        held_ = lessonSeen_ = true;
        pressAt_.reset();
        retrying_ = false;
        noteLanding(ball);
        return input;
    }
    if (held_) {
        held_ = false;
        decide(ball);
    }
    noteLanding(ball);
    pressAgainIfIgnored();
    pressDueKey(input);
    return input;
}

// The continue button is pressed with Enter a reaction time after it shows.
void HumanPlayer::watchLesson(FrameInput& input) {
    if (!continueButton_.find()) {
        enterAt_.reset();
        return;
    }
    if (!enterAt_) enterAt_ = frame_ + handDelay();
    if (frame_ < *enterAt_ || !handFree()) return;
    input.keysDown.push_back(Key::Enter);
    lastKey_ = frame_;
    enterAt_ = frame_ + keyGapFrames + handDelay();
}

bool HumanPlayer::lessonHolds() { return overlay_.find() != nullptr; }

// A bounce kicks the ball upward (gravity only ever slows it): a landing to react to.
void HumanPlayer::noteLanding(const GameObject& ball) {
    const Rigidbody* body = ball_.body();
    if (!body) return;
    const float verticalSpeed = body->velocity().y;
    const bool landed = Plan::landed(lastVerticalSpeed_, verticalSpeed);
    lastVerticalSpeed_ = verticalSpeed;
    if (!landed) return;
    const LaneSteering& steering = *ball_.steering();
    const glm::ivec2 cell{CourseMap::rowOf(ball.transform().position().z), steering.lane() - 1};
    landingsHere_ = cell == cell_ ? landingsHere_ + 1 : 1;
    cell_ = cell;
    if (!lessonHolds()) decide(ball);
}

void HumanPlayer::decide(const GameObject& ball) {
    retrying_ = false;
    pressAt_.reset();
    // A first player waits for the lesson to say how to hop.
    if (ball.getComponent<Tutorial1>() && !lessonSeen_) return;
    const LaneSteering& steering = *ball_.steering();
    const float jump = static_cast<float>(steering.jumpHeight);
    const float gravity = -PhysicsWorld::gravity;
    const float framesPerSecond = Plan::framesPerSecond(*engine_);
    bounceFrames_ = 2.0f * jump / gravity * framesPerSecond;
    // A hop glides straight down on to the next row from where the key caught the ball.
    const float pressSeconds = reactionFrames / framesPerSecond;
    const float rise = jump * pressSeconds - gravity * pressSeconds * pressSeconds / 2.0f;
    hopFrames_ = steering.glideLength(rise) / static_cast<float>(steering.maxSpeed) * framesPerSecond;

    const int row = CourseMap::rowOf(ball.transform().position().z);
    const int lastRow = lastRowOnScreen(row);
    // A plan hops at most one row a bounce: the rows beyond are not read.
    const CourseMap course(engine_->scene(), Plan::standsOnFakeTiles(*engine_), {row, row + Plan::lookAhead + 1});
    const HazardForecast hazards(hazards_.sources(), {Course::rowZ(row), Course::rowZ(row + Plan::lookAhead)}, Course::rowZ(lastRow));
    const PlanCeiling ceiling(
        course, row,
        [lastRow](int onRow, int, int depth) { return ends(onRow, depth, lastRow) ? std::optional(0.0f) : std::nullopt; },
        [&course](int onRow, int onLane) { return course.usable(onRow, onLane); });
    Weighing weighing{course, hazards, ceiling, lastRow, Static::currentSteps};
    const int lane = steering.lane() - 1;
    const int hitsLeft = course.at(row, lane).hits - (cell_ == glm::ivec2(row, lane) ? landingsHere_ : 1);
    Move choice = Move::Stay;
    weigh(weighing, {row, lane, reactionFrames, hitsLeft, Static::currentSteps}, Plan::lookAhead, &choice);
    planned_ = choice;
    if (planned_ != Move::Stay) pressAt_ = frame_ + handDelay();
}

void HumanPlayer::pressDueKey(FrameInput& input) {
    if (!pressAt_ || frame_ < *pressAt_ || !handFree()) return;
    input.keysDown.push_back(planned_ == Move::Left ? Key::Left : Key::Right);
    lastKey_ = pressedAt_ = frame_;
    laneAtPress_ = ball_.steering()->lane();
    pressAt_.reset();
    retrying_ = true;
}

// A person sees the ball stay in its lane and presses again, as soon as the hand may.
void HumanPlayer::pressAgainIfIgnored() {
    if (!retrying_ || pressAt_ || static_cast<float>(frame_ - pressedAt_) < reactionFrames) return;
    if (ball_.steering()->lane() != laneAtPress_) {
        retrying_ = false;
        return;
    }
    pressAt_ = frame_;
}

long HumanPlayer::handDelay() {
    std::normal_distribution<float> scatter(reactionFrames, scatterFrames);
    return std::max(0L, std::lround(scatter(random_)));
}

// The farthest row whose middle the camera shows on the screen.
int HumanPlayer::lastRowOnScreen(int fromRow) const {
    const Camera* camera = Camera::main(engine_->scene());
    if (!camera) return fromRow;
    const float top = static_cast<float>(engine_->screen().height);
    for (int row = fromRow + 1; row <= fromRow + farthestLook; ++row) {
        const glm::vec3 point = camera->worldToScreenPoint({0.0f, 0.0f, Course::rowZ(row)});
        if (point.z <= 0.0f || point.y > top) return row - 1;
    }
    return fromRow + farthestLook;
}

// The best worth to be had from this bounce on, as far as the screen shows; the first bounce
// tells its choice.
float HumanPlayer::weigh(Weighing& weighing, const Bounce& bounce, int depth, Move* choice) {
    if (ends(bounce.row, depth, weighing.lastRow)) return 0.0f;
    const bool leftFirst = choice && random_() % 2 == 0;
    float best = Plan::cannot;
    // Only a move whose ceiling beats the best so far is weighed: any other would lose to it.
    auto consider = [&](float ceiling, Move move, auto worth) {
        if (ceiling <= best) return;
        const float weighed = worth();
        if (weighed <= best) return;
        best = weighed;
        if (choice) *choice = move;
    };
    for (const Move move : {leftFirst ? Move::Left : Move::Right, leftFirst ? Move::Right : Move::Left})
        consider(weighing.ceiling.hop(bounce.row + 1, bounce.lane + laneStep(move), depth), move,
                 [&] { return hopWorth(weighing, bounce, move, depth); });
    consider(weighing.ceiling.stay(bounce.row, bounce.lane, depth), Move::Stay,
             [&] { return stayWorth(weighing, bounce, depth) - Plan::stayCost; });
    return best;
}

HazardForecast::StepFrames HumanPlayer::stepFrames(const Weighing& weighing, int known) {
    return {weighing.stepsNow, known, weighing.stepFrames.data()};
}

// The ball waits over its tile for the key, glides across to the next row, and lands there.
float HumanPlayer::hopWorth(Weighing& weighing, const Bounce& bounce, Move move, int depth) {
    const CourseMap& course = weighing.course;
    const int lane = bounce.lane + laneStep(move);
    const int row = bounce.row + 1;
    if (!course.usable(row, lane)) return Plan::cannot;
    const CourseMap::Cell& cell = course.at(row, lane);
    const bool counts = cell.tile != CourseMap::Tile::Fake;
    const int steps = bounce.steps + (counts ? 1 : 0);
    const float landing = bounce.press + hopFrames_;
    const size_t ahead = static_cast<size_t>(steps - weighing.stepsNow);
    if (counts && ahead >= 1 && ahead <= weighing.stepFrames.size()) weighing.stepFrames[ahead - 1] = landing;
    const glm::vec2 here{Course::laneX(bounce.lane), Course::rowZ(bounce.row)};
    const glm::vec2 there{Course::laneX(lane), Course::rowZ(row)};
    const float waitFrom = std::max(0.0f, bounce.press - reactionFrames);
    const HazardForecast& hazards = weighing.hazards;
    if (hazards.threatens(here, waitFrom, bounce.press, stepFrames(weighing, bounce.steps)) ||
        hazards.threatens(here, there, bounce.press, landing, stepFrames(weighing, bounce.steps)) ||
        hazards.threatens(there, landing, landing + reactionFrames, stepFrames(weighing, steps)))
        return Plan::hitWorth;
    if (cell.tile == CourseMap::Tile::Win) return Plan::winWorth + static_cast<float>(cell.worth);
    const Bounce next{row, lane, landing + reactionFrames, cell.hits - 1, steps};
    return static_cast<float>(cell.worth) + weigh(weighing, next, depth - 1, nullptr);
}

float HumanPlayer::stayWorth(Weighing& weighing, const Bounce& bounce, int depth) {
    if (bounce.hitsLeft < 1) return Plan::cannot;
    const float nextPress = bounce.press + bounceFrames_;
    const glm::vec2 here{Course::laneX(bounce.lane), Course::rowZ(bounce.row)};
    if (weighing.hazards.threatens(here, bounce.press, nextPress, stepFrames(weighing, bounce.steps))) return Plan::hitWorth;
    return weigh(weighing, {bounce.row, bounce.lane, nextPress, bounce.hitsLeft - 1, bounce.steps}, depth - 1, nullptr);
}

}  // namespace skyhop
