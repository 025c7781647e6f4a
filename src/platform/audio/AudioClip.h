#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace skyhop {

// A sound made in code: mono 16-bit samples at sampleRate. Its name and length are known when
// it is made; its samples may be synthesised only when first needed, once, on whichever thread
// asks first or on a thread of their own. So a game that only counts plays never makes any, and
// a long clip can be made without holding up a frame. Copies share the samples.
class AudioClip {
public:
    static constexpr int defaultSampleRate = 44100;
    // Whether synthesizeInBackground has threads to make samples on: not in the browser, where
    // whoever waits for a clip makes it on a frame of its own.
#ifdef __EMSCRIPTEN__
    static constexpr bool synthesizesInBackground = false;
#else
    static constexpr bool synthesizesInBackground = true;
#endif
    using Synthesis = std::function<std::vector<std::int16_t>()>;

    // A clip whose samples are at hand.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate = defaultSampleRate);
    // A clip of `length` samples that synthesis makes when they are first asked for.
    AudioClip(std::string name, std::size_t length, Synthesis synthesis, int sampleRate = defaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t length() const { return length_; }
    float duration() const { return static_cast<float>(length_) / static_cast<float>(sampleRate_); }

    // The samples, synthesised now when no one has made them yet; waits while another thread
    // is making them.
    const std::vector<std::int16_t>& samples() const;
    // Whether the samples are made; never waits.
    bool ready() const;
    // Starts making the samples on a thread of their own, unless they are made or being made
    // (or there are no threads, see synthesizesInBackground).
    void synthesizeInBackground() const;

private:
    // What all copies of a clip share: the samples once made, and the synthesis that makes them.
    struct Samples {
        Synthesis synthesis;
        std::once_flag made;
        std::atomic<bool> ready{false};
        std::vector<std::int16_t> values;
        std::mutex backgroundMutex;
        // Waited for when the last copy goes, so no thread outlives the samples it writes.
        std::future<void> background;

        ~Samples();
        const std::vector<std::int16_t>& make(const std::string& name, std::size_t length);
    };

    std::string name_;
    int sampleRate_;
    std::size_t length_;
    std::shared_ptr<Samples> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace skyhop
