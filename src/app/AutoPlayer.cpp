#include "app/AutoPlayer.h"

#include "app/CourseMap.h"
#include "app/HazardForecast.h"
#include "ball/playerControl.h"
#include "platform/core/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Course.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"
#include "state/Tags.h"

#include <limits>

namespace skyhop {

namespace {

constexpr float bounceKick = 1.0f;
constexpr int lookAhead = 6;
constexpr float framesPerSecond = 60.0f;
// A glide from the steering height to the next row, at the slowest ball's glide speed.
constexpr float glideFrames = 8.0f;
constexpr float winWorth = 100000.0f;
constexpr float hitWorth = -1000000.0f;
constexpr float cannot = -std::numeric_limits<float>::infinity();
// A bounce in place costs nothing but time; a little, so that a hop wins a tie.
constexpr float stayCost = 0.5f;
constexpr float unforeseen = 1.0e9f;

constexpr int marble = 4;

}  // namespace

std::optional<glm::vec2> screenPointOf(const Scene& scene, std::string_view name) {
    const GameObject* object = scene.find(name);
    const Camera* camera = Camera::main(scene);
    if (!object || !camera) return std::nullopt;
    return glm::vec2(camera->worldToScreenPoint(object->transform().position()));
}

FrameInput AutoPlayer::nextFrame() {
    ++frame_;
    if (std::optional<FrameInput> tap = tapContinue()) return *tap;
    FrameInput input;
    GameObject* ball = engine_->scene().findWithTag(tags::player);
    const auto* control = ball ? ball->getComponent<playerControl>() : nullptr;
    if (!control) return input;
    noteBounce(*ball);
    if (decided_ || !control->canMove) return input;
    decided_ = true;
    switch (chooseMove(*ball)) {
        case Move::Left: input.keysDown.push_back(Key::Left); break;
        case Move::Right: input.keysDown.push_back(Key::Right); break;
        case Move::Stay: break;
    }
    return input;
}

// A lesson halt shows the continue button: a finger taps it, down in one frame, up in the next.
std::optional<FrameInput> AutoPlayer::tapContinue() {
    const std::optional<glm::vec2> point = screenPointOf(engine_->scene(), "bcontinue");
    if (!point && !tapping_) return std::nullopt;
    FrameInput input;
    input.touches.push_back({0, tapping_ ? TouchPhase::Ended : TouchPhase::Began, point.value_or(glm::vec2(0.0f))});
    tapping_ = !tapping_;
    return input;
}

// A bounce kicks the ball upward (gravity only ever slows it): a new landing, a new choice.
void AutoPlayer::noteBounce(const GameObject& ball) {
    const auto* body = ball.getComponent<Rigidbody>();
    if (!body) return;
    const float verticalSpeed = body->velocity().y;
    if (verticalSpeed > lastVerticalSpeed_ + bounceKick) {
        if (bounceFrame_ > 0) bounceFrames_ = static_cast<float>(frame_ - bounceFrame_);
        bounceFrame_ = frame_;
        decided_ = false;
    }
    lastVerticalSpeed_ = verticalSpeed;
}

AutoPlayer::Move AutoPlayer::chooseMove(const GameObject& ball) {
    const auto& control = *ball.getComponent<playerControl>();
    // Until two landings have been seen, the flight of a bounce at the ball's jump speed.
    if (bounceFrames_ < 20.0f || bounceFrames_ > 200.0f)
        bounceFrames_ = 2.0f * static_cast<float>(control.jumpHeight) / -PhysicsWorld::gravity * framesPerSecond;
    const CourseMap course(engine_->scene(), read(engine_->prefs(), keys::playerInt) == marble);
    const HazardForecast hazards(engine_->scene());
    const int row = CourseMap::rowOf(ball.transform().position().z);
    const int lane = control.lane() - 1;
    Weighing weighing{course, hazards, {}, Static::currentSteps};
    const Bounce now{row, lane, 0.0f, course.at(row, lane).hits, Static::currentSteps};
    Move best = Move::Stay;
    weigh(weighing, now, lookAhead, &best);
    return best;
}

float AutoPlayer::weigh(Weighing& weighing, const Bounce& bounce, int depth, Move* best) const {
    if (depth == 0) {
        const int onward = weighing.course.bestWorth(bounce.row, bounce.lane) - weighing.course.at(bounce.row, bounce.lane).worth;
        return onward < 0 ? cannot : static_cast<float>(onward);
    }
    // Left and right in a random order, so that equal climbs are not always taken the same way.
    const bool leftFirst = best && engine_->random().range(0, 2) == 0;
    const Move moves[3] = {leftFirst ? Move::Left : Move::Right, leftFirst ? Move::Right : Move::Left, Move::Stay};
    float bestWorth = cannot;
    for (const Move move : moves) {
        const float worth = moveWorth(weighing, bounce, move, depth);
        if (worth > bestWorth) {
            bestWorth = worth;
            if (best) *best = move;
        }
    }
    return bestWorth;
}

float AutoPlayer::moveWorth(Weighing& weighing, const Bounce& bounce, Move move, int depth) const {
    const CourseMap& course = weighing.course;
    const float period = bounceFrames_;
    auto stepFrame = [&weighing](int known) {
        return [&weighing, known](int steps) {
            if (steps <= weighing.stepsNow) return -1.0f;
            if (steps > known) return unforeseen;
            return weighing.stepFrames[steps - weighing.stepsNow - 1];
        };
    };
    const glm::vec2 here{Course::laneX(bounce.lane), Course::rowZ(bounce.row)};
    if (move == Move::Stay) {
        if (bounce.hitsLeft < 1) return cannot;
        if (weighing.hazards.threatens(here, bounce.frame, bounce.frame + period, stepFrame(bounce.steps))) return hitWorth;
        const Bounce again{bounce.row, bounce.lane, bounce.frame + period, bounce.hitsLeft - 1, bounce.steps};
        return weigh(weighing, again, depth - 1, nullptr) - stayCost;
    }
    const int lane = bounce.lane + (move == Move::Left ? -1 : 1);
    const int row = bounce.row + 1;
    if (!course.usable(row, lane) || course.bestWorth(row, lane) < 0) return cannot;
    const CourseMap::Cell& cell = course.at(row, lane);
    const bool counts = cell.tile != CourseMap::Tile::Fake;
    const int steps = bounce.steps + (counts ? 1 : 0);
    if (counts && steps - weighing.stepsNow <= lookAhead) weighing.stepFrames[steps - weighing.stepsNow - 1] = bounce.frame + period;
    const glm::vec2 there{Course::laneX(lane), Course::rowZ(row)};
    if (weighing.hazards.threatens(here, bounce.frame, bounce.frame + glideFrames, stepFrame(bounce.steps)) ||
        weighing.hazards.threatens(there, bounce.frame, bounce.frame + period, stepFrame(steps)))
        return hitWorth;
    if (cell.tile == CourseMap::Tile::Win) return winWorth + static_cast<float>(cell.worth);
    const Bounce next{row, lane, bounce.frame + period, cell.hits - 1, steps};
    return static_cast<float>(cell.worth) + weigh(weighing, next, depth - 1, nullptr);
}

}  // namespace skyhop
