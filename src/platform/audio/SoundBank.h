#pragma once

#include "platform/audio/AudioClip.h"

#include <string_view>

namespace skyhop {

// The game's clips, handed by the scenes to their audio sources. Each clip is synthesised the
// first time a device needs its samples, so a game that only counts plays makes none.
struct SoundBank {
    AudioClipRef bounce;
    AudioClipRef gem;
    AudioClipRef win;
    AudioClipRef lose;
    AudioClipRef music;

    // A bank of its own, nothing synthesised yet.
    static SoundBank make();
    // The bank every game of this process shares, so that each clip is made at most once.
    static const SoundBank& shared();

    // Starts making every clip not made yet, each on a thread of its own.
    void synthesizeInBackground() const;
    // The clip of that name, or null.
    AudioClipRef find(std::string_view name) const;
};

}  // namespace skyhop
