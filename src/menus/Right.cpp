/*
 * A press hands BallRing's rightOf step to the inherited browseTo.
 */
#include "menus/Right.h"

#include "menus/BallRing.h"

namespace skyhop {

void Right::clicked() { browseTo(BallRing::rightOf); }

}  // namespace skyhop
