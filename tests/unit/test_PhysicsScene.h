#pragma once

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace skyhop::physics_test {

constexpr float frameSeconds = 1.0f / 60.0f;
constexpr float ballRadius = 0.1f;
// The pull of gravity the game is tuned for, downwards, in units per second squared.
constexpr float earthGravity = 9.81f;
// The engine's fixed physics step, in seconds.
constexpr float physicsStep = 0.02f;

// Hands a component's contact and trigger entries to the test.
class Probe : public ComponentOf<Probe> {
public:
    std::function<void(GameObject& self, const Contact&)> contact;
    std::function<void(GameObject& self, Collider& other)> trigger;

    void onContact(const Contact& entry) override {
        if (contact) contact(gameObject(), entry);
    }
    void onTriggerEnter(Collider& other) override {
        if (trigger) trigger(gameObject(), other);
    }
};

// One entry as a probe saw it.
struct Entry {
    std::string receiver;
    std::string other;
    bool trigger = false;

    bool operator==(const Entry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << entry.receiver << (entry.trigger ? " entered by " : " touched by ") << entry.other;
}

// A real engine running an empty scene 1 that the test fills; every entry of every logging probe
// goes into one log, in the order the engine gave them.
class PhysicsScene {
public:
    PhysicsScene() {
        engine.scenes().registerBuilder(1, [](Scene&, const SceneRequest&) {});
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
    }

    Scene& scene() { return engine.scene(); }
    PhysicsWorld& physics() { return scene().physics(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(frameSeconds);
    }

    // A box whose top face is centred on top.
    GameObject& tile(const std::string& name, glm::vec3 top, glm::vec3 size = {0.5f, 0.2f, 0.5f}) {
        GameObject& object = scene().createObject(name, "goodTile");
        object.transform().setPosition(top - glm::vec3(0.0f, size.y * 0.5f, 0.0f));
        object.addComponent<BoxCollider>().size = size;
        logging(object);
        return object;
    }

    GameObject& ball(glm::vec3 position, const std::string& name = "ball") {
        GameObject& object = scene().createObject(name, "Player");
        object.transform().setPosition(position);
        object.addComponent<Rigidbody>();
        object.addComponent<SphereCollider>().radius = ballRadius;
        logging(object);
        return object;
    }

    // A probe that logs every entry its object receives.
    Probe& logging(GameObject& object) {
        auto& probe = object.addComponent<Probe>();
        probe.contact = [this](GameObject& self, const Contact& entry) {
            log.push_back({self.name(), entry.other.name(), false});
        };
        probe.trigger = [this](GameObject& self, Collider& other) {
            log.push_back({self.name(), other.gameObject().name(), true});
        };
        return probe;
    }

    Engine engine{{}};
    std::vector<Entry> log;
};

}  // namespace skyhop::physics_test
