/*
 * Fills a clip's samples once and shares them among its copies. One constructor takes finished
 * samples, the other keeps a function that make() runs under a once flag, whether samples() or the
 * background thread gets there first. The ready flag is stored with release after the values are
 * written and loaded with acquire, so a thread that sees true also sees the samples.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace skyhop {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), length_(samples.size()), samples_(std::make_shared<Samples>()) {
    // Using up the once flag here keeps make() from calling the synthesis, which is empty for such
    // a clip.
    std::call_once(samples_->made, [&] { samples_->values = std::move(samples); });
    samples_->ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::size_t length, Synthesis synthesis, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), length_(length), samples_(std::make_shared<Samples>()) {
    samples_->synthesis = std::move(synthesis);
}

AudioClip::Samples::~Samples() {
    if (background.valid()) background.wait();
}

const std::vector<std::int16_t>& AudioClip::Samples::make(const std::string& name, std::size_t length) {
    // Callers that arrive during a run wait for it. An exception leaves the flag unset, so the
    // next caller runs the synthesis again.
    std::call_once(made, [&] {
        std::vector<std::int16_t> synthesised = synthesis();
        // The length was promised before the samples existed: devices have counted on it.
        if (synthesised.size() != length)
            throw std::logic_error("clip " + name + " synthesised " + std::to_string(synthesised.size()) + " samples, not " +
                                   std::to_string(length));
        values = std::move(synthesised);
        // Releases whatever the function captured, as it is not needed again.
        synthesis = nullptr;
        ready.store(true, std::memory_order_release);
    });
    return values;
}

const std::vector<std::int16_t>& AudioClip::samples() const { return samples_->make(name_, length_); }

bool AudioClip::ready() const { return samples_->ready.load(std::memory_order_acquire); }

void AudioClip::synthesizeInBackground() const {
    const std::lock_guard lock(samples_->backgroundMutex);
    // A valid future means a thread was already started; the lock keeps two callers from both
    // finding none.
    if (!synthesizesInBackground || ready() || samples_->background.valid()) return;
    // The samples outlive the thread, as their destructor waits for it; this clip may go first.
    samples_->background = std::async(std::launch::async, [samples = samples_.get(), name = name_, length = length_] {
        samples->make(name, length);
    });
}

}  // namespace skyhop
