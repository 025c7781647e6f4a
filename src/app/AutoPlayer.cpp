#include "app/AutoPlayer.h"

#include "app/BotPlanning.h"
#include "app/CourseMap.h"
#include "app/HazardForecast.h"
#include "ball/LaneSteering.h"
#include "ball/playerControl.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Course.h"
#include "state/Static.h"

#include <cmath>

namespace skyhop {

namespace {

using Plan = BotPlanning;

// Below this, every plan weighed meets a hazard somewhere.
constexpr float safe = Plan::hitWorth / 2.0f;
// A hop that waits into the bounce, less than a gem: a player hops at once unless there is a reason.
constexpr float delayCost = 0.01f;

constexpr long retryFrames = 4;
// The continue button is looked for every few frames, as a player's eye would find it.
constexpr long continueLookFrames = 4;

}  // namespace

std::optional<glm::vec2> screenPointOf(const Scene& scene, std::string_view name) {
    return screenPointOf(scene, scene.find(name));
}

std::optional<glm::vec2> screenPointOf(const Scene& scene, const GameObject* object) {
    if (!object) return std::nullopt;
    const Camera* camera = Camera::main(scene);
    if (!camera) return std::nullopt;
    return glm::vec2(camera->worldToScreenPoint(object->transform().position()));
}

FrameInput AutoPlayer::nextFrame() {
    ++frame_;
    if (std::optional<FrameInput> tap = tapContinue()) return *tap;
    FrameInput input;
    const GameObject* found = ball_.find();
    if (!found) return input;
    const GameObject& ball = *found;
    noteBounce();
    if (!decided_ && mayHop()) {
        decided_ = true;
        measure();
        last_ = choose(ball, *ball_.steering());
        if (isHop(last_.move)) pressAt_ = frame_ + hopDelays[last_.delay];
    }
    pressAgainIfIgnored(ball);
    if (pressAt_ && frame_ >= *pressAt_ && mayHop()) {
        input.keysDown.push_back(last_.move == Move::Left ? Key::Left : Key::Right);
        pressFrame_ = frame_;
        pressedAtX_ = ball.transform().position().x;
        pressAt_.reset();
    }
    return input;
}

// The ball's steering says when a lane change may start (on the tutorial course, the lesson's).
bool AutoPlayer::mayHop() const {
    const LaneSteering* steering = ball_.steering();
    return steering && steering->lanesOpen();
}

// A key the steering did not take (a lesson held the ball) is pressed again a little later.
void AutoPlayer::pressAgainIfIgnored(const GameObject& ball) {
    if (decided_ && isHop(last_.move) && !pressAt_ && frame_ - pressFrame_ >= retryFrames &&
        ball.transform().position().x == pressedAtX_)
        pressAt_ = frame_;
}

// A lesson halt shows the continue button: a finger taps it, down in one frame, up in the next.
std::optional<FrameInput> AutoPlayer::tapContinue() {
    if (!tapping_ && frame_ % continueLookFrames != 0) return std::nullopt;
    const std::optional<glm::vec2> point = screenPointOf(engine_->scene(), continueButton_.find());
    if (!point && !tapping_) return std::nullopt;
    FrameInput input;
    input.touches.push_back({0, tapping_ ? TouchPhase::Ended : TouchPhase::Began, point.value_or(glm::vec2(0.0f))});
    tapping_ = !tapping_;
    return input;
}

// A bounce kicks the ball upward (gravity only ever slows it): a new landing, a new choice.
void AutoPlayer::noteBounce() {
    const Rigidbody* body = ball_.body();
    if (!body) return;
    const float verticalSpeed = body->velocity().y;
    if (Plan::landed(lastVerticalSpeed_, verticalSpeed)) {
        bounceFrame_ = frame_;
        decided_ = false;
        pressAt_.reset();
    }
    lastVerticalSpeed_ = verticalSpeed;
}

// How long the last choice took, for the plans to come.
void AutoPlayer::measure() {
    riseFrames_ = static_cast<float>(frame_ - bounceFrame_);
    if (last_.move == Move::Stay) stayFrames_ = static_cast<float>(frame_ - decisionFrame_);
    if (isHop(last_.move) && pressFrame_ >= decisionFrame_)
        hopFrames_[last_.delay] = static_cast<float>(frame_ - pressFrame_);
    decisionFrame_ = frame_;
}

// Until they have been seen: the flight of a bounce at the ball's jump speed, and a hop that
// glides down on to the next row in a quarter of it. The glide is that of a hop started as low
// as the lanes open on a course, with one frame to spare.
void AutoPlayer::estimateFlights(const LaneSteering& steering) {
    const float framesPerSecond = Plan::framesPerSecond(*engine_);
    if (stayFrames_ == 0.0f)
        stayFrames_ = 2.0f * static_cast<float>(steering.jumpHeight) / -PhysicsWorld::gravity * framesPerSecond;
    for (float& frames : hopFrames_)
        if (frames == 0.0f) frames = stayFrames_ / 4.0f;
    const float glideLength = steering.glideLength(playerControl::steeringHeight - steering.currentY);
    glideFrames_ = std::ceil(glideLength / static_cast<float>(steering.maxSpeed) * framesPerSecond) + 1.0f;
}

// Both steering components (the courses' and the tutorial's) carry the ball's speeds.
AutoPlayer::Choice AutoPlayer::choose(const GameObject& ball, const LaneSteering& steering) {
    estimateFlights(steering);
    // The course ahead of the ball changes only where the ball lands, so it is read once.
    if (!course_) course_.emplace(engine_->scene(), Plan::standsOnFakeTiles(*engine_));
    const int row = CourseMap::rowOf(ball.transform().position().z);
    // A plan hops at most one row a bounce.
    const HazardForecast hazards(hazards_.sources(), {Course::rowZ(row), Course::rowZ(row + Plan::lookAhead)});
    const int lane = steering.lane() - 1;
    if (row != cell_.x || lane != cell_.y) landingsHere_ = 0;
    cell_ = {row, lane};
    ++landingsHere_;
    const CourseMap& course = *course_;
    const PlanCeiling ceiling(
        course, row,
        [&course](int onRow, int onLane, int depth) {
            return depth == 0 ? std::optional(endWorth(course, onRow, onLane)) : std::nullopt;
        },
        [&course](int onRow, int onLane) { return lands(course, onRow, onLane); });
    Weighing weighing{course, hazards, ceiling, {}, Static::currentSteps};
    Choice choice{Move::Stay, 0};
    const int hitsLeft = course.at(row, lane).hits - landingsHere_;
    weigh(weighing, {row, lane, 0.0f, hitsLeft, Static::currentSteps}, Plan::lookAhead, &choice);
    return choice;
}

float AutoPlayer::weigh(Weighing& weighing, const Bounce& bounce, int depth, Choice* choice) const {
    if (depth == 0) return endWorth(weighing.course, bounce.row, bounce.lane);
    // Left and right in a random order, so that equal climbs are not always taken the same way.
    const bool leftFirst = choice && engine_->random().range(0, 2) == 0;
    const size_t delays = choice ? hopDelays.size() : 1;
    float best = Plan::cannot;
    // Only a move whose ceiling beats the best so far is weighed: any other would lose to it.
    auto consider = [&](float ceiling, Choice option, auto worth) {
        if (ceiling <= best) return;
        const float weighed = worth();
        if (weighed <= best) return;
        best = weighed;
        if (choice) *choice = option;
    };
    const auto hops = [&](size_t delay) {
        const float cost = static_cast<float>(delay) * delayCost;
        for (const Move move : {leftFirst ? Move::Left : Move::Right, leftFirst ? Move::Right : Move::Left})
            consider(weighing.ceiling.hop(bounce.row + 1, bounce.lane + laneStep(move), depth) - cost, {move, delay},
                     [&] { return hopWorth(weighing, bounce, move, delay, depth) - cost; });
    };
    hops(0);
    consider(weighing.ceiling.stay(bounce.row, bounce.lane, depth), {Move::Stay, 0},
             [&] { return stayWorth(weighing, bounce, depth) - Plan::stayCost; });
    // A hop that waits into the bounce is weighed only when no plan without one is safe.
    for (size_t delay = 1; delay < delays && best < safe; ++delay) hops(delay);
    return best;
}

float AutoPlayer::endWorth(const CourseMap& course, int row, int lane) {
    const int onward = course.bestWorth(row, lane) - course.at(row, lane).worth;
    return onward < 0 ? Plan::cannot : static_cast<float>(onward);
}

bool AutoPlayer::lands(const CourseMap& course, int row, int lane) { return course.usable(row, lane) && course.bestWorth(row, lane) >= 0; }

HazardForecast::StepFrames AutoPlayer::stepFrames(const Weighing& weighing, int known) {
    return {weighing.stepsNow, known, weighing.stepFrames.data()};
}

float AutoPlayer::stayWorth(Weighing& weighing, const Bounce& bounce, int depth) const {
    if (bounce.hitsLeft < 1) return Plan::cannot;
    const float next = bounce.frame + stayFrames_;
    const glm::vec2 here{Course::laneX(bounce.lane), Course::rowZ(bounce.row)};
    if (weighing.hazards.threatens(here, bounce.frame, next, stepFrames(weighing, bounce.steps))) return Plan::hitWorth;
    return weigh(weighing, {bounce.row, bounce.lane, next, bounce.hitsLeft - 1, bounce.steps}, depth - 1, nullptr);
}

// The ball stays over its tile until the key, glides across the gap between the rows, and is
// over the new tile from the end of the glide on.
float AutoPlayer::hopWorth(Weighing& weighing, const Bounce& bounce, Move move, size_t delay, int depth) const {
    const CourseMap& course = weighing.course;
    const int lane = bounce.lane + laneStep(move);
    const int row = bounce.row + 1;
    if (!lands(course, row, lane)) return Plan::cannot;
    const CourseMap::Cell& cell = course.at(row, lane);
    const bool counts = cell.tile != CourseMap::Tile::Fake;
    const int steps = bounce.steps + (counts ? 1 : 0);
    const float press = bounce.frame + static_cast<float>(hopDelays[delay]);
    const float next = press + hopFrames_[delay];
    if (counts && steps - weighing.stepsNow <= Plan::lookAhead)
        weighing.stepFrames[static_cast<size_t>(steps - weighing.stepsNow - 1)] = next - riseFrames_;
    const glm::vec2 here{Course::laneX(bounce.lane), Course::rowZ(bounce.row)};
    const glm::vec2 there{Course::laneX(lane), Course::rowZ(row)};
    const float glideEnd = press + glideFrames_;
    const HazardForecast& hazards = weighing.hazards;
    if (hazards.threatens(here, bounce.frame, press, stepFrames(weighing, bounce.steps)) ||
        hazards.threatens(here, there, press, glideEnd, stepFrames(weighing, bounce.steps)) ||
        hazards.threatens(there, glideEnd, next, stepFrames(weighing, steps)))
        return Plan::hitWorth;
    if (cell.tile == CourseMap::Tile::Win) return Plan::winWorth + static_cast<float>(cell.worth);
    return static_cast<float>(cell.worth) + weigh(weighing, {row, lane, next, cell.hits - 1, steps}, depth - 1, nullptr);
}

}  // namespace skyhop
