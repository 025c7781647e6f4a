#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Marks the ball shop's select object; the shop's SelectBall answers taps on it.
class Select : public ComponentOf<Select> {};

}  // namespace skyhop
