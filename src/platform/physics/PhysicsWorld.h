#pragma once

namespace skyhop {

class GameObject;
class Scene;
struct InjectedContact;

// The scene's physics: rigid bodies, colliders, contacts and trigger entries.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(&scene) {}

    // One fixed step; contact and trigger entries of the pairs that started touching are dispatched.
    void step(float seconds);

    // The object left this world: it was destroyed, or moved to another scene.
    void objectDestroyed(GameObject& object);
    // The object came from another scene's world.
    void objectAdopted(GameObject& object);

    // A scripted contact or trigger entry from a new object with that tag, given to the ball.
    void inject(const InjectedContact& contact);

private:
    Scene* scene_;
};

}  // namespace skyhop
