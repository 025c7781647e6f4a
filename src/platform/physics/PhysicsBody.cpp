/*
 * Owns a Bullet body with its shape, and moves it between the places it can stand in: the dynamics
 * world, the broadphase alone, or the movers. The recorded place decides how the body is taken out
 * again, so it has to change with every entry and exit. Entering from outside takes a new
 * membership, while a body at rest that starts moving keeps the one it has. The world must outlive
 * the body, whose destructor leaves it.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Transform.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

namespace skyhop {

namespace {

// Bullet shapes degenerate at zero size.
constexpr float smallestExtent = 0.001f;

std::unique_ptr<btCollisionShape> makeShape(const ColliderShape* shape) {
    // A Bullet body is built with a shape, so one without a collider gets an empty shape rather
    // than null.
    if (!shape) return std::make_unique<btEmptyShape>();
    if (shape->kind == ColliderShape::Kind::Sphere)
        return std::make_unique<btSphereShape>(std::max(shape->radius, smallestExtent));
    return std::make_unique<btBoxShape>(toBullet(glm::max(shape->halfExtents, glm::vec3(smallestExtent))));
}

}  // namespace

BodyPose BodyPose::of(const Transform& transform) {
    // Scales multiply axis by axis up the parents, without regard to rotation: a local 2 under a
    // parent's 3 gives 6.
    glm::vec3 scale = transform.localScale();
    for (const Transform* parent = transform.parent(); parent; parent = parent->parent())
        scale *= parent->localScale();
    return {transform.position(), transform.rotation(), scale};
}

PhysicsBody::PhysicsBody(BulletWorld& world, GameObject& object)
    : world_(&world), object_(&object), shape_(makeShape(nullptr)) {
    // No mass makes the body static to Bullet at first.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
}

PhysicsBody::~PhysicsBody() { leaveWorld(); }

void PhysicsBody::leaveWorld() {
    switch (place_) {
        case Place::Out: return;
        case Place::Dynamics: world_->dynamics().removeRigidBody(body_.get()); break;
        case Place::Broadphase: world_->leaveBroadphase(*body_); break;
        case Place::Movers: world_->movers().leave(*body_); break;
    }
    place_ = Place::Out;
}

void PhysicsBody::setShape(const ColliderShape* shape) {
    auto replacement = makeShape(shape);
    // The body is pointed at the new shape before the old one is freed by the assignment below.
    body_->setCollisionShape(replacement.get());
    shape_ = std::move(replacement);
}

void PhysicsBody::enterWorld(int group, int mask) {
    world_->dynamics().addRigidBody(body_.get(), group, mask);
    place_ = Place::Dynamics;
    membership_ = world_->nextMembership();
}

void PhysicsBody::enterWorldAtRest(int group, int mask) {
    world_->joinBroadphase(*body_, group, mask);
    place_ = Place::Broadphase;
    // Kept for the move out of rest, which joins again with the same filters.
    group_ = group;
    mask_ = mask;
    membership_ = world_->nextMembership();
}

void PhysicsBody::enterMovers(int group, int mask) {
    world_->movers().join(*body_, group, mask);
    place_ = Place::Movers;
    membership_ = world_->nextMembership();
}

void PhysicsBody::leaveRest() {
    if (place_ != Place::Broadphase) return;
    world_->leaveBroadphase(*body_);
    place_ = Place::Dynamics;
    world_->dynamics().addRigidBody(body_.get(), group_, mask_);
}

void PhysicsBody::setResponds(bool responds) {
    const int flags = body_->getCollisionFlags();
    const int wanted = responds ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (wanted == flags) return;
    const bool atRest = place_ == Place::Broadphase;
    // The body is counted out under its old flags and back in under the new ones, as the count
    // depends on them.
    if (atRest) world_->countAtRest(*body_, -1);
    body_->setCollisionFlags(wanted);
    if (atRest) world_->countAtRest(*body_, +1);
}

void PhysicsBody::leaveRestForMovers() {
    if (place_ != Place::Broadphase) return;
    world_->leaveBroadphase(*body_);
    place_ = Place::Movers;
    world_->movers().join(*body_, group_, mask_);
}

}  // namespace skyhop
