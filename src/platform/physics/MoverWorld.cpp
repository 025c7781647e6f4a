/*
 * Finds contacts between movers and physics bodies, and ray hits on movers, for spheres and boxes
 * only. Detection drops stale pairs, tests the given bodies against the movers whose filters
 * match, then drops the pairs left without points. A pair's manifold lives from one detection to
 * the next, so its points are matched and measured again rather than made afresh. The listed
 * objects are not owned: a mover has to leave before it is destroyed. Rays read the mover list
 * alone and touch no pairs.
 */
#include "platform/physics/MoverWorld.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace skyhop {

namespace {

// Relies on the user pointer that the PhysicsBody constructor sets; a collision object made any
// other way would be misread here.
const PhysicsBody& bodyOf(const btCollisionObject& object) {
    return *static_cast<const PhysicsBody*>(object.getUserPointer());
}

// An object has a handle only while it is in a broadphase, so the bodies given to detect() have to
// be in the main world.
const btBroadphaseProxy& proxyOf(const btCollisionObject& object) { return *object.getBroadphaseHandle(); }

// As Bullet's broadphase filters a pair: each side's group is in the other's mask.
bool filtersPass(int groupA, int maskA, int groupB, int maskB) { return (groupA & maskB) && (groupB & maskA); }

// Bullet's sphere-box test, step for step: the box is its inner box rounded by its margin, and a
// contact is reported while the surfaces are within the contact reach.
struct BoxContact {
    btVector3 pointOnBox;
    btVector3 normalOnBox;  // from the box toward the sphere's centre
    btScalar depth;         // negative while they overlap
};

// For a centre inside the box: the nearest face, its point nearest the centre, and its normal.
btScalar penetrationToNearestFace(const btVector3& halfExtents, const btVector3& centre, btVector3& closest,
                                  btVector3& normal) {
    btScalar nearest = BT_LARGE_FLOAT;
    for (int axis = 0; axis < 3; ++axis)
        for (const btScalar side : {btScalar(1), btScalar(-1)}) {
            // With half extents (1, 2, 3) and the centre at (0.5, 0, 0), the +x face is 0.5 away
            // and is kept: -x is 1.5 away and the others at least 2, so the normal is (1, 0, 0).
            const btScalar faceDistance = halfExtents[axis] - side * centre[axis];
            // On a tie the face tried first stays: x before y before z, and the positive side
            // before the negative.
            if (faceDistance >= nearest) continue;
            // Bullet keeps the clamped point for the first face it tries, the centre for the others.
            if (nearest != BT_LARGE_FLOAT) closest = centre;
            nearest = faceDistance;
            closest[axis] = side * halfExtents[axis];
            normal.setValue(0, 0, 0);
            normal[axis] = side;
        }
    return nearest;
}

std::optional<BoxContact> sphereAgainstBox(const btVector3& centre, btScalar radius, const btTransform& box,
                                           const btVector3& halfExtents, btScalar margin, btScalar reach) {
    // In the box's own frame, clamping the centre gives the nearest point of the inner box. A
    // centre inside clamps to itself, which leaves no direction and needs the nearest face
    // instead.
    const btVector3 local = box.invXform(centre);
    btVector3 closest = local;
    closest.setMin(halfExtents);
    closest.setMax(-halfExtents);
    // With an inner half extent of 0.96, a margin of 0.04 and a radius of 0.5, a centre 1.51 out
    // along x is 0.55 from the inner box. Touching is 0.54, so the depth is 0.01: a gap, yet
    // reported if the reach is 0.02.
    const btScalar touching = radius + margin;
    const btScalar contactDistance = touching + reach;
    btVector3 normal = local - closest;
    const btScalar distance2 = normal.length2();
    if (distance2 > contactDistance * contactDistance) return std::nullopt;
    btScalar distance;
    if (distance2 <= SIMD_EPSILON) {
        // Distance counts as negative inside the inner box, so the depth keeps falling below minus
        // touching as the centre sinks deeper.
        distance = -penetrationToNearestFace(halfExtents, local, closest, normal);
    } else {
        distance = normal.length();
        normal /= distance;
    }
    return BoxContact{box(closest + normal * margin), box.getBasis() * normal, distance - touching};
}

}  // namespace

