#pragma once

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace skyhop {

// What the objects of a scene reach of the engine that runs them: the clocks, the log, the
// random numbers and the screen, and the services the layers above provide (the audio device,
// the input), found by their type. The engine is one.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }

    template <class T>
    void provide(T& service) {
        provided_.emplace_back(keyOf<T>(), &service);
    }
    // The service of that type; an error when none was provided.
    template <class T>
    T& get() const {
        for (const auto& [key, service] : provided_)
            if (key == keyOf<T>()) return *static_cast<T*>(service);
        throw std::logic_error("a service this engine does not provide was asked for");
    }

protected:
    ~Services() = default;

private:
    // One address per type, the same in every file.
    template <class T>
    static const void* keyOf() {
        static const char key = 0;
        return &key;
    }

    Log log_;
    Time time_;
    Random random_;
    Screen screen_;
    std::vector<std::pair<const void*, void*>> provided_;
};

}  // namespace skyhop
