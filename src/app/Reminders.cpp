/*
 * Opens the preference store for the given options, asks LocalNotifications what is pending and
 * prints a line for each. An empty list is an ordinary outcome and also returns 0.
 */
#include "app/Reminders.h"

#include "app/Startup.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "services/LocalNotifications.h"
#include "services/ServiceClock.h"

#include <ctime>
#include <ostream>

namespace skyhop {

namespace {

std::string localTime(std::int64_t unixSeconds) {
    const std::time_t at = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// "1 d 23 h 59 min"
std::string waitFor(std::int64_t seconds) {
    // Seconds are dropped, not rounded: 90061 s is 1501 min, which reads "1 d 1 h 1 min".
    const std::int64_t minutes = seconds / 60;
    const std::int64_t days = minutes / (24 * 60), hours = minutes / 60 % 24;
    std::string text = days > 0 ? std::to_string(days) + " d " : "";
    // Once there are days the hours are written even at zero, so 86400 s reads "1 d 0 h 0 min".
    if (days > 0 || hours > 0) text += std::to_string(hours) + " h ";
    return text + std::to_string(minutes % 60) + " min";
}

}  // namespace

int listReminders(const LaunchOptions& options, std::ostream& out) {
    Log log;
    const auto store = openPreferenceStore(options, log);
    const ServiceClock clock;
    // The store, log and clock are declared before the notifications that are given them, so they
    // are destroyed after them.
    const LocalNotifications notifications(*store, log, clock);
    const auto pending = notifications.pending();
    if (pending.empty()) {
        out << "no reminders pending\n";
        return 0;
    }
    // The time is read once, so that the waits in the list all count from the same moment.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch()).count();
    out << pending.size() << (pending.size() == 1 ? " reminder" : " reminders") << " pending in " << store->file().string() << ":\n";
    for (const LocalNotifications::Planned& planned : pending)
        out << "  " << localTime(planned.dueAt) << "  (in " << waitFor(planned.dueAt - now) << ")  "
            << planned.notification.title << " \u2014 " << planned.notification.text << '\n';
    return 0;
}

}  // namespace skyhop
