/*
 * Finds the player's ball by its tag and keeps it with its two parts, searching again only when it
 * is gone or inactive.
 */
#include "app/BotBall.h"

#include "ball/LaneSteering.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"

namespace skyhop {

const GameObject* BotBall::find() {
    if (ball_ && ball_->activeInHierarchy()) return ball_;
    ball_ = engine_->scene().findWithTag(tags::player);
    body_ = ball_ ? ball_->getComponent<Rigidbody>() : nullptr;
    steering_ = ball_ ? ball_->getComponent<LaneSteering>() : nullptr;
    return ball_;
}

}  // namespace skyhop
