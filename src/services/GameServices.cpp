#include "services/GameServices.h"

#include "services/HouseAdUnits.h"
#include "services/HouseAdverts.h"
#include "services/RateOverlay.h"

namespace skyhop {

GameServices GameServices::standIns(Database& database, Log& log, ServiceSettings settings) {
    GameServices services;
    services.adverts = std::make_unique<HouseAdverts>(database, log, HouseAdverts::Timing{});
    services.adUnits = std::make_unique<HouseAdUnits>();
    services.ratePrompt = std::make_unique<RateOverlay>(database, log);
    services.settings = std::move(settings);
    return services;
}

}  // namespace skyhop
