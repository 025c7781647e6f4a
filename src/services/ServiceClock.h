#pragma once

#include <chrono>

namespace skyhop {

// The wall clock the services plan by: reminders days ahead, the daily reward by calendar day.
// Scenarios and tests move it, as a player who sets the phone's clock would.
class ServiceClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    TimePoint now() const { return std::chrono::system_clock::now() + offset_; }
    void moveBy(std::chrono::seconds change) { offset_ += change; }
    // To noon of the local date it shows, so that a test's hours never cross midnight by chance.
    void moveToLocalNoon();

private:
    std::chrono::seconds offset_{0};
};

}  // namespace skyhop
