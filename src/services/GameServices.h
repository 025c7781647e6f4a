#pragma once

#include "services/PlacementAdverts.h"
#include "services/RatePrompt.h"

#include <memory>

namespace skyhop {

// The outside services of one game process; scene builders hand them to the components that
// call them.
struct GameServices {
    std::unique_ptr<RatePrompt> ratePrompt;
    std::unique_ptr<PlacementAdverts> adverts;

    // Services that work offline, for the desktop and for tests.
    static GameServices standIns();
};

}  // namespace skyhop
