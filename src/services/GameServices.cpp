#include "services/GameServices.h"

#include "services/RecordingRatePrompt.h"

namespace skyhop {

GameServices GameServices::standIns() {
    GameServices services;
    services.ratePrompt = std::make_unique<RecordingRatePrompt>();
    return services;
}

}  // namespace skyhop
