#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/SceneExtension.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

class Engine;
class Gui;
class PhysicsWorld;
class Services;

// The objects of one loaded scene, in scene order, and the extensions the layers above attach to
// it (the physics world they move in). Creation is immediate; destruction is queued and applied
// at the end of the frame.
class Scene {
public:
    Scene(Services& services, int number);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Services& services() const { return *services_; }
    // The engine that runs the scene; defined by the engine layer, which alone knows it.
    Engine& engine() const;
    int number() const { return number_; }
    // The scene's physics world; defined by the physics layer, which attaches it as an extension.
    PhysicsWorld& physics() const;

    // The scene's extension of that type, attached on first use.
    template <class T>
    T& extension() const {
        for (const auto& attached : extensions_)
            if (auto* match = dynamic_cast<T*>(attached.get())) return *match;
        extensions_.push_back(std::make_unique<T>(const_cast<Scene&>(*this)));
        return static_cast<T&>(*extensions_.back());
    }

    GameObject& createObject(std::string name, std::string tag = "Untagged", GameObject* parent = nullptr);
    // An object kept outside the scene to make copies of (see GameObject::isPrefab).
    GameObject& createPrefab(std::string name, std::string tag = "Untagged", GameObject* parent = nullptr);
    // A copy of original with its components and children, at a world pose, with no parent.
    // A copy of a prefab is an ordinary scene object.
    GameObject& instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation);
    // Queues the object and its children for destruction at the end of the frame.
    void destroy(GameObject& object);

    // Keeps count places in scene order, after every object made so far, for objects made later
    // with buildInPlaces: they sort among the others as if they had been made now. Returns the
    // first place.
    long reservePlaces(long count);
    // Calls build, whose new objects take the reserved places from first on, one each; at most
    // count of them. They join the scene's objects (find, objects()) and load once build has made
    // them whole, as the objects of a scene being built do. Returns the objects made without a parent.
    std::vector<GameObject*> buildInPlaces(long first, long count, const std::function<void()>& build);

    // The first active object in scene order with that name or tag, or null.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The components with a draw role that are enabled on active objects not queued for
    // destruction, in scene order.
    const HookList& drawnComponents() const { return drawn_; }

    // While a scene is being built, activation does not load components yet; finishLoading
    // loads every active object once the whole scene exists.
    bool loadsOnActivation() const { return loadsOnActivation_; }
    void finishLoading();

    // The frame's phases, called by Engine::frame in order. Each calls only the components that
    // are enabled on active objects and use that phase, in scene order.
    void startComponents();
    void physicsStep();
    void update();
    void resumeRoutines();
    void lateUpdate();
    void gui(Gui& gui);
    void applyDestroys();

    // Moves the objects kept across loads into next; the rest are destroyed with this scene.
    void handOverKeptObjects(Scene& next);
    void destroyAll();

    // The component may have become enabled or disabled, loaded, or active or inactive in the
    // hierarchy, or been attached: it joins or leaves the lists of the phases it takes part in, and
    // the list of drawn components.
    void refresh(Component& component);
    // The component started a routine, which the routine phase then resumes.
    void routineStarted(Component& component);

private:
    void joinPhases(Component& component);
    void leavePhases(Component& component);
    void unlist(GameObject& object);
    void listDrawn(Component& component);
    HookList& hookList(Component::Hook hook) { return hooks_[static_cast<size_t>(hook)]; }
    template <class Call>
    void runHook(Component::Hook hook, Call call);
    void push(std::unique_ptr<GameObject> object);
    void insertPlaced(std::vector<std::unique_ptr<GameObject>> placed);
    GameObject& copyTree(const GameObject& original, GameObject* parent);
    void queueDestroy(GameObject& object);
    // Takes the queued objects out of the scene's, in scene order, closing up the rest.
    std::vector<std::unique_ptr<GameObject>> takeOutQueued();
    void adopt(std::unique_ptr<GameObject> object);
    static void destroyComponents(GameObject& object);

    Services* services_;
    int number_;
    // Attaching one changes nothing the scene's users can see, so const scenes attach them too.
    mutable std::vector<std::unique_ptr<SceneExtension>> extensions_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> prefabs_;
    HookList starting_;
    HookList routines_;
    std::array<HookList, Component::hookCount> hooks_;
    HookList drawn_;
    long nextSceneOrder_ = 0;
    // While buildInPlaces runs: the next reserved place, the end of those it may take, and the
    // objects made in them, which join the scene's objects together once the build is over.
    struct Placing {
        long next = 0;
        long end = 0;
        std::vector<GameObject*> made;
        std::vector<std::unique_ptr<GameObject>> owned;
    };
    std::optional<Placing> placing_;
    bool loadsOnActivation_ = false;
    // Queued for destruction since the last end of a frame, so that it looks at those alone.
    std::vector<GameObject*> queued_;
};

}  // namespace skyhop
