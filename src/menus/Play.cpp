#include "menus/Play.h"

#include "platform/engine/Engine.h"
#include "services/Analytics.h"
#include "services/NotificationScheduler.h"
#include "services/PlacementAdverts.h"
#include "state/SceneNumbers.h"

namespace skyhop {

namespace {

constexpr int reminderCount = 4;
constexpr std::chrono::seconds day{24 * 60 * 60};

}  // namespace

void Play::onStart() {
    startAnalytics();
    adverts->initialize(gameId, testMode);
    adverts->hideBanner();
    planReminders();
}

void Play::startAnalytics() {
    AnalyticsConfig config;
    config.crashReporting = true;
    config.logging = true;
    config.logLevel = AnalyticsConfig::LogLevel::Verbose;
    config.messaging = true;
    analytics->configure(config);
    analytics->start(analyticsKey);
}

// What the last visit planned is withdrawn, so the four reminders always fall one to four days
// after the latest visit.
void Play::planReminders() {
    notifications->initialize(true);
    for (int days = 1; days <= reminderCount; ++days) {
        Notification reminder;
        reminder.title = "Get your reward!";
        reminder.text = "Make sure to play today to get your reward!";
        reminder.delay = days * day;
        notifications->schedule(reminder);
    }
}

void Play::clicked() { engine().scenes().load(scenes::levelSelect); }

}  // namespace skyhop
