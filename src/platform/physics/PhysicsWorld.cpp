/*
 * Ties a scene to its Bullet world: it passes components on, runs steps and answers ray casts. A
 * step syncs the bodies with the scene, simulates, then hands the touches to the tracker, whose
 * result goes to the handlers. Contacts can also be delivered directly, without a simulation.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Contact.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

namespace skyhop {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), bullet_(std::make_unique<BulletWorld>()), tracker_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(const Scene& scene) { return scene.extension<PhysicsWorld>(); }

PhysicsWorld& Scene::physics() const { return PhysicsWorld::of(*this); }

void PhysicsWorld::step(float seconds) {
    bullet_->sync();
    bullet_->simulate(seconds);
    // All pairs are gathered before any handler runs, as handlers move, disable and destroy things.
    ContactDispatcher::dispatch(tracker_->update(bullet_->touches()));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance) const {
    // Objects may have moved since the last step, so the bodies are brought up to date before the
    // cast.
    bullet_->sync();
    const auto hit = bullet_->closestHit(ray.origin, ray.at(maxDistance));
    if (!hit) return std::nullopt;
    // The fraction is of the whole cast: 0.25 of a maximum of 20 gives a distance of 5.
    return RaycastHit{hit->body->collider(), &hit->body->object(), hit->point, hit->normal,
                      hit->fraction * maxDistance};
}

void PhysicsWorld::objectDestroyed(GameObject& object) { bullet_->forget(object); }

void PhysicsWorld::objectAdopted(GameObject& object) {
    for (Collider* collider : object.getComponents<Collider>()) attach(*collider);
    for (Rigidbody* rigidbody : object.getComponents<Rigidbody>()) attach(*rigidbody);
}

void PhysicsWorld::colliderChanged(const Collider& collider) { bullet_->colliderChanged(collider); }

void PhysicsWorld::attach(Collider& collider) { bullet_->attach(collider); }
void PhysicsWorld::attach(Rigidbody& rigidbody) { bullet_->attach(rigidbody); }

void PhysicsWorld::inject(std::string_view target, const std::string& tag, bool trigger) {
    GameObject* receiver = scene_->findWithTag(target);
    if (!receiver) return;
    // A stand-in for the object the ball met: it carries the tag and a collider to name, but it
    // never enters the Bullet world.
    GameObject& standIn = scene_->createObject(tag, tag);
    auto& collider = standIn.addComponent<BoxCollider>();
    collider.isTrigger = trigger;
    bullet_->forget(standIn);
    scene_->destroy(standIn);
    if (trigger) {
        ContactDispatcher::deliverTrigger(*receiver, collider);
        return;
    }
    // No contact was simulated, so the receiver's own position serves as the point and straight up
    // as the normal.
    const Contact entry{standIn, collider, receiver->getComponent<Collider>(), receiver->transform().position(),
                        glm::vec3(0.0f, 1.0f, 0.0f)};
    ContactDispatcher::deliverContact(*receiver, entry);
}

}  // namespace skyhop
