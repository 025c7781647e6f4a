#pragma once

#include "platform/audio/AudioClip.h"

namespace skyhop {

// The game's sounds, made in code: mono 16-bit clips at 44.1 kHz, the same samples on every run.
// Each starts and ends in silence (or, for the music, loops without a seam) and stays well below
// full scale, so nothing clicks or clips when several play at once.
class ClipSynth {
public:
    // A soft low thump with a quick drop in pitch: the ball landing on a tile.
    static AudioClip bounce();
    // A short bright bell chime: a gem picked up.
    static AudioClip gem();
    // A rising major arpeggio: a level won.
    static AudioClip win();
    // A gentle falling minor phrase: a run lost.
    static AudioClip lose();
    // A calm loop of 72 seconds: soft chords and a bass, under a slow melody and then a quiet arpeggio.
    static AudioClip music();
};

}  // namespace skyhop
