/*
 * Keeps planned reminders both in a list in memory and in a table of the preference store;
 * schedule and cancelAll change the two together. The constructor loads the rows left by earlier
 * launches, so initialize with cancelPending withdraws those as well. Reminders whose time has
 * passed stay in the list until cancelAll; pending leaves them out when it is asked. Times are
 * whole seconds since the epoch, taken from the service clock.
 */
#include "services/LocalNotifications.h"

#include "platform/store/PreferenceStore.h"
#include "services/ServiceClock.h"
#include "services/ServiceWrite.h"

#include <algorithm>

namespace skyhop {

LocalNotifications::LocalNotifications(PreferenceStore& store, Log& log, const ServiceClock& clock)
    : store_(&store), log_(&log), clock_(&clock) {
    load();
}

void LocalNotifications::load() {
    readServiceTable(*log_, "reminders", [&] {
        Statement query = store_->database().prepare(
            "SELECT title, text, small_icon, large_icon, custom_data, scheduled_at, due_at FROM reminders ORDER BY id");
        while (query.step()) {
            Planned planned;
            // The delay has no column of its own, so it is worked out from the two times: due at
            // 4600 and scheduled at 1000 gives 3600 seconds.
            planned.notification = {std::string(query.columnText(0)), std::string(query.columnText(1)),
                                    std::chrono::seconds(query.columnInteger(6) - query.columnInteger(5)),
                                    std::string(query.columnText(2)), std::string(query.columnText(3)),
                                    std::string(query.columnText(4))};
            planned.scheduledAt = query.columnInteger(5);
            planned.dueAt = query.columnInteger(6);
            planned_.push_back(std::move(planned));
        }
    });
}

std::int64_t LocalNotifications::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_->now().time_since_epoch()).count();
}

void LocalNotifications::initialize(bool cancelPending) {
    if (cancelPending) cancelAll();
}

void LocalNotifications::cancelAll() {
    planned_.clear();
    writeServiceTable(*store_, "cancelled reminders", [&] { store_->database().execute("DELETE FROM reminders"); });
}

void LocalNotifications::schedule(const Notification& notification) {
    // One reading of the clock serves both times, so their difference is exactly the delay that
    // load works out again.
    const std::int64_t at = now();
    const Planned planned{notification, at, at + notification.delay.count()};
    writeServiceTable(*store_, "reminder", [&] {
        Statement insert = store_->database().prepare(
            "INSERT INTO reminders (title, text, small_icon, large_icon, custom_data, scheduled_at, due_at)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        insert.bindText(1, notification.title).bindText(2, notification.text).bindText(3, notification.smallIcon);
        insert.bindText(4, notification.largeIcon).bindText(5, notification.customData);
        insert.bindInteger(6, planned.scheduledAt).bindInteger(7, planned.dueAt);
        insert.run();
    });
    planned_.push_back(planned);
}

std::vector<LocalNotifications::Planned> LocalNotifications::pending() const {
    const std::int64_t at = now();
    std::vector<Planned> due;
    // A reminder due at this very second no longer counts as pending.
    std::copy_if(planned_.begin(), planned_.end(), std::back_inserter(due), [at](const Planned& p) { return p.dueAt > at; });
    // Reminders due at the same second keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(), [](const Planned& a, const Planned& b) { return a.dueAt < b.dueAt; });
    return due;
}

}  // namespace skyhop
