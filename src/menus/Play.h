#pragma once

#include "platform/core/Component.h"

#include <string>

namespace skyhop {

class Analytics;
class NotificationScheduler;
class PlacementAdverts;

// The home screen's play button, and the start of the outside services on every visit to the
// home screen: analytics, the adverts (with any banner left on screen taken away) and the four
// reminders of the days to come.
class Play : public ComponentOf<Play> {
public:
    // The advertising game identifier and the analytics key are settings; test mode is always off.
    std::string gameId;
    static constexpr bool testMode = false;
    std::string analyticsKey;

    Analytics* analytics = nullptr;
    PlacementAdverts* adverts = nullptr;
    NotificationScheduler* notifications = nullptr;

    void onStart() override;
    void clicked();

private:
    void startAnalytics();
    void planReminders();
};

}  // namespace skyhop
