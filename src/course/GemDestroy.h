#pragma once

#include "platform/core/Component.h"

namespace skyhop {

// Removes a gem or a heart when the ball touches it; the ball counts it in the same contact.
// Whatever else touches it leaves it in place.
class GemDestroy : public ComponentOf<GemDestroy> {
public:
    void onContact(const Contact& contact) override;
};

}  // namespace skyhop
