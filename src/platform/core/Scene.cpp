/*
 * Keeps a scene's objects sorted by scene order and drives their components through the phases of
 * a frame. refresh compares what a component is now with how it was last listed, and moves it
 * between the start list, the lists of the hooks it uses and the drawn list, so that a phase walks
 * its own list and not the objects. Destroying marks an object at once, and applyDestroys takes it
 * out later. Objects made inside buildInPlaces wait in placing_ until the build ends, then join
 * the rest as one sorted run.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace skyhop {

Scene::Scene(Services& services, int number) : services_(&services), number_(number) {}

// Calls no onDestroy; destroyAll does, and SceneManager runs it before it lets the active scene
// go.
Scene::~Scene() {
    // Objects go before the extensions, which their components may still point into.
    objects_.clear();
    prefabs_.clear();
    extensions_.clear();
}

GameObject& Scene::createObject(std::string name, std::string tag, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(tag));
    GameObject& created = *object;
    push(std::move(object));
    if (parent) created.transform().setParent(&parent->transform());
    return created;
}

// A prefab bypasses push, so it takes no place in scene order, find and finishLoading do not meet
// it, and it lives until the scene itself is destroyed.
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

// Copies depth first: if nothing else is created meanwhile, a root at place 20 with children A and
// B, where A has a child C, gives A 21, C 22 and B 23. The local pose is set after createObject
// has parented the copy, so it overrides anything parenting did to it.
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

// Appending with a growing number keeps objects_ sorted, which the binary searches in insertPlaced
// and takeOutQueued rely on.
void Scene::push(std::unique_ptr<GameObject> object) {
    if (!placing_) {
        object->sceneOrder_ = nextSceneOrder_++;
        objects_.push_back(std::move(object));
        return;
    }
    if (placing_->next == placing_->end) throw std::logic_error("more objects than the places kept for them");
    object->sceneOrder_ = placing_->next++;
    placing_->made.push_back(object.get());
    placing_->owned.push_back(std::move(object));
}

void Scene::insertPlaced(std::vector<std::unique_ptr<GameObject>> placed) {
    if (placed.empty()) return;
    // Kept places follow one another and no other object holds one, so the objects made in them go
    // in one run, before the first object that follows them in scene order.
    const auto at = std::upper_bound(objects_.begin(), objects_.end(), placed.front()->sceneOrder_,
                                     [](long order, const auto& other) { return order < other->sceneOrder_; });
    // With orders 0 to 9 and 13 in objects_, a run placed at 10 to 12 goes in just before 13.
    objects_.insert(at, std::make_move_iterator(placed.begin()), std::make_move_iterator(placed.end()));
}

// With the next order at 10, a count of 3 returns 10 and moves the next to 13. Places left unused
// are a mere gap, since orders are only compared.
long Scene::reservePlaces(long count) {
    const long first = nextSceneOrder_;
    nextSceneOrder_ += count;
    return first;
}

std::vector<GameObject*> Scene::buildInPlaces(long first, long count, const std::function<void()>& build) {
    if (placing_) throw std::logic_error("places are being built already");
    // The old value is put back on both ways out, since a scene that is itself still being built
    // has to wait for finishLoading.
    const bool loading = std::exchange(loadsOnActivation_, false);
    placing_ = Placing{first, first + count, {}, {}};
    try {
        build();
    } catch (...) {
        // What was made before the failure joins the scene, unloaded, instead of being freed, so
        // pointers taken during the build stay valid.
        insertPlaced(std::move(placing_->owned));
        placing_.reset();
        loadsOnActivation_ = loading;
        throw;
    }
    insertPlaced(std::move(placing_->owned));
    const std::vector<GameObject*> made = std::move(placing_->made);
    // Placing ends before the loading loop, so objects that components create while loading are
    // appended as usual and use up no reserved place.
    placing_.reset();
    loadsOnActivation_ = loading;
    if (loading)
        for (GameObject* object : made)
            if (object->activeInHierarchy()) object->loadComponents();
    std::vector<GameObject*> roots;
    std::copy_if(made.begin(), made.end(), std::back_inserter(roots),
                 [](const GameObject* object) { return !object->transform().parent(); });
    return roots;
}

void Scene::destroy(GameObject& object) { queueDestroy(object); }

// The mark is set before refresh judges the components anew. An object queued twice gets one
// entry, as takeOutQueued would otherwise move it out twice, but its children are walked again,
// which catches those attached since the first call.
void Scene::queueDestroy(GameObject& object) {
    if (!object.destroyQueued_) queued_.push_back(&object);
    object.destroyQueued_ = true;
    for (auto& component : object.components_) refresh(*component);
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

void Scene::finishLoading() {
    loadsOnActivation_ = true;
    // Loading may create objects, and push can then reallocate objects_; an index and a size read
    // afresh keep the walk valid and reach the newcomers too.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->activeInHierarchy()) objects_[i]->loadComponents();
}

// The drawn list is settled first, because the early return below looks at eligibility alone. A
// component that has started goes straight back to its phases, so onStart does not run again when
// it is switched off and on.
void Scene::refresh(Component& component) {
    listDrawn(component);
    const bool eligible = component.eligible();
    if (eligible == component.listed_) return;
    component.listed_ = eligible;
    if (!eligible)
        leavePhases(component);
    else if (component.started_)
        joinPhases(component);
    else
        starting_.join(component);
    component.activityChanged();
}

void Scene::listDrawn(Component& component) {
    if (component.drawRole() == Component::DrawRole::None) return;
    const bool drawn = component.drawn();
    if (drawn == component.drawnListed_) return;
    component.drawnListed_ = drawn;
    if (drawn)
        drawn_.join(component);
    else
        drawn_.leave(component);
}

// A component not yet listed or started is passed over here; joinPhases lists it later if it still
// has routines.
void Scene::routineStarted(Component& component) {
    if (component.listed_ && component.started_) routines_.join(component);
}

void Scene::joinPhases(Component& component) {
    for (int hook = 0; hook < Component::hookCount; ++hook)
        if (component.usesHook(static_cast<Component::Hook>(hook))) hooks_[static_cast<size_t>(hook)].join(component);
    if (!component.routines_.empty()) routines_.join(component);
}

void Scene::leavePhases(Component& component) {
    // A started component has left the start list, and one joins only the hooks it uses.
    if (!component.started_) starting_.leave(component);
    routines_.leave(component);
    for (int hook = 0; hook < Component::hookCount; ++hook)
        if (component.usesHook(static_cast<Component::Hook>(hook))) hooks_[static_cast<size_t>(hook)].leave(component);
}

void Scene::startComponents() {
    // Components that become active while others start, later in scene order, start in this pass.
    starting_.forEach([this](Component& component) {
        // Leaving the list and setting started_ come before onStart, so that a routine begun in
        // onStart passes the check in routineStarted, and a component that switches itself off
        // there is treated as a started one.
        starting_.leave(component);
        component.started_ = true;
        component.onStart();
        // If onStart switched the component off, refresh joins it to its phases once it is
        // switched on again.
        if (component.listed_) joinPhases(component);
    });
}

template <class Call>
void Scene::runHook(Component::Hook hook, Call call) {
    hookList(hook).forEach(call, [hook](const Component& component) { return component.usesHook(hook); });
}

void Scene::physicsStep() {
    runHook(Component::Hook::PhysicsStep, [](Component& component) { component.onPhysicsStep(); });
}

void Scene::update() {
    runHook(Component::Hook::Update, [](Component& component) { component.onUpdate(); });
}

void Scene::resumeRoutines() {
    routines_.forEach([](Component& component) { component.resumeDueRoutines(); },
                      [](const Component& component) { return !component.routines_.empty(); });
}

void Scene::lateUpdate() {
    runHook(Component::Hook::LateUpdate, [](Component& component) { component.onLateUpdate(); });
}

void Scene::gui(Gui& gui) {
    runHook(Component::Hook::Gui, [&](Component& component) { component.onGui(gui); });
}

void Scene::applyDestroys() {
    // onDestroy may queue further objects; they go in the same pass.
    while (!queued_.empty()) {
        // The batch has left objects_ but stays alive in this vector while onDestroy runs, so its
        // objects can still reach one another although find no longer returns them.
        const std::vector<std::unique_ptr<GameObject>> doomed = takeOutQueued();
        for (auto& object : doomed) {
            destroyComponents(*object);
            for (auto& extension : extensions_) extension->objectDestroyed(*object);
        }
        // Detaching waits until each onDestroy of the batch has run, and comes before the batch is
        // freed, so a surviving parent is not left with a dead child.
        for (auto& object : doomed) object->transform().setParent(nullptr);
    }
}

std::vector<std::unique_ptr<GameObject>> Scene::takeOutQueued() {
    std::vector<GameObject*> queued = std::exchange(queued_, {});
    std::sort(queued.begin(), queued.end(),
              [](const GameObject* a, const GameObject* b) { return a->sceneOrder_ < b->sceneOrder_; });
    // Where each stands among the scene's objects, which are in scene order; a prefab stands nowhere.
    std::vector<size_t> places;
    for (const GameObject* object : queued) {
        const auto at = std::lower_bound(objects_.begin(), objects_.end(), object->sceneOrder_,
                                         [](const auto& other, long order) { return other->sceneOrder_ < order; });
        if (at != objects_.end() && at->get() == object) places.push_back(static_cast<size_t>(at - objects_.begin()));
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    if (places.empty()) return doomed;
    // One pass from the first doomed on: the doomed leave, and the runs between them close up.
    auto kept = objects_.begin() + static_cast<std::ptrdiff_t>(places.front());
    // With six objects and places 1 and 3, object 1 leaves and object 2 moves to slot 1; then
    // object 3 leaves and objects 4 and 5 move to slots 2 and 3. kept ends at 4, and the erase
    // drops the emptied slots 4 and 5.
    for (size_t i = 0; i < places.size(); ++i) {
        const auto at = objects_.begin() + static_cast<std::ptrdiff_t>(places[i]);
        const auto runEnd = i + 1 < places.size() ? objects_.begin() + static_cast<std::ptrdiff_t>(places[i + 1]) : objects_.end();
        doomed.push_back(std::move(*at));
        kept = std::move(at + 1, runEnd, kept);
    }
    objects_.erase(kept, objects_.end());
    return doomed;
}

// A component that was never loaded has its routines stopped but gets no onDestroy.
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
        // The root decides for its whole tree, so the flag on a child alone keeps nothing. Each
        // move leaves a null in objects_, which has to be erased before anything walks the vector
        // again.
        if (root->gameObject().keptAcrossLoads() && !object->destroyQueued()) moving.push_back(std::move(object));
    }
    std::erase(objects_, nullptr);
    for (auto& object : moving) {
        unlist(*object);
        for (auto& extension : extensions_) extension->objectDestroyed(*object);
        next.adopt(std::move(object));
    }
}

// Clearing both flags lets refresh see a change in the next scene and join its lists. started_
// stays set, so a moved component does not run onStart a second time.
void Scene::unlist(GameObject& object) {
    for (auto& component : object.components_) {
        leavePhases(*component);
        component->listed_ = false;
        drawn_.leave(*component);
        component->drawnListed_ = false;
    }
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    for (auto& extension : extensions_) extension->objectAdopted(*object);
    GameObject& adopted = *object;
    // The object gets its place in this scene before refresh lists its components, because the
    // phases run in scene order.
    push(std::move(object));
    for (auto& component : adopted.components_) refresh(*component);
}

void Scene::destroyAll() {
    for (auto& object : objects_) {
        object->destroyQueued_ = true;
        destroyComponents(*object);
        for (auto& extension : extensions_) extension->objectDestroyed(*object);
    }
    // The lists refer to components, so they are emptied before the objects that own those are
    // freed. Prefabs and extensions stay until the destructor.
    starting_.clear();
    routines_.clear();
    for (HookList& list : hooks_) list.clear();
    drawn_.clear();
    objects_.clear();
    queued_.clear();
}

}  // namespace skyhop
