#include "services/GameServices.h"

#include "services/HouseAdUnits.h"
#include "services/HouseAdverts.h"
#include "services/RateOverlay.h"

namespace skyhop {

GameServices GameServices::standIns(PreferenceStore& store, Log& log, ServiceSettings settings) {
    GameServices services;
    services.adverts = std::make_unique<HouseAdverts>(store, log, HouseAdverts::Timing{});
    services.adUnits = std::make_unique<HouseAdUnits>();
    services.ratePrompt = std::make_unique<RateOverlay>(store, log);
    services.settings = std::move(settings);
    return services;
}

}  // namespace skyhop
