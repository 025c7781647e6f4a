#include "services/GameServices.h"

#include "services/DailyRewardCalendar.h"
#include "services/LocalAnalytics.h"
#include "services/LocalNotifications.h"
#include "services/RecordingPlacementAdverts.h"
#include "services/RecordingRatePrompt.h"

namespace skyhop {

GameServices GameServices::standIns(PreferenceStore& store, Log& log) {
    GameServices services;
    services.ratePrompt = std::make_unique<RecordingRatePrompt>();
    services.adverts = std::make_unique<RecordingPlacementAdverts>();
    services.clock = std::make_unique<ServiceClock>();
    services.analytics = std::make_unique<LocalAnalytics>(store, log, *services.clock);
    services.notifications = std::make_unique<LocalNotifications>(store, log, *services.clock);
    services.calendar = std::make_unique<DailyRewardCalendar>(store, log, *services.clock);
    return services;
}

}  // namespace skyhop
