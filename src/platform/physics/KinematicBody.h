#pragma once

#include "platform/physics/PhysicsBody.h"

namespace skyhop {

class Collider;

// The body of a collider that no Rigidbody moves. It is static until its transform first moves, and
// kinematic from then on, so the thousand tiles that never move cost nothing per step while the
// missiles and saucers that components move collide where they are drawn. Static and kinematic
// bodies never meet each other, except those riding on an object with a rigid body (a second
// collider of the ball), which meet everything but their own object.
class KinematicBody final : public PhysicsBody {
public:
    KinematicBody(BulletWorld& world, Collider& collider);

    Collider* collider() const override { return collider_; }
    // The collider already shapes its object's rigid body, which stands for it in the world.
    void setCarried(bool carried) { carried_ = carried; }
    void setRiding(bool riding) { riding_ = riding; }
    void sync() override;
    // Moves, or rides on a rigid body: synced at every sync rather than only after a change.
    bool moves() const { return kinematic_ || riding_; }
    // Rides on a rigid body: in the main world's dynamics, meeting everything but its own object.
    bool riding() const { return riding_; }

    // Kept by the world: whether the body is in its list of changed bodies, or of watched ones.
    bool changed = false;
    bool watched = false;

private:
    void rejoin(const ColliderShape& shape, const BodyPose& pose);
    // Moves by its component and pushes nothing: a mover (see MoverWorld).
    bool movesAlone() const;
    void applyMaterial();
    void moveTo(const BodyPose& pose);
    void place(const BodyPose& pose);

    Collider* collider_;
    bool carried_ = false;
    bool riding_ = false;
    bool joinedRiding_ = false;
    bool joinedAlone_ = false;
    bool kinematic_ = false;
    ColliderShape shape_;
    BodyPose pose_;
};

}  // namespace skyhop