// Gives nothing for other shapes: such a mover is not listed and such a body is skipped. The reach
// of a box runs to its corner, so full half extents of (3, 4, 12) give 13.
std::optional<MoverWorld::Shape> MoverWorld::Shape::of(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    Shape found;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        found.sphere = true;
        found.radius = static_cast<const btSphereShape&>(shape).getRadius();
        found.reach = found.radius;
        return found;
    }
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(shape);
    found.halfExtents = box.getHalfExtentsWithoutMargin();
    found.margin = box.getMargin();
    found.reach = box.getHalfExtentsWithMargin().length();
    return found;
}

void MoverWorld::join(const btCollisionObject& mover, int group, int mask) {
    if (const auto shape = Shape::of(mover)) movers_.push_back({&mover, *shape, group, mask});
}

void MoverWorld::leave(const btCollisionObject& mover) {
    std::erase_if(movers_, [&](const Mover& each) { return each.object == &mover; });
    // Its pairs go as well, since their manifolds point at the mover and would still be visited.
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.meeting.mover == &mover; });
}

// Bullet's contact result: a point within reach joins the pair's cache, which it creates, taking
// the place of a cached point close to it.
class MoverWorld::PairResult final : public btDiscreteCollisionDetectorInterface::Result {
public:
    PairResult(MoverWorld& world, const btCollisionObject& a, const btCollisionObject& b, const Meeting& meeting,
               Pair* cached)
        : world_(world), a_(a), b_(b), meeting_(meeting), pair_(cached) {}

    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
        if (depth > gContactBreakingThreshold) return;
        // Growing the vector may move its pairs, so a Pair pointer taken earlier is stale after
        // this. Only the new one is kept here, and meet() looks its pair up again each time.
        if (!pair_)
            pair_ = &world_.pairs_.emplace_back(
                Pair{meeting_, btPersistentManifold(&a_, &b_, 0, gContactBreakingThreshold, BT_LARGE_FLOAT)});
        // The normal points from B to A and an overlap is negative: with B's point at x = 1, a
        // normal of +x and a depth of -0.2, A's point is at x = 0.8.
        const btVector3 pointOnA = pointOnB + normalOnB * depth;
        // The points are also stored in each object's own frame, which lets refresh() place them
        // again after the objects have moved.
        btManifoldPoint point(a_.getWorldTransform().invXform(pointOnA), b_.getWorldTransform().invXform(pointOnB),
                              normalOnB, depth);
        point.m_positionWorldOnA = pointOnA;
        point.m_positionWorldOnB = pointOnB;
        btPersistentManifold& manifold = pair_->manifold;
        if (const int cached = manifold.getCacheEntry(point); cached >= 0)
            manifold.replaceContactPoint(point, cached);
        else
            manifold.addManifoldPoint(point);
    }

    // Measures the cached points again at the poses now, and drops those out of reach.
    void refresh() {
        // Needed even when no point was added: this is how a pair that moved apart loses its
        // points, after which detect() erases it.
        if (pair_) pair_->manifold.refreshContactPoints(a_.getWorldTransform(), b_.getWorldTransform());
    }

private:
    MoverWorld& world_;
    const btCollisionObject& a_;
    const btCollisionObject& b_;
    Meeting meeting_;
    Pair* pair_;
};

void MoverWorld::detect(const std::vector<const btCollisionObject*>& bodies) {
    std::erase_if(pairs_, [&](const Pair& pair) {
        // The search has to come first: a body that is no longer listed may be gone, and its
        // pointer must not be followed to read a membership.
        return std::find(bodies.begin(), bodies.end(), pair.meeting.body) == bodies.end() ||
               bodyOf(*pair.meeting.body).membership() != pair.meeting.bodyMembership;
    });
    for (const btCollisionObject* body : bodies) {
        const auto shape = Shape::of(*body);
        if (!shape) continue;
        const btBroadphaseProxy& proxy = proxyOf(*body);
        const PhysicsBody& owner = bodyOf(*body);
        for (const Mover& mover : movers_) {
            if (!filtersPass(proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask, mover.group, mover.mask))
                continue;
            // A collider never meets the rigid body of its own object.
            if (&owner.object() == &bodyOf(*mover.object).object()) continue;
            meet({body, mover.object, owner.membership()}, *shape, mover.shape);
        }
    }
    // A pair can lose its last point during the pass above, and must not be visited as touching
    // afterwards.
    std::erase_if(pairs_, [](const Pair& pair) { return pair.manifold.getNumContacts() == 0; });
}

