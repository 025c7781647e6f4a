#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btRigidBody;

namespace skyhop {

class PhysicsBody;

// The colliders that move and push nothing, as flying hazards do, in a small Bullet collision world
// of their own. They meet only what moves by physics, so that is all this world holds besides them:
// stand-ins of those bodies, placed where the bodies are. The main world's search for pairs then
// never walks the hazards against every tile of the course, and this one finds their pairs with
// the same shapes, contact points and reach as the main world would.
class MoverWorld {
public:
    // The dispatcher decides which pairs meet, as in the main world.
    MoverWorld(btCollisionConfiguration& configuration, std::unique_ptr<btCollisionDispatcher> dispatcher);
    MoverWorld(const MoverWorld&) = delete;
    MoverWorld& operator=(const MoverWorld&) = delete;
    ~MoverWorld();

    void join(btRigidBody& mover, int group, int mask);
    void leave(btRigidBody& mover);
    bool empty() const { return movers_ == 0; }

    // Places a stand-in of each body where it is now, with its shape and its filter; bodies no
    // longer named lose theirs. A body that left its world and came back (a new membership) gets
    // a new stand-in, so its pairs start afresh as in the main world.
    struct Followed {
        const btRigidBody* body;
        std::uint64_t membership;
    };
    void follow(const std::vector<Followed>& bodies);
    // Finds the pairs and their contact points, at the poses the bodies and stand-ins have now.
    void detect();

    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    struct RayHit {
        const btCollisionObject* object;
        float fraction;
        glm::vec3 point;
        glm::vec3 normal;
    };
    // The nearest mover on the segment; stand-ins are not hit, their bodies are in the main world.
    std::optional<RayHit> closestHit(glm::vec3 from, glm::vec3 to);

private:
    struct StandIn {
        std::uint64_t membership = 0;
        std::unique_ptr<btCollisionObject> object;
    };

    void place(StandIn& standIn, const btRigidBody& body);

    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unordered_map<const btRigidBody*, StandIn> standIns_;
    int movers_ = 0;
};

}  // namespace skyhop
