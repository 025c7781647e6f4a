#pragma once

#include <chrono>
#include <string>

namespace skyhop {

// One notification for the player, shown after its delay, also when the game is not running.
struct Notification {
    std::string title;
    std::string text;
    std::chrono::seconds delay{0};
    std::string smallIcon;  // empty: the scheduler's own icon
    std::string largeIcon;
    std::string customData;
};

// The local notification scheduler, an outside service.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // With cancelPending, every notification planned before is withdrawn.
    virtual void initialize(bool cancelPending) = 0;
    virtual void schedule(const Notification& notification) = 0;
};

}  // namespace skyhop
