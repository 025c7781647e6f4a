#include "platform/physics/MoverWorld.h"

#include "platform/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

namespace skyhop {

namespace {

// Marks the stand-ins, which ray casts pass through.
constexpr int standInIndex = 1;

}  // namespace

MoverWorld::MoverWorld(btCollisionConfiguration& configuration, std::unique_ptr<btCollisionDispatcher> dispatcher)
    : dispatcher_(std::move(dispatcher)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), &configuration)) {
    // Everything here moves at every step. Bounds in the tree that reach half a body's size ahead
    // of it, the way it moves, let a hazard or the ball re-enter the tree every few steps rather
    // than at every step. Wider bounds only let pairs be looked at sooner: their contacts are
    // found from the shapes alone.
    static_cast<btDbvtBroadphase&>(*broadphase_).setVelocityPrediction(1.0f);
}

MoverWorld::~MoverWorld() {
    for (auto& [body, standIn] : standIns_) world_->removeCollisionObject(standIn.object.get());
}

void MoverWorld::join(btRigidBody& mover, int group, int mask) {
    world_->addCollisionObject(&mover, group, mask);
    ++movers_;
}

void MoverWorld::leave(btRigidBody& mover) {
    world_->removeCollisionObject(&mover);
    --movers_;
}

void MoverWorld::follow(const std::vector<Followed>& bodies) {
    std::erase_if(standIns_, [&](auto& entry) {
        for (const Followed& followed : bodies)
            if (followed.body == entry.first && followed.membership == entry.second.membership) return false;
        world_->removeCollisionObject(entry.second.object.get());
        return true;
    });
    for (const Followed& followed : bodies) {
        StandIn& standIn = standIns_[followed.body];
        if (standIn.object) {
            place(standIn, *followed.body);
            continue;
        }
        standIn.membership = followed.membership;
        standIn.object = std::make_unique<btCollisionObject>();
        standIn.object->setUserPointer(followed.body->getUserPointer());
        standIn.object->setUserIndex(standInIndex);
        place(standIn, *followed.body);
        const btBroadphaseProxy& proxy = *followed.body->getBroadphaseHandle();
        world_->addCollisionObject(standIn.object.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
    }
}

void MoverWorld::place(StandIn& standIn, const btRigidBody& body) {
    standIn.object->setCollisionShape(const_cast<btCollisionShape*>(body.getCollisionShape()));
    standIn.object->setCollisionFlags(body.getCollisionFlags());
    standIn.object->setWorldTransform(body.getWorldTransform());
}

void MoverWorld::detect() { world_->performDiscreteCollisionDetection(); }

std::optional<MoverWorld::RayHit> MoverWorld::closestHit(glm::vec3 from, glm::vec3 to) {
    struct MoversOnly final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object->getUserIndex() != standInIndex && ClosestRayResultCallback::needsCollision(proxy);
        }
    };
    if (movers_ == 0) return std::nullopt;
    world_->updateAabbs();
    MoversOnly result(toBullet(from), toBullet(to));
    world_->rayTest(toBullet(from), toBullet(to), result);
    if (!result.hasHit()) return std::nullopt;
    return RayHit{result.m_collisionObject, result.m_closestHitFraction, toGlm(result.m_hitPointWorld),
                  toGlm(result.m_hitNormalWorld)};
}

}  // namespace skyhop
