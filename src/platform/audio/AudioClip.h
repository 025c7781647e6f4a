#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skyhop {

// A sound made in code: mono 16-bit samples at sampleRate.
struct AudioClip {
    static constexpr int defaultSampleRate = 44100;

    std::string name;
    std::vector<std::int16_t> samples;
    int sampleRate = defaultSampleRate;

    float duration() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace skyhop
