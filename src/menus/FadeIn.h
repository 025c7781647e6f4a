#pragma once

#include "platform/core/Routine.h"

namespace skyhop {

class AudioSource;

// Fades an audio source in from near silence, one step a frame, in game time: a fade stands
// still while the game is paused. Start a fade on the component that owns the source.
class FadeIn {
public:
    static Routine AudioFadeIn(AudioSource& audioSource, float FadeTime);
    static Routine AudioFadeIn2(AudioSource& audioSource, float FadeTime);

private:
    static Routine fadeTo(AudioSource& audioSource, float FadeTime, double target);
};

}  // namespace skyhop
