#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixBuffer.h"

namespace skyhop {

// The game's sounds, made in code: mono 16-bit clips at 44.1 kHz, the same samples on every run.
// Each starts and ends in silence (or, for the music, loops without a seam) and stays well below
// full scale, so nothing clicks or clips when several play at once.
class ClipSynth {
public:
    // One sound as written down: its name and length are known at once, its samples only once
    // its notes are mixed.
    struct Score {
        const char* name;
        double seconds;
        MixBuffer::Edges edges;
        float peak;  // of full scale
        void (*addNotes)(MixBuffer&);
    };

    // A soft low thump with a quick drop in pitch: the ball landing on a tile.
    static const Score bounce;
    // A short bright bell chime: a gem picked up.
    static const Score gem;
    // A rising major arpeggio: a level won.
    static const Score win;
    // A gentle falling minor phrase: a run lost.
    static const Score lose;
    // A calm loop of 72 seconds: soft chords and a bass, under a slow melody and then a quiet arpeggio.
    static const Score music;

    // The score mixed now.
    static AudioClip synthesize(const Score& score);
    // A clip of the score whose samples are mixed the first time they are needed.
    static AudioClipRef whenNeeded(const Score& score);
};

}  // namespace skyhop
