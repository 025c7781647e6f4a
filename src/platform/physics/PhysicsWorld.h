#pragma once

#include "platform/core/SceneExtension.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

class BulletWorld;
class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;
class Scene;

// The scene's physics: rigid bodies, colliders, contacts, trigger entries and ray casts, on a Bullet
// world that mirrors the scene. Colliders and rigid bodies join when their object loads; before
// each step the Bullet world is brought in line with the scene (what is enabled and active, where
// the kinematic objects are, where game code placed the ball), after it the ball's pose goes back.
class PhysicsWorld final : public SceneExtension {
public:
    // The scene's world, attached on first use (Scene::physics() is the same).
    static PhysicsWorld& of(const Scene& scene);

    // Along y, in units per second squared.
    static constexpr float gravity = -9.81f;
    static constexpr float farDistance = 10000.0f;

    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // One fixed step; then the contact and trigger entries of the pairs that started touching in it
    // go to the running components of both objects.
    void step(float seconds);

    // The nearest enabled collider of an active object along the ray. Triggers count: a tap must
    // reach the controls of the end-of-run pages, whichever kind of collider they carry. Const for
    // its callers: it brings the Bullet mirror up to date first, which changes nothing they can see.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = farDistance) const;

    // The object left this world: it was destroyed, or moved to another scene.
    void objectDestroyed(GameObject& object) override;
    // The object came from another scene's world.
    void objectAdopted(GameObject& object) override;
    // The collider was enabled or disabled, or its object activated or deactivated.
    void colliderChanged(const Collider& collider);

    // A scripted contact or trigger entry for the first active object tagged target, from a new
    // object with the given tag, which is destroyed at the end of the frame.
    void inject(std::string_view target, const std::string& tag, bool trigger);

private:
    friend class Collider;
    friend class Rigidbody;

    void attach(Collider& collider);
    void attach(Rigidbody& rigidbody);

    Scene* scene_;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<ContactTracker> tracker_;
};

}  // namespace skyhop
