#include "platform/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skyhop;

// The settings screen's sound effects switch: it scales the voices that play once, and leaves
// the looping music as it is; voices started before the change keep their volume.
TEST(AudioDevice, EffectsVolumeScalesOneShotsStartedAfterItButNeverTheMusic) {
    struct Case {
        const char* name;
        float effects;
        bool loop;
        float expected;
    };
    const Case cases[] = {
        {"an effect with effects on", 1.0f, false, 0.8f},
        {"an effect with effects off", 0.0f, false, 0.0f},
        {"an effect at half", 0.5f, false, 0.4f},
        {"the music with effects off", 0.0f, true, 0.8f},
    };
    const AudioClip clip("gem", std::vector<std::int16_t>(441, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioDevice device;
        const AudioDevice::Voice before = device.play(clip, 0.8f, false);
        device.setEffectsVolume(c.effects);
        const AudioDevice::Voice voice = device.play(clip, 0.8f, c.loop);
        EXPECT_FLOAT_EQ(device.volume(voice), c.expected);
        EXPECT_FLOAT_EQ(device.volume(before), 0.8f);
        EXPECT_EQ(device.playCount("gem"), 2) << "a silenced effect still counts as played";
    }
}
