#pragma once

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

#include <glm/glm.hpp>

namespace skyhop {

// The volume an object takes up in the physics world. An object with a Rigidbody moves by physics;
// any other object with a collider is kinematic: it collides where its transform puts it. A trigger
// reports entries but pushes nothing. A disabled collider (Component::enabled), or one on an inactive
// object, takes no part in contacts, triggers or ray casts. The physics world reads the settings
// when the collider joins, and again whenever its object moves or it is switched on or off.
class Collider : public Component {
public:
    bool isTrigger = false;
    // Off: the collider still reports its contacts as a solid one (onContact, not a trigger entry),
    // but never pushes the body it meets: a hazard or a pickup that the ball passes through.
    bool pushes = true;
    // Offset of the volume from the object's origin, in the object's own axes before scale.
    glm::vec3 center{0.0f};
    // Surface response: Bullet multiplies the values of the two colliders that touch, so a tile with
    // bounciness 0 never bounces the ball back by itself.
    float friction = 0.5f;
    float bounciness = 0.0f;

    // The volume with the object's world scale applied.
    virtual ColliderShape shape(glm::vec3 worldScale) const = 0;

    // Joins the scene's physics world.
    void onLoad() override;

protected:
    void activityChanged() override;
};

}  // namespace skyhop
