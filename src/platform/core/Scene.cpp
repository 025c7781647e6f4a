#include "platform/core/Scene.h"

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace skyhop {

Scene::Scene(Engine& engine, int number)
    : engine_(&engine), number_(number), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Objects go before the physics world, which their colliders may still point into.
    objects_.clear();
    prefabs_.clear();
    physics_.reset();
}

GameObject& Scene::createObject(std::string name, std::string tag, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(tag));
    GameObject& created = *object;
    if (parent) created.transform().setParent(&parent->transform());
    objects_.push_back(std::move(object));
    return created;
}

GameObject& Scene::createPrefab(std::string name, std::string tag, GameObject* parent) {
    auto prefab = std::make_unique<GameObject>(*this, std::move(name), std::move(tag));
    prefab->prefab_ = true;
    if (parent) prefab->transform().setParent(&parent->transform());
    prefabs_.push_back(std::move(prefab));
    return *prefabs_.back();
}

GameObject& Scene::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation) {
    GameObject& copy = copyTree(original, nullptr);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

GameObject& Scene::copyTree(const GameObject& original, GameObject* parent) {
    GameObject& copy = createObject(original.name(), original.tag(), parent);
    copy.active_ = original.active_;
    copy.transform().setLocalPosition(original.transform().localPosition());
    copy.transform().setLocalRotation(original.transform().localRotation());
    copy.transform().setLocalScale(original.transform().localScale());
    for (const auto& component : original.components()) copy.attach(component->clone());
    for (const Transform* child : original.transform().children()) copyTree(child->gameObject(), &copy);
    return copy;
}

void Scene::destroy(GameObject& object) {
    queueDestroy(object);
    destroysQueued_ = true;
}

void Scene::queueDestroy(GameObject& object) {
    object.destroyQueued_ = true;
    for (Transform* child : object.transform().children()) queueDestroy(child->gameObject());
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->name() == name && object->activeInHierarchy()) return object.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->tag() == tag && object->activeInHierarchy()) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->tag() == tag && object->activeInHierarchy()) found.push_back(object.get());
    return found;
}

void Scene::forEachRunningComponent(const std::function<void(Component&)>& fn) const {
    // Index loops: callbacks may create objects and add components; those start next frame.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyQueued() || !object.activeInHierarchy()) continue;
        for (size_t c = 0; c < object.components().size(); ++c) {
            Component& component = *object.components()[c];
            if (component.enabled && component.started_ && object.activeInHierarchy()) fn(component);
        }
    }
}

void Scene::finishLoading() {
    loadsOnActivation_ = true;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->activeInHierarchy()) objects_[i]->loadComponents();
}

void Scene::startComponents() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyQueued() || !object.activeInHierarchy()) continue;
        for (size_t c = 0; c < object.components().size(); ++c) {
            Component& component = *object.components()[c];
            if (!component.enabled || component.started_) continue;
            component.started_ = true;
            component.onStart();
        }
    }
}

void Scene::update() {
    forEachRunningComponent([](Component& component) { component.onUpdate(); });
}

void Scene::resumeRoutines() {
    forEachRunningComponent([](Component& component) { component.resumeDueRoutines(); });
}

void Scene::lateUpdate() {
    forEachRunningComponent([](Component& component) { component.onLateUpdate(); });
}

void Scene::gui(Gui& gui) {
    forEachRunningComponent([&](Component& component) { component.onGui(gui); });
}

void Scene::applyDestroys() {
    // onDestroy may queue further objects; they go in the same pass.
    while (destroysQueued_) {
        destroysQueued_ = false;
        std::vector<std::unique_ptr<GameObject>> doomed;
        auto kept = std::stable_partition(objects_.begin(), objects_.end(),
                                          [](const auto& object) { return !object->destroyQueued(); });
        std::move(kept, objects_.end(), std::back_inserter(doomed));
        objects_.erase(kept, objects_.end());
        for (auto& object : doomed) {
            destroyComponents(*object);
            physics_->objectDestroyed(*object);
        }
        for (auto& object : doomed) object->transform().setParent(nullptr);
    }
}

void Scene::destroyComponents(GameObject& object) {
    for (auto& component : object.components_) {
        component->stopAllRoutines();
        if (component->loaded_) component->onDestroy();
    }
}

void Scene::handOverKeptObjects(Scene& next) {
    std::vector<std::unique_ptr<GameObject>> moving;
    for (auto& object : objects_) {
        const Transform* root = &object->transform();
        while (root->parent()) root = root->parent();
        if (root->gameObject().keptAcrossLoads() && !object->destroyQueued()) moving.push_back(std::move(object));
    }
    std::erase(objects_, nullptr);
    for (auto& object : moving) {
        physics_->objectDestroyed(*object);
        next.adopt(std::move(object));
    }
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    physics_->objectAdopted(*object);
    objects_.push_back(std::move(object));
}

void Scene::destroyAll() {
    for (auto& object : objects_) {
        object->destroyQueued_ = true;
        destroyComponents(*object);
        physics_->objectDestroyed(*object);
    }
    objects_.clear();
}

}  // namespace skyhop
