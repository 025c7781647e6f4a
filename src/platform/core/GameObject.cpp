/*
 * Keeps an object's components in step with its state in the hierarchy. Attaching a component or a
 * change of activity loads what was never loaded, if the scene allows it, and then has the scene
 * refresh the components concerned. A change of activity also passes down to the children.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace skyhop {

ObjectRef::ObjectRef(GameObject* object) : object_(object) {
    if (object) alive_ = object->alive_;
}

GameObject::GameObject(Scene& scene, std::string name, std::string tag)
    : scene_(&scene), name_(std::move(name)), tag_(std::move(tag)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_ || t->gameObject().prefab_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    // Read before the flag changes, since activeChanged acts only on a difference. Under an
    // inactive parent the flag flips and nothing else happens.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    activeChanged(wasActive);
}

void GameObject::activeChanged(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (nowActive == wasActive) return;
    if (nowActive && scene_->loadsOnActivation()) loadComponents();
    if (!nowActive)
        for (auto& component : components_) component->stopAllRoutines();
    for (auto& component : components_) scene_->refresh(*component);
    for (Transform* child : transform_.children()) {
        GameObject& object = child->gameObject();
        // A child with its own flag set shared its parent's earlier state, so wasActive holds for
        // it too; other children stay inactive either way.
        if (object.active_) object.activeChanged(wasActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Owner and order come first, because loading, refreshing and the key in HookList rely on
    // them.
    component->owner_ = this;
    component->order_ = static_cast<int>(components_.size());
    Component& attached = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy() && scene_->loadsOnActivation()) loadComponents();
    // Drawn from now on if it may be, loaded or not.
    scene_->refresh(attached);
}

void GameObject::loadComponents() {
    // Index loop: onLoad may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.loaded_) continue;
        // Marked before the call, so that a component added inside onLoad, which runs this loop
        // again, does not load this one twice.
        component.loaded_ = true;
        component.onLoad();
        scene_->refresh(component);
    }
}

}  // namespace skyhop
