#include "platform/physics/ContactDispatcher.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace skyhop {

namespace {

// Handlers of earlier entries may have disabled a collider or deactivated an object since the step.
bool takesPart(const PairSide& side) { return side.collider->enabled && side.object->activeInHierarchy(); }

void forEachRunningComponent(GameObject& object, const std::function<void(Component&)>& fn) {
    // Index loop: a handler may add components; those wait for their start.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.enabled && component.started() && object.activeInHierarchy() && !object.destroyQueued())
            fn(component);
    }
}

}  // namespace

void ContactDispatcher::dispatch(std::vector<TouchingPair> started) {
    if (started.empty()) return;
    sortBySceneOrder(started);
    for (const TouchingPair& touch : started) {
        // Checked once per pair: a missile that disables its own collider on the hit must not
        // spare the ball its side of the same contact.
        if (!takesPart(touch.first) || !takesPart(touch.second)) continue;
        deliver(touch.first, touch.second, touch, touch.normal);
        deliver(touch.second, touch.first, touch, -touch.normal);
    }
}

void ContactDispatcher::sortBySceneOrder(std::vector<TouchingPair>& touches) {
    auto ranks = [](const TouchingPair& touch) {
        return std::pair(touch.first.object->sceneOrder(), touch.second.object->sceneOrder());
    };
    for (TouchingPair& touch : touches)
        if (touch.second.object->sceneOrder() < touch.first.object->sceneOrder()) {
            std::swap(touch.first, touch.second);
            touch.normal = -touch.normal;
        }
    std::stable_sort(touches.begin(), touches.end(),
                     [&](const TouchingPair& a, const TouchingPair& b) { return ranks(a) < ranks(b); });
}

void ContactDispatcher::deliver(const PairSide& receiver, const PairSide& other, const TouchingPair& touch,
                                glm::vec3 normal) {
    if (touch.trigger)
        deliverTrigger(*receiver.object, *other.collider);
    else
        deliverContact(*receiver.object,
                       Contact{*other.object, *other.collider, receiver.collider, touch.point, normal});
}

void ContactDispatcher::deliverContact(GameObject& receiver, const Contact& contact) {
    forEachRunningComponent(receiver, [&](Component& component) { component.onContact(contact); });
}

void ContactDispatcher::deliverTrigger(GameObject& receiver, Collider& other) {
    forEachRunningComponent(receiver, [&](Component& component) { component.onTriggerEnter(other); });
}

}  // namespace skyhop
