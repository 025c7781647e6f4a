#pragma once

#include <string_view>

namespace skyhop {

// How the analytics service is to work once started.
struct AnalyticsConfig {
    enum class LogLevel { Verbose, Info, Warning, Error };

    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Warning;
    bool messaging = false;
};

// The analytics service, an outside service: the game configures it and starts it with its key
// on every visit to the home screen, and makes no other call.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void configure(const AnalyticsConfig& config) = 0;
    // The key is a secret of the game: it is never logged or stored.
    virtual void start(std::string_view key) = 0;
};

}  // namespace skyhop
