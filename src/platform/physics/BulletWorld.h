#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/MoverWorld.h"
#include "platform/physics/TouchingPair.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionConfiguration;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace skyhop {

class Collider;
class DynamicBody;
class GameObject;
class KinematicBody;
class PhysicsBody;
class Rigidbody;

// The Bullet objects behind one scene's physics: the broadphase, dispatcher, solver and dynamics
// world, and one body per collider and rigid body that joined. The bodies mirror the scene and are
// brought up to date by sync(): the rigid bodies and the colliders that move at every sync, a
// collider at rest only after it moved or was switched on or off.
class BulletWorld final : public TransformWatcher {
public:
    struct RayHit {
        PhysicsBody* body = nullptr;
        float fraction = 0.0f;  // along the segment cast
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };

    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    // Joining twice is harmless: an object kept across loads joins its new world again.
    void attach(Collider& collider);
    void attach(Rigidbody& rigidbody);
    // The object's bodies leave the world now and are dropped at the next sync.
    void forget(GameObject& object);
    // The collider was enabled or disabled, or its object activated or deactivated.
    void colliderChanged(const Collider& collider);
    void transformMoved(Transform& transform) override;

    // Brings every body in line with the scene: membership, shapes, poses and settings.
    void sync();
    // One Bullet step; the rigid bodies' poses and velocities go back to their objects.
    void simulate(float seconds);
    // The pairs of bodies whose surfaces are within reach after the last step.
    std::vector<TouchingPair> touches() const;
    // The nearest body on the segment from..to, triggers included.
    std::optional<RayHit> closestHit(glm::vec3 from, glm::vec3 to);

    // For the bodies, as they enter and leave.
    btDiscreteDynamicsWorld& dynamics();
    // For colliders that move and push nothing.
    MoverWorld& movers() { return *movers_; }
    // For bodies at rest, which take part in contacts and ray casts through the broadphase alone.
    void joinBroadphase(btCollisionObject& object, int group, int mask);
    void leaveBroadphase(btCollisionObject& object);
    // A body at rest in the broadphase counts among those a moving body can bump into while it
    // responds to contacts (change +1 as it starts to, -1 as it stops).
    void countAtRest(const btCollisionObject& object, int change);
    std::uint64_t nextMembership() { return ++memberships_; }

private:
    class Dispatcher;
    class DynamicsWorld;

    // The bodies of one object: those of its colliders, and that of its rigid body.
    struct ObjectBodies {
        DynamicBody* dynamic = nullptr;
        std::vector<KinematicBody*> kinematic;
    };

    // The highest top of the bodies the rigid body could bump into: its own object's and those
    // that push nothing are passed through.
    float highestObstacleFor(const DynamicBody& body) const;
    static TouchingPair closestPoint(const btPersistentManifold& manifold, bool predictive);
    static void addTouch(const btPersistentManifold& manifold, bool predictive, std::vector<TouchingPair>& found);
    // The bodies that movers meet, in the main world's dynamics: the rigid bodies and their riders.
    const std::vector<const btCollisionObject*>& moversMeet();
    void dropForgotten();
    void markChanged(KinematicBody& body);
    void watch(KinematicBody& body);
    // The object's moves are heard while one of its bodies is synced on word of them.
    void listenToMoves(GameObject& object);
    void syncChanged();
    // The rigid body's own collider is its shape; the object's other colliders ride along with it.
    void carryColliders(const DynamicBody& body);
    KinematicBody* kinematicBodyOf(const Collider* collider) const;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    std::unique_ptr<MoverWorld> movers_;
    // How many bodies at rest that respond to contacts have their tops at each height.
    std::map<float, int> restingTops_;
    // Declared after the worlds and the count: bodies leave them as they go.
    std::vector<std::unique_ptr<DynamicBody>> dynamicBodies_;
    std::vector<std::unique_ptr<KinematicBody>> kinematicBodies_;
    // Synced at every sync: colliders that move, or ride on a rigid body.
    std::vector<KinematicBody*> watched_;
    // Colliders at rest that moved or changed since the last sync, and those being synced now.
    std::vector<KinematicBody*> changed_;
    std::vector<KinematicBody*> syncing_;
    // Kept between steps for its room: what moversMeet() last listed.
    std::vector<const btCollisionObject*> meet_;
    std::unordered_map<const GameObject*, ObjectBodies> byObject_;
    bool forgottenBodies_ = false;
    std::uint64_t memberships_ = 0;
};

}  // namespace skyhop
