/*
 * Shifts the service clock to noon of its present local day, which is backwards in the afternoon.
 */
#include "services/ServiceClock.h"

#include <ctime>

namespace skyhop {

void ServiceClock::moveToLocalNoon() {
    const std::time_t now = std::chrono::system_clock::to_time_t(this->now());
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out whether daylight saving holds at noon.
    local.tm_isdst = -1;
    moveBy(std::chrono::seconds(static_cast<long>(std::difftime(std::mktime(&local), now))));
}

}  // namespace skyhop
