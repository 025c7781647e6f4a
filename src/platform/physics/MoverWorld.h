#pragma once

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class btCollisionObject;

namespace skyhop {

// The colliders that move and push nothing, as flying hazards do. They meet only what moves by
// physics (the bodies in the main world's dynamics), so they are kept in a flat list of their own
// and tested against those few bodies directly: no search for pairs among the course's tiles, no
// bounding-volume tree to keep up as they fly. The contact points are worked out exactly as Bullet
// works them out between the same shapes, and kept from step to step in a contact cache per pair,
// as Bullet keeps them, so a pair touches, stays and parts as it would in the main world.
class MoverWorld {
public:
    MoverWorld() = default;
    MoverWorld(const MoverWorld&) = delete;
    MoverWorld& operator=(const MoverWorld&) = delete;

    // The mover keeps its shape while it is here: a new shape leaves and joins again.
    void join(const btCollisionObject& mover, int group, int mask);
    void leave(const btCollisionObject& mover);
    bool empty() const { return movers_.empty(); }

    // Finds the movers' contacts with these bodies, at the poses all of them have now. A pair whose
    // body is no longer named, or left its world and came back (a new membership), starts afresh.
    void detect(const std::vector<const btCollisionObject*>& bodies);

    // Each pair that met: the body as its first object, the mover as its second.
    template <class Visit>
    void forEachManifold(Visit visit) const {
        for (const Pair& pair : pairs_) visit(pair.manifold);
    }

    struct RayHit {
        const btCollisionObject* object;
        float fraction;
        glm::vec3 point;
        glm::vec3 normal;
    };
    // The nearest mover on the segment.
    std::optional<RayHit> closestHit(glm::vec3 from, glm::vec3 to) const;

private:
    struct Shape {
        bool sphere = false;
        btVector3 halfExtents{0.0f, 0.0f, 0.0f};  // boxes, without the margin
        btScalar margin = 0.0f;                    // boxes; a sphere is all margin
        btScalar radius = 0.0f;                    // spheres
        btScalar reach = 0.0f;                     // from its centre to its farthest point

        static std::optional<Shape> of(const btCollisionObject& object);
    };
    struct Mover {
        const btCollisionObject* object;
        Shape shape;
        int group;
        int mask;
    };
    // A body and a mover that came within reach, with the body's membership when they did.
    struct Meeting {
        const btCollisionObject* body;
        const btCollisionObject* mover;
        std::uint64_t bodyMembership;
    };
    // The contact points a meeting keeps from step to step, as long as it has any.
    struct Pair {
        Meeting meeting;
        btPersistentManifold manifold;
    };
    class PairResult;

    void meet(const Meeting& meeting, const Shape& bodyShape, const Shape& moverShape);
    Pair* pairOf(const Meeting& meeting);

    std::vector<Mover> movers_;
    std::vector<Pair> pairs_;
};

}  // namespace skyhop
