/*
 * Builds the offline services over one preference store and log, with one clock shared by those
 * that need the time.
 */
#include "services/GameServices.h"

#include "services/DailyRewardCalendar.h"
#include "services/HouseAdUnits.h"
#include "services/HouseAdverts.h"
#include "services/LocalAnalytics.h"
#include "services/LocalNotifications.h"
#include "services/RateOverlay.h"

namespace skyhop {

GameServices GameServices::standIns(PreferenceStore& store, Log& log, ServiceSettings settings) {
    GameServices services;
    services.adverts = std::make_unique<HouseAdverts>(store, log, HouseAdverts::Timing{});
    services.adUnits = std::make_unique<HouseAdUnits>();
    services.ratePrompt = std::make_unique<RateOverlay>(store, log);
    services.settings = std::move(settings);
    // Made before the three services that take a reference to it. The clock lives on the heap, so
    // the pointers that analytics and notifications keep stay good when the struct is moved out.
    services.clock = std::make_unique<ServiceClock>();
    services.analytics = std::make_unique<LocalAnalytics>(store, log, *services.clock);
    services.notifications = std::make_unique<LocalNotifications>(store, log, *services.clock);
    services.calendar = std::make_unique<DailyRewardCalendar>(store, log, *services.clock);
    return services;
}

}  // namespace skyhop
