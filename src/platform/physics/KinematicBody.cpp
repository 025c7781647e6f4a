#include "platform/physics/KinematicBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

namespace skyhop {

namespace {

constexpr int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

}  // namespace

KinematicBody::KinematicBody(BulletWorld& world, Collider& collider)
    : PhysicsBody(world, collider.gameObject()), collider_(&collider) {}

void KinematicBody::sync() {
    if (carried_ || !collider_->enabled || !object().activeInHierarchy()) {
        leaveWorld();
        return;
    }
    const BodyPose pose = BodyPose::of(object().transform());
    const ColliderShape shape = collider_->shape(pose.scale);
    if (!inWorld() || shape != shape_ || riding_ != joinedRiding_) {
        rejoin(shape, pose);
        return;
    }
    applyMaterial();
    if (pose.position != pose_.position || pose.rotation != pose_.rotation) moveTo(pose);
}

void KinematicBody::rejoin(const ColliderShape& shape, const BodyPose& pose) {
    leaveWorld();
    shape_ = shape;
    setShape(&shape_);
    place(pose);
    // Coming back in: no motion since the last pose, so no velocity to push anything with.
    body().setInterpolationWorldTransform(body().getWorldTransform());
    applyMaterial();
    joinedRiding_ = riding_;
    if (riding_)
        enterWorld(btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else if (kinematic_)
        enterWorld(btBroadphaseProxy::StaticFilter, staticMask);
    else
        enterWorldAtRest(btBroadphaseProxy::StaticFilter, staticMask);
    if (kinematic_) body().forceActivationState(DISABLE_DEACTIVATION);
}

void KinematicBody::applyMaterial() {
    const int flags = body().getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    const bool responds = collider_->pushes && !collider_->isTrigger;
    body().setCollisionFlags(!responds ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
    body().setFriction(collider_->friction);
    body().setRestitution(collider_->bounciness);
}

void KinematicBody::moveTo(const BodyPose& pose) {
    if (!kinematic_) {
        // Bullet derives a kinematic body's velocity from its move in each step, so a moving
        // hazard pushes the ball rather than only overlapping it.
        kinematic_ = true;
        leaveRest();
        body().setCollisionFlags(body().getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body().forceActivationState(DISABLE_DEACTIVATION);
    }
    place(pose);
}

void KinematicBody::place(const BodyPose& pose) {
    pose_ = pose;
    body().setWorldTransform(toBullet(pose.rotation, pose.position + pose.rotation * shape_.center));
}

}  // namespace skyhop
