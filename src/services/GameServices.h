#pragma once

#include "services/AdUnitAdverts.h"
#include "services/PlacementAdverts.h"
#include "services/RatePrompt.h"
#include "services/ServiceSettings.h"

#include <memory>

namespace skyhop {

class PreferenceStore;
class Log;

// The outside services of one game process; scene builders hand them to the components that
// call them.
struct GameServices {
    std::unique_ptr<PlacementAdverts> adverts;
    std::unique_ptr<AdUnitAdverts> adUnits;
    std::unique_ptr<RatePrompt> ratePrompt;
    ServiceSettings settings;

    // Services that work offline, for the desktop and for tests. They keep their own tables in
    // the store's file; the store must outlive them.
    static GameServices standIns(PreferenceStore& store, Log& log, ServiceSettings settings);
};

}  // namespace skyhop
