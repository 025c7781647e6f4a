#pragma once

#include "platform/physics/TouchingPair.h"

#include <vector>

namespace skyhop {

class Collider;
class GameObject;
struct Contact;

// Hands contact and trigger entries to the components of the objects involved: by the scene order
// of the earlier object of each pair, then of the later; within a pair, the earlier object first.
class ContactDispatcher {
public:
    static void dispatch(std::vector<TouchingPair> started);

    // Every running component of receiver gets the entry.
    static void deliverContact(GameObject& receiver, const Contact& contact);
    static void deliverTrigger(GameObject& receiver, Collider& other);

private:
    static void sortBySceneOrder(std::vector<TouchingPair>& touches);
    static void deliver(const PairSide& receiver, const PairSide& other, const TouchingPair& touch, glm::vec3 normal);
};

}  // namespace skyhop
