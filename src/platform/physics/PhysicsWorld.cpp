#include "platform/physics/PhysicsWorld.h"

namespace skyhop {

void PhysicsWorld::step(float) {}
void PhysicsWorld::objectDestroyed(GameObject&) {}
void PhysicsWorld::objectAdopted(GameObject&) {}
void PhysicsWorld::inject(const InjectedContact&) {}

}  // namespace skyhop
