#pragma once

#include "services/NotificationScheduler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skyhop {

class Log;
class PreferenceStore;
class ServiceClock;

// The notification scheduler's stand-in on the desktop: what is planned is kept in its own table
// (reminders), so it survives a restart and `skyhop reminders` can list it. A reminder is
// pending until its time has come.
class LocalNotifications : public NotificationScheduler {
public:
    struct Planned {
        Notification notification;
        std::int64_t scheduledAt = 0;  // unix seconds
        std::int64_t dueAt = 0;
    };

    LocalNotifications(PreferenceStore& store, Log& log, const ServiceClock& clock);

    void initialize(bool cancelPending) override;
    void schedule(const Notification& notification) override;

    // The reminders not yet due, soonest first.
    std::vector<Planned> pending() const;

private:
    void load();
    void cancelAll();
    std::int64_t now() const;

    PreferenceStore* store_;
    Log* log_;
    const ServiceClock* clock_;
    std::vector<Planned> planned_;
};

}  // namespace skyhop
