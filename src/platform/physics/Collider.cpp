/*
 * Passes a collider's loading and its on/off changes on to its scene's physics world.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyhop {

void Collider::onLoad() { scene().physics().attach(*this); }

void Collider::activityChanged() { scene().physics().colliderChanged(*this); }

}  // namespace skyhop