void MoverWorld::meet(const Meeting& meeting, const Shape& bodyShape, const Shape& moverShape) {
    const btCollisionObject& body = *meeting.body;
    const btCollisionObject& mover = *meeting.mover;
    const btTransform& bodyPose = body.getWorldTransform();
    const btTransform& moverPose = mover.getWorldTransform();
    const btScalar reach = gContactBreakingThreshold;
    // The gap between the bounding spheres: centres 1.5 apart with reaches of 0.5 and 0.5 leave
    // 0.5. For boxes it may be smaller than the true gap, never larger, so no contact is missed.
    const btScalar apart = (bodyPose.getOrigin() - moverPose.getOrigin()).length() - bodyShape.reach - moverShape.reach;
    Pair* cached = pairOf(meeting);
    // A cached pair goes on however far apart it is, as its old points still need the refresh that
    // drops them.
    if (apart > 2 * reach && !cached) return;

    // Bullet's sphere-box pair always has the sphere first; the other pairs have the body first.
    const bool moverFirst = moverShape.sphere && !bodyShape.sphere;
    // The normal points toward the first object given here. For a sphere mover against a box body
    // that is the mover, so the order in the manifold does not tell body from mover.
    PairResult result(*this, moverFirst ? mover : body, moverFirst ? body : mover, meeting, cached);
    if (bodyShape.sphere && moverShape.sphere) {
        // Bullet reports spheres only once they overlap.
        const btVector3 between = bodyPose.getOrigin() - moverPose.getOrigin();
        const btScalar length = between.length();
        if (length <= bodyShape.radius + moverShape.radius) {
            // Centres that coincide give no direction, so x is used rather than dividing by zero.
            const btVector3 normal = length > SIMD_EPSILON ? between / length : btVector3(1, 0, 0);
            result.addContactPoint(normal, moverPose.getOrigin() + normal * moverShape.radius,
                                   length - (bodyShape.radius + moverShape.radius));
        }
    } else if (bodyShape.sphere || moverShape.sphere) {
        const bool bodyIsSphere = bodyShape.sphere;
        const Shape& sphere = bodyIsSphere ? bodyShape : moverShape;
        const Shape& box = bodyIsSphere ? moverShape : bodyShape;
        const btTransform& spherePose = bodyIsSphere ? bodyPose : moverPose;
        const btTransform& boxPose = bodyIsSphere ? moverPose : bodyPose;
        if (const auto contact = sphereAgainstBox(spherePose.getOrigin(), sphere.radius, boxPose, box.halfExtents,
                                                  box.margin, reach))
            result.addContactPoint(contact->normalOnBox, contact->pointOnBox, contact->depth);
    } else {
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        // Two boxes keep the body first, so the transforms here match the order of the result's
        // two objects.
        input.m_transformA = bodyPose;
        input.m_transformB = moverPose;
        btBoxBoxDetector(static_cast<const btBoxShape*>(body.getCollisionShape()),
                         static_cast<const btBoxShape*>(mover.getCollisionShape()))
            .getClosestPoints(input, result, nullptr);
    }
    result.refresh();
}

// Membership is not compared, since detect() has already dropped the pairs of an earlier one.
// Looking here before creating keeps a body and a mover to one pair.
MoverWorld::Pair* MoverWorld::pairOf(const Meeting& meeting) {
    for (Pair& pair : pairs_)
        if (pair.meeting.body == meeting.body && pair.meeting.mover == meeting.mover) return &pair;
    return nullptr;
}

