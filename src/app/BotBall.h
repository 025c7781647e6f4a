#pragma once

namespace skyhop {

class Engine;
class GameObject;
class LaneSteering;
class Rigidbody;

// The ball a bot plays and the parts of it the bot reads every frame: the body whose speed tells a
// landing and the steering that tells the lanes. Kept while the ball stays active; only then is the
// scene searched again, and the parts looked up once for the new ball.
class BotBall {
public:
    explicit BotBall(Engine& engine) : engine_(&engine) {}

    // The active ball, or null while there is none.
    const GameObject* find();

    // The parts of the ball find gave last; null where it has none.
    const Rigidbody* body() const { return body_; }
    const LaneSteering* steering() const { return steering_; }

private:
    Engine* engine_;
    const GameObject* ball_ = nullptr;
    const Rigidbody* body_ = nullptr;
    const LaneSteering* steering_ = nullptr;
};

}  // namespace skyhop
