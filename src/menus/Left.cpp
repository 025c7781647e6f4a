/*
 * Hands the ring's left step to browseTo, which stores the result.
 */
#include "menus/Left.h"

#include "menus/BallRing.h"

namespace skyhop {

void Left::clicked() { browseTo(BallRing::leftOf); }

}  // namespace skyhop
