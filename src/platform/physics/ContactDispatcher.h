#pragma once

#include "platform/physics/TouchingPair.h"

#include <vector>

namespace skyhop {

class Collider;
class GameObject;
class Scene;
struct Contact;

// Hands contact and trigger entries to the components of the objects involved: by the scene order
// of the earlier object of each pair, then of the later; within a pair, the earlier object first.
class ContactDispatcher {
public:
    explicit ContactDispatcher(const Scene& scene) : scene_(&scene) {}

    void dispatch(std::vector<TouchingPair> started) const;

    // Every running component of receiver gets the entry.
    static void deliverContact(GameObject& receiver, const Contact& contact);
    static void deliverTrigger(GameObject& receiver, Collider& other);

private:
    void sortBySceneOrder(std::vector<TouchingPair>& touches) const;
    static void deliver(const PairSide& receiver, const PairSide& other, const TouchingPair& touch, glm::vec3 normal);

    const Scene* scene_;
};

}  // namespace skyhop
