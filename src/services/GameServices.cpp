#include "services/GameServices.h"

#include "services/RecordingPlacementAdverts.h"
#include "services/RecordingRatePrompt.h"

namespace skyhop {

GameServices GameServices::standIns() {
    GameServices services;
    services.ratePrompt = std::make_unique<RecordingRatePrompt>();
    services.adverts = std::make_unique<RecordingPlacementAdverts>();
    return services;
}

}  // namespace skyhop
