#pragma once

#include "services/AdUnitAdverts.h"
#include "services/Analytics.h"
#include "services/CalendarPopup.h"
#include "services/NotificationScheduler.h"
#include "services/PlacementAdverts.h"
#include "services/RatePrompt.h"
#include "services/ServiceClock.h"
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
    std::unique_ptr<ServiceClock> clock;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<NotificationScheduler> notifications;
    std::unique_ptr<CalendarPopup> calendar;

    // Services that work offline, for the desktop and for tests. They keep their own tables in
    // the store's file; the store must outlive them.
    static GameServices standIns(PreferenceStore& store, Log& log, ServiceSettings settings);
};

}  // namespace skyhop
