#include "platform/physics/DynamicBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace skyhop {

namespace {

constexpr float lightestMass = 0.001f;

glm::vec3 freeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {any(constraints, x) ? 0.0f : 1.0f, any(constraints, y) ? 0.0f : 1.0f, any(constraints, z) ? 0.0f : 1.0f};
}

// The largest sphere that fits in the shape.
float innerRadius(const std::optional<ColliderShape>& shape) {
    if (!shape) return 0.0f;
    if (shape->kind == ColliderShape::Kind::Sphere) return shape->radius;
    return std::min({shape->halfExtents.x, shape->halfExtents.y, shape->halfExtents.z});
}

}  // namespace

DynamicBody::DynamicBody(BulletWorld& world, Rigidbody& rigidbody)
    : PhysicsBody(world, rigidbody.gameObject()), rigidbody_(&rigidbody) {}

void DynamicBody::sync() {
    if (!object().activeInHierarchy()) {
        leaveWorld();
        return;
    }
    const BodyPose pose = BodyPose::of(object().transform());
    Collider* collider = findCollider();
    std::optional<ColliderShape> shape;
    if (collider) shape = collider->shape(pose.scale);
    const bool colliding = collider && collider->enabled;
    if (!inWorld() || collider != collider_ || shape != shape_ || colliding != colliding_)
        rejoin(collider, shape, colliding, pose);
    else if (pose.position != pose_.position || pose.rotation != pose_.rotation)
        teleport(pose);
    applySettings();
}

Collider* DynamicBody::findCollider() {
    const auto& components = object().components();
    for (; componentsSeen_ < components.size(); ++componentsSeen_)
        if (auto* collider = dynamic_cast<Collider*>(components[componentsSeen_].get())) colliders_.push_back(collider);
    for (Collider* collider : colliders_)
        if (!collider->isTrigger) return collider;
    return nullptr;
}

void DynamicBody::rejoin(Collider* collider, const std::optional<ColliderShape>& shape, bool colliding,
                         const BodyPose& pose) {
    leaveWorld();
    collider_ = collider;
    shape_ = shape;
    colliding_ = colliding;
    setShape(shape_ ? &*shape_ : nullptr);
    applyMass();
    teleport(pose);
    // Continuous collision keeps a fast ball from passing through a thin tile between two steps:
    // a body that moves more than half its inner radius in a step is swept.
    const float inner = innerRadius(shape_);
    sweepThreshold_ = inner * 0.5f;
    body().setCcdMotionThreshold(sweepThreshold_);
    body().setCcdSweptSphereRadius(inner);
    // A body whose collider is disabled still falls, but pairs with nothing and no ray finds it.
    enterWorld(btBroadphaseProxy::DefaultFilter, colliding_ ? btBroadphaseProxy::AllFilter : 0);
    body().forceActivationState(DISABLE_DEACTIVATION);
}

void DynamicBody::teleport(const BodyPose& pose) {
    pose_ = pose;
    body().setCenterOfMassTransform(toBullet(pose.rotation, pose.position + pose.rotation * centerOffset()));
}

void DynamicBody::applyMass() {
    mass_ = rigidbody_->mass;
    const float mass = std::max(mass_, lightestMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (shape_) body().getCollisionShape()->calculateLocalInertia(mass, inertia);
    body().setMassProps(mass, inertia);
    body().updateInertiaTensor();
}

void DynamicBody::applySettings() {
    const Rigidbody& rb = *rigidbody_;
    if (rb.mass != mass_) applyMass();
    using C = RigidbodyConstraints;
    const glm::vec3 linear = freeAxes(rb.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
    const glm::vec3 angular = freeAxes(rb.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
    body().setLinearFactor(toBullet(linear));
    body().setAngularFactor(toBullet(angular));
    // Bullet's factors only scale forces and impulses; a frozen axis must also lose its speed.
    body().setLinearVelocity(toBullet(rb.velocity_ * linear));
    body().setAngularVelocity(toBullet(rb.angularVelocity_ * angular));
    body().setGravity(btVector3(0.0f, rb.useGravity ? PhysicsWorld::gravity : 0.0f, 0.0f));
    body().setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    if (collider_) {
        body().setFriction(collider_->friction);
        body().setRestitution(collider_->bounciness);
    }
}

void DynamicBody::sweepOnlyNear(float highestObstacle, float seconds) {
    // A sweep meets only bodies that respond to contacts and whose bounds reach those of the swept
    // sphere's path. A body above all of them, even after the furthest it can fall in this step,
    // meets none: it is not swept, which spares Bullet a search of its trees. Nothing is near
    // enough to push it down faster within the step. The room covers rounding and contact margins.
    constexpr float room = 0.05f;
    // Bullet predicts the step's motion with the speed before gravity's pull and moves the body
    // with the speed after it.
    const float speed = body().getLinearVelocity().y();
    const float fall = std::max(0.0f, -std::min(speed, speed + body().getGravity().y() * seconds)) * seconds;
    const float lowest = body().getWorldTransform().getOrigin().y() - body().getCcdSweptSphereRadius() - fall - room;
    body().setCcdMotionThreshold(lowest > highestObstacle ? 0.0f : sweepThreshold_);
}

void DynamicBody::copyBack() {
    if (!inWorld()) return;
    Transform& transform = object().transform();
    const btTransform& world = body().getWorldTransform();
    const glm::quat rotation = toGlm(world.getRotation());
    transform.setRotation(rotation);
    transform.setPosition(toGlm(world.getOrigin()) - rotation * centerOffset());
    // What the transform holds after the round trip, so that only a move by game code counts as one.
    pose_.position = transform.position();
    pose_.rotation = transform.rotation();
    rigidbody_->velocity_ = toGlm(body().getLinearVelocity());
    rigidbody_->angularVelocity_ = toGlm(body().getAngularVelocity());
}

glm::vec3 DynamicBody::centerOffset() const { return shape_ ? shape_->center : glm::vec3(0.0f); }

}  // namespace skyhop