namespace {

// Where the segment from + t * along (t in 0..1) enters the box about the origin, and the box's
// face it enters by; a segment that starts inside meets it at once.
std::optional<std::pair<btScalar, btVector3>> segmentIntoBox(const btVector3& from, const btVector3& along,
                                                             const btVector3& halfExtents) {
    // The segment is cut by each axis's two faces in turn, and misses once its latest entry lies
    // past its earliest exit. From (-3, 0, 0) along (4, 0, 0) into half extents of 1, x gives near
    // 0.5 and far 1, so it enters halfway by the -x face.
    btScalar enter = 0;
    btScalar exit = 1;
    // Stays as it is when the segment starts inside. The length must not be zero, which
    // closestHit() makes sure of.
    btVector3 normal = -along.normalized();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these two faces: the segment lies between them along its whole length or
        // misses the box, and there is nothing to divide by.
        if (along[axis] == 0) {
            if (std::abs(from[axis]) > halfExtents[axis]) return std::nullopt;
            continue;
        }
        const btScalar side = along[axis] > 0 ? -1 : 1;
        const btScalar near = (side * halfExtents[axis] - from[axis]) / along[axis];
        const btScalar far = (-side * halfExtents[axis] - from[axis]) / along[axis];
        if (near > enter) {
            enter = near;
            normal.setValue(0, 0, 0);
            normal[axis] = side;
        }
        exit = std::min(exit, far);
        if (enter > exit) return std::nullopt;
    }
    return std::pair(enter, normal);
}

std::optional<std::pair<btScalar, btVector3>> segmentIntoSphere(const btVector3& from, const btVector3& along,
                                                                btScalar radius) {
    // Solves for the distance from the centre being the radius. From (-3, 0, 0) along (4, 0, 0)
    // with radius 1, a is 16, b is -12, c is 8 and the discriminant 16, so it enters at (12 - 4) /
    // 16 = 0.5.
    const btScalar a = along.length2();
    const btScalar b = from.dot(along);
    const btScalar c = from.length2() - radius * radius;
    if (c <= 0) return std::pair(btScalar(0), -along.normalized());
    const btScalar discriminant = b * b - a * c;
    // The start is outside by now, so a b of zero or more means the segment does not approach the
    // centre.
    if (b >= 0 || discriminant < 0) return std::nullopt;
    const btScalar enter = (-b - std::sqrt(discriminant)) / a;
    if (enter > 1) return std::nullopt;
    return std::pair(enter, (from + along * enter).normalized());
}

}  // namespace

std::optional<MoverWorld::RayHit> MoverWorld::closestHit(glm::vec3 from, glm::vec3 to) const {
    // A ray is cast as Bullet casts it: in the default group, meeting every group.
    constexpr int rayGroup = btBroadphaseProxy::DefaultFilter;
    constexpr int rayMask = btBroadphaseProxy::AllFilter;
    const btVector3 start = toBullet(from);
    const btVector3 along = toBullet(to) - start;
    if (along.fuzzyZero()) return std::nullopt;
    std::optional<RayHit> nearest;
    for (const Mover& mover : movers_) {
        if (!filtersPass(rayGroup, rayMask, mover.group, mover.mask)) continue;
        const btTransform& pose = mover.object->getWorldTransform();
        const btVector3 localFrom = pose.invXform(start);
        // A direction is turned but not shifted, and the transpose of a rotation is its inverse.
        // Lengths are kept, so a fraction found in the local frame holds in the world too.
        const btVector3 localAlong = pose.getBasis().transpose() * along;
        const auto entry = mover.shape.sphere
                               ? segmentIntoSphere(localFrom, localAlong, mover.shape.radius)
                               : segmentIntoBox(localFrom, localAlong, mover.shape.halfExtents + btVector3(1, 1, 1) * mover.shape.margin);
        // Only a strictly nearer entry replaces the last, so the earlier mover wins a tie, and a
        // hit at exactly 1, the far end, does not count.
        if (!entry || entry->first >= (nearest ? nearest->fraction : 1.0f)) continue;
        nearest = RayHit{mover.object, entry->first, toGlm(start + along * entry->first),
                         toGlm(pose.getBasis() * entry->second)};
    }
    return nearest;
}

}  // namespace skyhop
