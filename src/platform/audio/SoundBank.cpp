/*
 * Builds the bank from ClipSynth's scores, with samples left for later, and goes through its clips
 * to start their synthesis or find one by name.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/ClipSynth.h"

namespace skyhop {

SoundBank SoundBank::make() {
    // The order must match the order of the fields in SoundBank.
    return {ClipSynth::whenNeeded(ClipSynth::bounce), ClipSynth::whenNeeded(ClipSynth::gem),
            ClipSynth::whenNeeded(ClipSynth::win), ClipSynth::whenNeeded(ClipSynth::lose),
            ClipSynth::whenNeeded(ClipSynth::music)};
}

const SoundBank& SoundBank::shared() {
    // Built on the first call, once even if threads race.
    static const SoundBank bank = make();
    return bank;
}

void SoundBank::synthesizeInBackground() const {
    for (const AudioClipRef& clip : {bounce, gem, win, lose, music})
        if (clip) clip->synthesizeInBackground();
}

AudioClipRef SoundBank::find(std::string_view name) const {
    for (const AudioClipRef& clip : {bounce, gem, win, lose, music})
        if (clip && clip->name() == name) return clip;
    return nullptr;
}

}  // namespace skyhop
