#pragma once

#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

class Collider;
class Engine;
class GameObject;
class Gui;
class Input;
class Log;
class PreferenceStore;
class Random;
class Scene;
class Time;
class Transform;
struct Contact;

// A behaviour attached to a scene object. The engine calls the callbacks at fixed moments of the
// frame (see Engine::frame); all are optional. Components are copied when their object is
// instantiated, so a component is a value type: derive from ComponentOf<YourType>.
class Component {
public:
    Component() = default;
    // A copy takes the settings of the original, never its owner, its progress or its routines.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual std::unique_ptr<Component> clone() const = 0;

    // The object was loaded or first activated, before any component of the scene starts.
    virtual void onLoad() {}
    // Before the component's first update.
    virtual void onStart() {}
    // Before each fixed physics step.
    virtual void onPhysicsStep() {}
    // This object started touching another solid collider.
    virtual void onContact(const Contact&) {}
    // This object entered a trigger volume, or a trigger of its own was entered.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onUpdate() {}
    // After every component's update and the timed routines of the frame.
    virtual void onLateUpdate() {}
    // The immediate-mode GUI pass.
    virtual void onGui(Gui&) {}
    // The object or the component is being destroyed, at the end of the frame.
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;
    PreferenceStore& prefs() const;

    // Starts a routine: it runs at once up to its first wait. A named routine can be stopped by
    // name; a named instance due at the same moment as a pending one of that name is merged into it.
    void startRoutine(Routine routine) { startRoutine({}, std::move(routine)); }
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    int pendingRoutines() const;

    bool started() const { return started_; }
    // Active means enabled on an object that is active in the hierarchy.
    bool isActive() const;

    bool enabled = true;

private:
    friend class GameObject;
    friend class Scene;

    struct PendingRoutine {
        std::string name;
        Routine routine;
        RoutineWait wait;
        double dueTime = 0.0;
        long dueFrame = 0;
        bool stopped = false;
    };

    void schedule(PendingRoutine& pending, RoutineWait wait);
    bool isDue(const PendingRoutine& pending) const;
    bool mergesWithPending(const PendingRoutine& pending) const;
    void resumeDueRoutines();
    void pruneRoutines();

    GameObject* owner_ = nullptr;
    bool loaded_ = false;
    bool started_ = false;
    int resuming_ = 0;
    std::vector<std::unique_ptr<PendingRoutine>> routines_;
};

// Gives a component type its copy for instantiate.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace skyhop
