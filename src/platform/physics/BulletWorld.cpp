#include "platform/physics/BulletWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/DynamicBody.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace skyhop {

namespace {

PhysicsBody& bodyOf(const btCollisionObject* object) { return *static_cast<PhysicsBody*>(object->getUserPointer()); }

PairSide sideOf(const btCollisionObject* object) {
    const PhysicsBody& body = bodyOf(object);
    return {body.membership(), &body.object(), body.collider()};
}

// Bullet's bounding-volume tree grows one long branch when bodies join in order along the course
// (each next to the last), which makes joining a long course quadratic. Visiting the indices in
// bit-reversed order spreads the joins over the course and keeps the tree balanced.
template <class Visit>
void forEachSpread(size_t count, Visit visit) {
    unsigned bits = 0;
    while ((size_t{1} << bits) < count) ++bits;
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        size_t reversed = 0;
        for (unsigned bit = 0; bit < bits; ++bit)
            if (i & (size_t{1} << bit)) reversed |= size_t{1} << (bits - 1 - bit);
        if (reversed < count) visit(reversed);
    }
}

}  // namespace

// Keeps an object's own colliders from touching its rigid body, which they move with.
class BulletWorld::Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (&bodyOf(a).object() == &bodyOf(b).object()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Tells the contact points Bullet made up to stop a fast body (continuous collision), which join
// centres rather than surfaces, from the ones it found between surfaces.
class BulletWorld::DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool isPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold) return true;
        return false;
    }
};

namespace {

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, over 4 MB
// written through as they are made, per world. Only the pairs near the ball live at once; a pool
// that runs out takes more from the heap.
btDefaultCollisionConstructionInfo pooledForOneBall() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

}  // namespace

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(pooledForOneBall())),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())),
      movers_(std::make_unique<MoverWorld>()) {
    // The same contact reach for every pair, not one relative to the shapes' sizes, which would
    // leave the small ball with almost none.
    dispatcher_->setDispatcherFlags(0);
    dynamics_->setGravity(btVector3(0.0f, PhysicsWorld::gravity, 0.0f));
    // Static tiles keep their bounds; only bodies that move need theirs updated each step.
    dynamics_->setForceUpdateAllAabbs(false);
    // Nor is the tree of static bodies rebalanced a little at every step, a cost that grows with the
    // course: they join it in an order that keeps it balanced (see forEachSpread).
    static_cast<btDbvtBroadphase&>(*broadphase_).m_fupdates = 0;
}

BulletWorld::~BulletWorld() = default;

btDiscreteDynamicsWorld& BulletWorld::dynamics() { return *dynamics_; }

void BulletWorld::joinBroadphase(btCollisionObject& object, int group, int mask) {
    // As Bullet joins a static body: bounds without the contact margin, which it never updates.
    btVector3 lower;
    btVector3 upper;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lower, upper);
    object.setActivationState(ISLAND_SLEEPING);
    object.setBroadphaseHandle(broadphase_->createProxy(lower, upper, object.getCollisionShape()->getShapeType(),
                                                        &object, group, mask, dispatcher_.get()));
    countAtRest(object, +1);
}

void BulletWorld::leaveBroadphase(btCollisionObject& object) {
    countAtRest(object, -1);
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    broadphase_->destroyProxy(proxy, dispatcher_.get());
    object.setBroadphaseHandle(nullptr);
}

void BulletWorld::countAtRest(const btCollisionObject& object, int change) {
    if (!object.hasContactResponse()) return;
    // The bounds the broadphase holds, which are those every search of it sees.
    const auto top = restingTops_.try_emplace(object.getBroadphaseHandle()->m_aabbMax.y(), 0).first;
    top->second += change;
    if (top->second == 0) restingTops_.erase(top);
}

void BulletWorld::attach(Collider& collider) {
    ObjectBodies& bodies = byObject_[&collider.gameObject()];
    if (kinematicBodyOf(&collider)) return;
    kinematicBodies_.push_back(std::make_unique<KinematicBody>(*this, collider));
    bodies.kinematic.push_back(kinematicBodies_.back().get());
    collider.gameObject().transform().setWatcher(this);
    markChanged(*kinematicBodies_.back());
}

void BulletWorld::attach(Rigidbody& rigidbody) {
    ObjectBodies& bodies = byObject_[&rigidbody.gameObject()];
    if (bodies.dynamic) return;
    dynamicBodies_.push_back(std::make_unique<DynamicBody>(*this, rigidbody));
    bodies.dynamic = dynamicBodies_.back().get();
}

