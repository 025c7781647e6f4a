#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace skyhop {

class GameObject;
class Scene;

// A reference to an object that knows when the object is gone: get() is null once it is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);

    GameObject* get() const { return alive_.expired() ? nullptr : object_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    GameObject* object_ = nullptr;
    std::weak_ptr<const int> alive_;
};

// A scene object: a name, a tag, an active flag, a transform and the components it owns.
// Objects are created, copied and destroyed through their Scene.
class GameObject {
public:
    GameObject(Scene& scene, std::string name, std::string tag);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    // Where the object stands in its scene: earlier objects have smaller numbers.
    long sceneOrder() const { return sceneOrder_; }
    // Active and every parent active too.
    bool activeInHierarchy() const;
    // Activation loads components that were never loaded; deactivation stops their routines.
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> matches;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        return matches;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object, and its children, survive scene loads.
    void keepAcrossLoads() { keptAcrossLoads_ = true; }
    bool keptAcrossLoads() const { return keptAcrossLoads_; }
    bool destroyQueued() const { return destroyQueued_; }

    // A prefab stands outside the scene: it is never loaded, started or found, and copies of it
    // are made with Scene::instantiate.
    bool isPrefab() const { return prefab_; }

private:
    friend class HookList;
    friend class ObjectRef;
    friend class Scene;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void loadComponents();
    // The object may have become active or inactive in the hierarchy (its own flag or a parent's).
    void activeChanged(bool wasActive);

    Scene* scene_;
    // The object's place in its scene: objects made later come later.
    long sceneOrder_ = 0;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool keptAcrossLoads_ = false;
    bool destroyQueued_ = false;
    bool prefab_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace skyhop
