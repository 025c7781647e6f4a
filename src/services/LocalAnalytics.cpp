/*
 * Records analytics starts in a table of the preference store and mirrors them in memory. The
 * constructor reads the earlier events back, so the list holds them first and the new ones after.
 * A start checks the key, stamps the event from the service clock and stores the configuration as
 * text, so configure has to come before start for its values to be recorded.
 */
#include "services/LocalAnalytics.h"

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "services/ServiceClock.h"
#include "services/ServiceWrite.h"

#include <algorithm>
#include <chrono>

namespace skyhop {

namespace {

constexpr size_t keyLength = 20;

const char* levelName(AnalyticsConfig::LogLevel level) {
    switch (level) {
        case AnalyticsConfig::LogLevel::Verbose: return "verbose";
        case AnalyticsConfig::LogLevel::Info: return "info";
        case AnalyticsConfig::LogLevel::Warning: return "warning";
        case AnalyticsConfig::LogLevel::Error: return "error";
    }
    // Reached only by a value outside the four named levels.
    return "unknown";
}

const char* onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

LocalAnalytics::LocalAnalytics(PreferenceStore& store, Log& log, const ServiceClock& clock)
    : store_(&store), log_(&log), clock_(&clock) {
    readServiceTable(log, "analytics events", [&] {
        Statement query = store.database().prepare("SELECT at, name, detail FROM analytics_events ORDER BY id");
        while (query.step())
            events_.push_back({query.columnInteger(0), std::string(query.columnText(1)), std::string(query.columnText(2))});
    });
}

bool LocalAnalytics::wellFormedKey(std::string_view key) {
    // Checking the size first settles an empty key too, for which all_of alone would be true.
    return key.size() == keyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

void LocalAnalytics::start(std::string_view key) {
    if (!wellFormedKey(key)) {
        log_->warning("analytics not started: the analytics key setting is not 20 capital letters and digits");
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(clock_->now().time_since_epoch());
    record({now.count(), std::string(startEvent), describe()});
}

std::string LocalAnalytics::describe() const {
    // Gives, for example, "crashReporting=on logging=off logLevel=info messaging=on".
    return std::string("crashReporting=") + onOff(config_.crashReporting) + " logging=" + onOff(config_.logging) +
           " logLevel=" + levelName(config_.logLevel) + " messaging=" + onOff(config_.messaging);
}

void LocalAnalytics::record(Event event) {
    writeServiceTable(*store_, "analytics event", [&] {
        Statement insert = store_->database().prepare("INSERT INTO analytics_events (at, name, detail) VALUES (?1, ?2, ?3)");
        insert.bindInteger(1, event.at).bindText(2, event.name).bindText(3, event.detail);
        insert.run();
    });
    // The move comes after the insert, which still reads the event's name and detail.
    events_.push_back(std::move(event));
}

}  // namespace skyhop