void BulletWorld::forget(GameObject& object) {
    object.transform().setWatcher(nullptr);
    const auto found = byObject_.find(&object);
    if (found == byObject_.end()) return;
    auto leave = [](PhysicsBody& body) {
        body.leaveWorld();
        body.forgotten = true;
    };
    if (found->second.dynamic) leave(*found->second.dynamic);
    for (KinematicBody* body : found->second.kinematic) leave(*body);
    byObject_.erase(found);
    forgottenBodies_ = true;
}

void BulletWorld::colliderChanged(const Collider& collider) {
    KinematicBody* body = kinematicBodyOf(&collider);
    if (!body) return;
    markChanged(*body);
    listenToMoves(body->object());
}

void BulletWorld::transformMoved(Transform& transform) {
    const auto found = byObject_.find(&transform.gameObject());
    if (found == byObject_.end()) return;
    // A body out of the world stays out whatever its pose until its collider is switched on or its
    // object activated, which marks it anyway (colliderChanged): the hidden pages under the camera.
    for (KinematicBody* body : found->second.kinematic)
        if (body->inWorld()) markChanged(*body);
}

void BulletWorld::markChanged(KinematicBody& body) {
    if (body.changed || body.watched) return;
    body.changed = true;
    changed_.push_back(&body);
}

void BulletWorld::watch(KinematicBody& body) {
    if (body.watched) return;
    body.watched = true;
    watched_.push_back(&body);
    listenToMoves(body.object());
}

void BulletWorld::listenToMoves(GameObject& object) {
    // Bodies synced at every sync need no word of their object's moves, nor do bodies out of the
    // world: they come back only when their collider is switched on or their object activated.
    // Unheard, the moves of the camera no longer reach the hidden pages under it.
    const auto& bodies = byObject_[&object].kinematic;
    const bool listens = std::any_of(bodies.begin(), bodies.end(), [](const KinematicBody* body) {
        return !body->watched && (body->changed || body->inWorld());
    });
    object.transform().setWatcher(listens ? this : nullptr);
}

void BulletWorld::sync() {
    if (forgottenBodies_) dropForgotten();
    // Rigid bodies first: they decide which colliders they carry.
    for (const auto& body : dynamicBodies_) {
        body->sync();
        carryColliders(*body);
    }
    for (KinematicBody* body : watched_) body->sync();
    syncChanged();
}

void BulletWorld::syncChanged() {
    // Bodies may change again as these sync; they wait in changed_ for the next sync. Swapping
    // keeps both lists' room, so a sync allocates nothing.
    syncing_.swap(changed_);
    forEachSpread(syncing_.size(), [&](size_t i) {
        KinematicBody& body = *syncing_[i];
        body.changed = false;
        if (body.watched) return;
        body.sync();
        if (body.moves())
            watch(body);
        else if (!body.inWorld())
            listenToMoves(body.object());
    });
    syncing_.clear();
}

void BulletWorld::carryColliders(const DynamicBody& body) {
    for (KinematicBody* rider : byObject_[&body.object()].kinematic) {
        rider->setCarried(rider->collider() == body.collider());
        rider->setRiding(true);
        watch(*rider);
    }
}

void BulletWorld::dropForgotten() {
    forgottenBodies_ = false;
    auto forgotten = [](const PhysicsBody* body) { return body->forgotten; };
    std::erase_if(watched_, forgotten);
    std::erase_if(changed_, forgotten);
    std::erase_if(dynamicBodies_, [](const auto& body) { return body->forgotten; });
    std::erase_if(kinematicBodies_, [](const auto& body) { return body->forgotten; });
}

KinematicBody* BulletWorld::kinematicBodyOf(const Collider* collider) const {
    if (!collider) return nullptr;
    const auto found = byObject_.find(&collider->gameObject());
    if (found == byObject_.end()) return nullptr;
    for (KinematicBody* body : found->second.kinematic)
        if (body->collider() == collider) return body;
    return nullptr;
}

void BulletWorld::simulate(float seconds) {
    // The movers meet the bodies where the main world's step meets them, as the step begins; the
    // gaps of their pairs are measured again with the poses after it, as the main world's are.
    if (!movers_->empty()) movers_->detect(moversMeet());
    for (const auto& body : dynamicBodies_)
        if (body->inDynamics()) body->sweepOnlyNear(highestObstacleFor(*body), seconds);
    dynamics_->stepSimulation(seconds, 0);
    for (const auto& body : dynamicBodies_) body->copyBack();
}

