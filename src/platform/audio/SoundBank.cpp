#include "platform/audio/SoundBank.h"

#include "platform/audio/ClipSynth.h"

namespace skyhop {

SoundBank SoundBank::synthesize() {
    return {std::make_shared<const AudioClip>(ClipSynth::bounce()), std::make_shared<const AudioClip>(ClipSynth::gem()),
            std::make_shared<const AudioClip>(ClipSynth::win()), std::make_shared<const AudioClip>(ClipSynth::lose()),
            std::make_shared<const AudioClip>(ClipSynth::music())};
}

AudioClipRef SoundBank::find(std::string_view name) const {
    for (const AudioClipRef& clip : {bounce, gem, win, lose, music})
        if (clip && clip->name == name) return clip;
    return nullptr;
}

}  // namespace skyhop
