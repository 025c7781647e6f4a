#include "tutorial/Tutorial1.h"

namespace skyhop {

bool Tutorial1::dead = false;

}  // namespace skyhop
