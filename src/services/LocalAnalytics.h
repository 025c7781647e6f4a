#pragma once

#include "services/Analytics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skyhop {

class Log;
class PreferenceStore;
class ServiceClock;

// The analytics service's stand-in on the desktop: every start is an event in its own table
// (analytics_events), with the configuration it ran with. The key is checked for its form (20
// capital letters and digits) and goes nowhere else: a key of another form starts nothing and
// says so, without showing it.
class LocalAnalytics : public Analytics {
public:
    struct Event {
        std::int64_t at = 0;  // unix seconds
        std::string name;
        std::string detail;
    };

    static constexpr std::string_view startEvent = "start";

    LocalAnalytics(PreferenceStore& store, Log& log, const ServiceClock& clock);

    void configure(const AnalyticsConfig& config) override { config_ = config; }
    void start(std::string_view key) override;

    // Every event recorded, over all launches, oldest first.
    const std::vector<Event>& events() const { return events_; }

    static bool wellFormedKey(std::string_view key);

private:
    void record(Event event);
    std::string describe() const;

    PreferenceStore* store_;
    Log* log_;
    const ServiceClock* clock_;
    AnalyticsConfig config_;
    std::vector<Event> events_;
};

}  // namespace skyhop
