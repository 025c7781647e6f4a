#pragma once

#include "platform/core/Routine.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
class Services;
class Time;
class Transform;
struct Contact;

// A behaviour attached to a scene object. The engine calls the callbacks at fixed moments of the
// frame (see Engine::frame); all are optional. Components are copied when their object is
// instantiated, so a component is a value type: derive from ComponentOf<YourType>.
class Component {
public:
    // Reads and assigns like a bool; an assignment tells the scene, which calls only the
    // components that are enabled on active objects.
    class EnabledFlag {
    public:
        EnabledFlag(Component& owner, bool on) : owner_(&owner), on_(on) {}
        EnabledFlag(const EnabledFlag&) = delete;
        EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
        EnabledFlag& operator=(bool on);
        operator bool() const { return on_; }

    private:
        Component* owner_;
        bool on_;
    };

    // What the renderer makes of a component of this type, if anything. The scene keeps the drawn
    // ones that are enabled on active objects listed in scene order, so that a frame's drawing
    // reads only those.
    enum class DrawRole : std::uint8_t { None, Mesh, Sprite, Burst, Label, Canvas, Sky, Environment };

    // The frame's hooks that a component may override; the scene calls each only on those that do.
    enum class Hook { PhysicsStep, Update, LateUpdate, Gui };
    static constexpr int hookCount = 4;

    Component() = default;
    // A copy takes the settings of the original, never its owner, its progress or its routines.
    Component(const Component& other) : enabled(*this, other.enabled), unusedHooks_(other.unusedHooks_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual std::unique_ptr<Component> clone() const = 0;
    virtual DrawRole drawRole() const { return DrawRole::None; }

    // The object was loaded or first activated, before any component of the scene starts.
    virtual void onLoad() {}
    // Before the component's first update.
    virtual void onStart() {}
    // Before each fixed physics step. The empty defaults of the frame's hooks tell the scene that
    // this type does not use them, so it stops calling them.
    virtual void onPhysicsStep() { markUnused(Hook::PhysicsStep); }
    // This object started touching another solid collider.
    virtual void onContact(const Contact&) {}
    // This object entered a trigger volume, or a trigger of its own was entered.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onUpdate() { markUnused(Hook::Update); }
    // After every component's update and the timed routines of the frame.
    virtual void onLateUpdate() { markUnused(Hook::LateUpdate); }
    // The immediate-mode GUI pass.
    virtual void onGui(Gui&) { markUnused(Hook::Gui); }
    // The object or the component is being destroyed, at the end of the frame.
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Services& services() const;
    Time& time() const;
    Log& log() const;
    Random& random() const;
    // The engine and the services of the layers above core that every game component reaches;
    // defined by the engine layer.
    Engine& engine() const;
    Input& input() const;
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
    bool usesHook(Hook hook) const { return (unusedHooks_ & bitOf(hook)) == 0; }

    EnabledFlag enabled{*this, true};

protected:
    // The component was enabled or disabled, or its object became active or inactive in the
    // hierarchy (for the physics layer, whose bodies follow their colliders).
    virtual void activityChanged() {}

    // The hooks a type does not override, known before any is called (see ComponentOf).
    template <class Derived>
    void markUnusedBy() {
        if constexpr (std::is_same_v<decltype(&Derived::onPhysicsStep), void (Component::*)()>) markUnused(Hook::PhysicsStep);
        if constexpr (std::is_same_v<decltype(&Derived::onUpdate), void (Component::*)()>) markUnused(Hook::Update);
        if constexpr (std::is_same_v<decltype(&Derived::onLateUpdate), void (Component::*)()>) markUnused(Hook::LateUpdate);
        if constexpr (std::is_same_v<decltype(&Derived::onGui), void (Component::*)(Gui&)>) markUnused(Hook::Gui);
    }

private:
    friend class GameObject;
    friend class HookList;
    friend class Scene;

    struct PendingRoutine {
        std::string name;
        Routine routine;
        RoutineWait wait;
        double dueTime = 0.0;
        long dueFrame = 0;
        bool stopped = false;
    };

    static unsigned bitOf(Hook hook) { return 1u << static_cast<unsigned>(hook); }
    void markUnused(Hook hook) { unusedHooks_ |= bitOf(hook); }
    // Loaded, enabled, on an object active in the hierarchy and not queued for destruction.
    bool eligible() const;
    // Enabled on an object that is active in the hierarchy and not queued for destruction, loaded
    // or not: what the renderer draws.
    bool drawn() const;
    void schedule(PendingRoutine& pending, RoutineWait wait);
    bool isDue(const PendingRoutine& pending) const;
    // Whether the earliest due moment of the pending routines has come: most frames, none has.
    bool anyDue() const;
    void noteFirstDue(const PendingRoutine& pending);
    bool mergesWithPending(const PendingRoutine& pending) const;
    void resumeDueRoutines();
    void pruneRoutines();

    GameObject* owner_ = nullptr;
    // Where the component stands among its object's components, for scene order.
    int order_ = 0;
    unsigned unusedHooks_ = 0;
    bool loaded_ = false;
    bool started_ = false;
    // In the scene's lists: its start list before it starts, then the lists of the hooks it uses.
    bool listed_ = false;
    // In the scene's list of drawn components.
    bool drawnListed_ = false;
    int resuming_ = 0;
    std::vector<std::unique_ptr<PendingRoutine>> routines_;
    // No pending routine is due before these: the earliest of those that wait for a time, and of
    // those that wait for a frame.
    double firstDueTime_ = std::numeric_limits<double>::infinity();
    long firstDueFrame_ = std::numeric_limits<long>::max();
};

// Gives a component type its copy for instantiate, and tells the scene from the start which of
// the frame's hooks the type leaves alone, so that it never joins their lists.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    ComponentOf() { this->template markUnusedBy<Derived>(); }
    ComponentOf(const ComponentOf&) = default;

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace skyhop
