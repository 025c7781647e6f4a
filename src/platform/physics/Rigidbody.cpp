/*
 * Puts each rigid body into its scene's physics world on load.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyhop {

void Rigidbody::onLoad() { scene().physics().attach(*this); }

}  // namespace skyhop
