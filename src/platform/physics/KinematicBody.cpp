/*
 * Keeps one Bullet body in line with a collider that no rigid body moves. Each sync takes the body
 * out, puts it in anew, or only refreshes its material and pose. A new entry is needed when the
 * shape, the riding state or, for a moving body, the pushing state differs from what it joined
 * with. The first plain move turns the body kinematic, and nothing here turns it back.
 */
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
    // A changed shape or state goes through a rejoin that also takes in the new pose, so a move in
    // the same sync does not make a static body kinematic.
    if (!inWorld() || shape != shape_ || riding_ != joinedRiding_ || (kinematic_ && movesAlone() != joinedAlone_)) {
        rejoin(shape, pose);
        return;
    }
    applyMaterial();
    if (pose.position != pose_.position || pose.rotation != pose_.rotation) moveTo(pose);
}

void KinematicBody::rejoin(const ColliderShape& shape, const BodyPose& pose) {
    leaveWorld();
    // Has to be set before place(), which adds the shape's centre to the position.
    shape_ = shape;
    setShape(&shape_);
    place(pose);
    // Coming back in: no motion since the last pose, so no velocity to push anything with.
    body().setInterpolationWorldTransform(body().getWorldTransform());
    applyMaterial();
    joinedRiding_ = riding_;
    joinedAlone_ = kinematic_ && movesAlone();
    if (riding_)
        enterWorld(btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    else if (joinedAlone_)
        enterMovers(btBroadphaseProxy::StaticFilter, staticMask);
    else if (kinematic_)
        enterWorld(btBroadphaseProxy::StaticFilter, staticMask);
    else
        enterWorldAtRest(btBroadphaseProxy::StaticFilter, staticMask);
    if (kinematic_) body().forceActivationState(DISABLE_DEACTIVATION);
}

bool KinematicBody::movesAlone() const { return !riding_ && (collider_->isTrigger || !collider_->pushes); }

void KinematicBody::applyMaterial() {
    setResponds(collider_->pushes && !collider_->isTrigger);
    body().setFriction(collider_->friction);
    body().setRestitution(collider_->bounciness);
}

void KinematicBody::moveTo(const BodyPose& pose) {
    if (!kinematic_) {
        // Bullet derives a kinematic body's velocity from its move in each step, so a moving
        // hazard pushes the ball rather than only overlapping it.
        kinematic_ = true;
        // Recorded with the move, so that the next sync finds the body where it belongs and does
        // not rejoin it.
        joinedAlone_ = movesAlone();
        if (joinedAlone_)
            leaveRestForMovers();
        else
            leaveRest();
        body().setCollisionFlags(body().getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body().forceActivationState(DISABLE_DEACTIVATION);
    }
    place(pose);
}

void KinematicBody::place(const BodyPose& pose) {
    pose_ = pose;
    // The centre turns with the object: a centre of (1, 0, 0) under a quarter turn about y lands
    // at (0, 0, -1) from the position.
    body().setWorldTransform(toBullet(pose.rotation, pose.position + pose.rotation * shape_.center));
}

}  // namespace skyhop