float BulletWorld::highestObstacleFor(const DynamicBody& body) const {
    float highest = restingTops_.empty() ? -BT_LARGE_FLOAT : restingTops_.rbegin()->first;
    const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& other = *objects[i];
        if (!other.hasContactResponse() || &bodyOf(&other).object() == &body.object()) continue;
        // Another body that moves by physics may come up to meet this one within the step.
        if (!other.isStaticOrKinematicObject()) return BT_LARGE_FLOAT;
        // A step searches the broadphase with the bounds it holds and again with bounds made
        // where the body is now.
        btVector3 lower;
        btVector3 upper;
        other.getCollisionShape()->getAabb(other.getWorldTransform(), lower, upper);
        highest = std::max({highest, other.getBroadphaseHandle()->m_aabbMax.y(),
                            upper.y() + gContactBreakingThreshold});
    }
    return highest;
}

const std::vector<const btCollisionObject*>& BulletWorld::moversMeet() {
    meet_.clear();
    for (const auto& body : dynamicBodies_)
        if (body->inDynamics()) meet_.push_back(&body->bulletBody());
    for (const KinematicBody* body : watched_)
        if (body->riding() && body->inDynamics()) meet_.push_back(&body->bulletBody());
    return meet_;
}

std::vector<TouchingPair> BulletWorld::touches() const {
    std::vector<TouchingPair> found;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        addTouch(manifold, dynamics_->isPredictive(&manifold), found);
    }
    movers_->forEachManifold([&](const btPersistentManifold& manifold) { addTouch(manifold, false, found); });
    return found;
}

void BulletWorld::addTouch(const btPersistentManifold& manifold, bool predictive, std::vector<TouchingPair>& found) {
    if (manifold.getNumContacts() == 0) return;
    TouchingPair touch = closestPoint(manifold, predictive);
    if (touch.first.collider && touch.second.collider) found.push_back(touch);
}

TouchingPair BulletWorld::closestPoint(const btPersistentManifold& manifold, bool predictive) {
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    TouchingPair touch{sideOf(a), sideOf(b)};
    // A collider that only reports has no response either; the colliders say which kind of entry it is.
    auto isTrigger = [](const PairSide& side) { return side.collider && side.collider->isTrigger; };
    touch.trigger = isTrigger(touch.first) || isTrigger(touch.second);
    touch.distance = BT_LARGE_FLOAT;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        // Bullet measured the point as the step began; a push can part the bodies within the step,
        // and a landing close them, so the gap counts both then and at the poses after the step.
        // Measured here rather than by Bullet's refresh, which drops points that slid sideways and
        // so would part a ball rolling along a tile.
        const btVector3 onA = a->getWorldTransform() * point.m_localPointA;
        const btVector3 onB = b->getWorldTransform() * point.m_localPointB;
        const float gap = std::min(point.getDistance(), (onA - onB).dot(point.m_normalWorldOnB));
        if (gap >= touch.distance) continue;
        touch.distance = gap;
        // A point made up by continuous collision joins the centres of the fast body's swept
        // sphere now and where it meets the other; the surface lies one swept radius short of the latter.
        touch.point = predictive ? toGlm(onB - point.m_normalWorldOnB * a->getCcdSweptSphereRadius())
                                 : toGlm((onA + onB) * 0.5f);
        touch.normal = toGlm(point.m_normalWorldOnB);
    }
    return touch;
}

std::optional<BulletWorld::RayHit> BulletWorld::closestHit(glm::vec3 from, glm::vec3 to) {
    // Bodies moved since the last step need their bounds where they are now.
    dynamics_->updateAabbs();
    btCollisionWorld::ClosestRayResultCallback result(toBullet(from), toBullet(to));
    dynamics_->rayTest(toBullet(from), toBullet(to), result);
    std::optional<RayHit> hit;
    if (result.hasHit())
        hit = RayHit{&bodyOf(result.m_collisionObject), result.m_closestHitFraction, toGlm(result.m_hitPointWorld),
                     toGlm(result.m_hitNormalWorld)};
    if (const auto mover = movers_->closestHit(from, to); mover && (!hit || mover->fraction < hit->fraction))
        hit = RayHit{&bodyOf(mover->object), mover->fraction, mover->point, mover->normal};
    return hit;
}

}  // namespace skyhop
