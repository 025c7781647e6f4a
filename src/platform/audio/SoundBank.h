#pragma once

#include "platform/audio/AudioClip.h"

#include <string_view>

namespace skyhop {

// The game's clips, synthesised once at start-up and shared by every scene that hands them to
// its audio sources.
struct SoundBank {
    AudioClipRef bounce;
    AudioClipRef gem;
    AudioClipRef win;
    AudioClipRef lose;
    AudioClipRef music;

    static SoundBank synthesize();

    // The clip of that name, or null.
    AudioClipRef find(std::string_view name) const;
};

}  // namespace skyhop
