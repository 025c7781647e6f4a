#pragma once

#include "platform/physics/PhysicsBody.h"

#include <optional>
#include <vector>

namespace skyhop {

class Rigidbody;

// The body of a Rigidbody: Bullet moves it, and after each step its pose and velocity are copied
// back to the object. When game code has placed the object since, the body is moved there first.
class DynamicBody final : public PhysicsBody {
public:
    DynamicBody(BulletWorld& world, Rigidbody& rigidbody);

    Collider* collider() const override { return collider_; }
    void sync() override;
    // Before a step: continuous collision only where the step may reach a body it can bump into,
    // whose highest top is given (see the .cpp).
    void sweepOnlyNear(float highestObstacle, float seconds);
    // After a step: the body's pose and velocity back into the scene.
    void copyBack();

private:
    Collider* findCollider();
    void rejoin(Collider* collider, const std::optional<ColliderShape>& shape, bool colliding, const BodyPose& pose);
    void teleport(const BodyPose& pose);
    void applyMass();
    void applySettings();
    glm::vec3 centerOffset() const;

    Rigidbody* rigidbody_;
    // The object's colliders, in its order: objects only ever gain components, so only those
    // added since the last look are looked at.
    std::vector<Collider*> colliders_;
    size_t componentsSeen_ = 0;
    Collider* collider_ = nullptr;
    std::optional<ColliderShape> shape_;
    bool colliding_ = false;
    float mass_ = 0.0f;
    float sweepThreshold_ = 0.0f;
    BodyPose pose_;
};

}  // namespace skyhop
