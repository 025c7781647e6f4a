#include "app/AutoPlayer.h"

#include "ball/playerControl.h"
#include "course/fakeTile.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/Course.h"
#include "state/Tags.h"

#include <cmath>
#include <map>

namespace skyhop {

namespace {

constexpr float sameCell = 0.1f;
constexpr float bounceKick = 1.0f;

int valueOf(const GameObject& tile) {
    static const std::map<std::string, int, std::less<>> values{
        {"winTile", 5}, {"goodTile", 4}, {"tutorialTile", 4}, {"yellowTile", 3}, {"redTile", 2}, {"fakeTile", 1}};
    const auto found = values.find(tile.name());
    if (found == values.end()) return 0;
    if (tile.getComponent<fakeTile>()) {
        const auto* collider = tile.getComponent<BoxCollider>();
        return collider && collider->enabled ? found->second : 0;
    }
    return found->second;
}

}  // namespace

FrameInput AutoPlayer::nextFrame() {
    FrameInput input;
    GameObject* ball = engine_->scene().findWithTag(tags::player);
    const auto* body = ball ? ball->getComponent<Rigidbody>() : nullptr;
    const auto* control = ball ? ball->getComponent<playerControl>() : nullptr;
    if (!body || !control) return input;
    // A bounce kicks the ball upward (gravity only ever slows it): a new chance to hop. A glide
    // can land the ball while it still climbs, so the kick, not the turn of its fall, counts.
    const float verticalSpeed = body->velocity().y;
    if (verticalSpeed > lastVerticalSpeed_ + bounceKick) hoppedThisBounce_ = false;
    lastVerticalSpeed_ = verticalSpeed;
    if (hoppedThisBounce_ || !control->canMove) return input;
    if (const std::optional<Key> hop = chooseHop(*ball)) {
        input.keysDown.push_back(*hop);
        hoppedThisBounce_ = true;
    }
    return input;
}

std::optional<Key> AutoPlayer::chooseHop(const GameObject& ball) const {
    const int lane = ball.getComponent<playerControl>()->lane();
    const float nextZ = std::round(ball.transform().position().z / Course::rowSpacing) * Course::rowSpacing + Course::rowSpacing;
    const int left = lane > 1 ? tileValue(Course::laneX(lane - 2), nextZ) : 0;
    const int right = lane < Course::lanes ? tileValue(Course::laneX(lane), nextZ) : 0;
    if (left == 0 && right == 0) return std::nullopt;
    if (left == right) return engine_->random().range(0, 2) == 0 ? Key::Left : Key::Right;
    return left > right ? Key::Left : Key::Right;
}

int AutoPlayer::tileValue(float x, float z) const {
    int best = 0;
    for (const auto& object : engine_->scene().objects()) {
        if (!object->activeInHierarchy() || object->destroyQueued()) continue;
        const glm::vec3 at = object->transform().position();
        if (std::abs(at.x - x) < sameCell && std::abs(at.z - z) < sameCell) best = std::max(best, valueOf(*object));
    }
    return best;
}

}  // namespace skyhop
