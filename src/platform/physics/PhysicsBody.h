#pragma once

#include "platform/physics/ColliderShape.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;
class btRigidBody;

namespace skyhop {

class BulletWorld;
class Collider;
class GameObject;
class Transform;

// Where an object is in world space, as the physics world last saw it.
struct BodyPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static BodyPose of(const Transform& transform);
};

// One Bullet rigid body standing in the Bullet world for a collider, or for a Rigidbody and its
// collider. The scene is the truth: sync() brings the Bullet body in line with it before each step.
class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    virtual ~PhysicsBody();

    GameObject& object() const { return *object_; }
    // The collider this body stands for; null for a rigid body with no solid collider.
    virtual Collider* collider() const = 0;
    virtual void sync() = 0;

    bool inWorld() const { return place_ != Place::Out; }
    // In the main world's dynamics, where bodies that move by physics are stepped.
    bool inDynamics() const { return place_ == Place::Dynamics; }
    // The Bullet body, for the worlds that hold it.
    const btRigidBody& bulletBody() const { return *body_; }
    // Renewed at every entry into the world, so that a pair that touched before one of its bodies
    // left touches anew when it comes back.
    std::uint64_t membership() const { return membership_; }
    void leaveWorld();

    // Set when its object left the scene; the world drops the body at its next sync.
    bool forgotten = false;

protected:
    PhysicsBody(BulletWorld& world, GameObject& object);

    btRigidBody& body() { return *body_; }
    const btRigidBody& body() const { return *body_; }
    // Swaps the Bullet shape; only while out of the world, as Bullet caches per-pair algorithms by shape.
    void setShape(const ColliderShape* shape);
    void enterWorld(int group, int mask);
    // A body that never moves joins only Bullet's broadphase, which is all that contacts and ray
    // casts look in: Bullet's per-step passes over its bodies then never see it.
    void enterWorldAtRest(int group, int mask);
    // A collider that moves and pushes nothing meets only the bodies that move by physics: it
    // lives among them in the world's movers (see MoverWorld).
    void enterMovers(int group, int mask);
    // The body at rest starts moving: it becomes a full member, or a mover, as the same member.
    void leaveRest();
    void leaveRestForMovers();
    // Whether other bodies bump into it; the world keeps count of the bodies at rest that do.
    void setResponds(bool responds);

private:
    BulletWorld* world_;
    GameObject* object_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    enum class Place { Out, Dynamics, Broadphase, Movers };
    Place place_ = Place::Out;
    int group_ = 0;
    int mask_ = 0;
    std::uint64_t membership_ = 0;
};

}  // namespace skyhop
