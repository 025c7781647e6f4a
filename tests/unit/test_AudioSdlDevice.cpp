/*
 * Drives SdlAudioDevice without a sound card by selecting SDL's dummy driver through the
 * environment, and reads back voices, volumes and play counts instead of listening. A voice whose
 * clip has no samples yet waits silently and starts in a later advance(), which GatedClip lets the
 * tests observe by holding the synthesis back. The last cases cover openOrSilent, which gives a
 * RecordingAudioDevice in place of the real one when the device is muted or cannot be opened.
 */
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

namespace skyhop {
namespace {

// A quiet tone, long enough to be still sounding whenever a test looks.
std::vector<std::int16_t> toneSamples(float seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * AudioClip::defaultSampleRate));
    // The low amplitude, 2000 of 32767, leaves room for many copies mixed at once.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(2000.0 * std::sin(0.05 * static_cast<double>(i)));
    return samples;
}

AudioClip tone(std::string name, float seconds) { return AudioClip(std::move(name), toneSamples(seconds)); }

// SDL's dummy driver: a device that consumes sound in real time and plays it nowhere.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // SDL looks at this variable when its audio starts, so it must be set before a device is made;
    // each test therefore makes its device in its body.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    const AudioClip long_ = tone("long", 10.0f);
};

// Volumes read back may be one step of 128 off: 0.7 lies between 89/128 and 90/128, and either
// passes.
constexpr float mixerStep = 1.0f / 128.0f;
constexpr float frame = 1.0f / 60.0f;

// A clip whose synthesis cannot finish until the test opens its gate. A device that waited for
// the samples would hold the synthesis back with it; the synthesis gives up after ten seconds
// and says so, so such a device fails the test instead of hanging it.
class GatedClip {
public:
    GatedClip()
        : clip_("slow", AudioClip::defaultSampleRate, [this] {
              // Counted before the wait, so a second synthesis shows up even while the gate is
              // closed.
              ++syntheses_;
              if (opened_.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) waitedOut_ = true;
              return toneSamples(1.0f);
          }) {}
    // Opens the gate even when a failed assertion ends the test early, so the synthesis is not
    // left waiting out its ten seconds.
    ~GatedClip() { open(); }

    const AudioClip& clip() const { return clip_; }
    void open() {
        // A promise throws if set twice, and both the test and the destructor call open(); the
        // exchange lets the first call through and makes later ones do nothing.
        if (!open_.exchange(true)) gate_.set_value();
    }
    // Waits for the samples; the deadline only keeps a broken device from hanging.
    bool waitUntilReady() const {
        // Longer than the ten seconds the synthesis may wait, so that a timeout there is reported
        // through waitedOut() before this gives up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!clip_.ready() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return clip_.ready();
    }
    int syntheses() const { return syntheses_; }
    bool waitedOut() const { return waitedOut_; }

private:
    std::promise<void> gate_;
    // Shared, so that more than one synthesis could wait on it and be counted. It takes its future
    // from gate_, which must therefore be declared before it.
    std::shared_future<void> opened_ = gate_.get_future().share();
    std::atomic<bool> open_{false};
    std::atomic<int> syntheses_{0};
    std::atomic<bool> waitedOut_{false};
    // Declared last because its synthesis function uses the members above, which must exist before
    // the clip does.
    AudioClip clip_;
};

TEST_F(SdlAudioDeviceTest, OneShotPlaysAtItsVolumeAndIsCounted) {
    SdlAudioDevice device({});
    const auto voice = device.play(long_, 0.5f, false);
    ASSERT_NE(voice, AudioDevice::noVoice);
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_NEAR(device.mixVolume(voice), 0.5f, mixerStep);
    EXPECT_EQ(device.playCount("long"), 1);
    EXPECT_EQ(device.playCount("other"), 0);
}

TEST_F(SdlAudioDeviceTest, TwoPlaysOfOneClipBothSoundAndStopApart) {
    SdlAudioDevice device({});
    const auto first = device.play(long_, 1.0f, false);
    const auto second = device.play(long_, 1.0f, false);
    EXPECT_NE(first, second);
    EXPECT_TRUE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
    EXPECT_EQ(device.playCount("long"), 2);

    device.stop(first);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
}

TEST_F(SdlAudioDeviceTest, StoppedVoiceStaysStoppedWhenItsChannelPlaysAgain) {
    SdlAudioDevice device({});
    const auto stopped = device.play(long_, 1.0f, false);
    device.stop(stopped);
    const auto next = device.play(long_, 1.0f, false);
    EXPECT_FALSE(device.isPlaying(stopped));
    EXPECT_TRUE(device.isPlaying(next));
    // The handle is out of date by now. Setting its volume must do nothing, even if the new voice
    // has taken over the same channel.
    device.setVolume(stopped, 0.25f);
    EXPECT_NEAR(device.mixVolume(next), 1.0f, mixerStep);
}

TEST_F(SdlAudioDeviceTest, MoreOneShotsThanChannelsCutNoneOff) {
    // Nine one-shots go to a device with four channels, one of them kept for loops. To cut none
    // off it must grow to at least ten: nine for the voices and the loop channel.
    SdlAudioDevice device({.channels = 4, .loopChannels = 1});
    std::vector<AudioDevice::Voice> voices;
    for (int i = 0; i < 9; ++i) voices.push_back(device.play(long_, 1.0f, false));
    for (const auto voice : voices) EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_GE(device.channelCount(), 10);
}

struct MasterCase {
    float master;
    float voiceVolume;
};

class SdlAudioDeviceMasterTest : public SdlAudioDeviceTest, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(SdlAudioDeviceMasterTest, MasterVolumeScalesVoicesAlreadyPlayingAndNewOnes) {
    const MasterCase c = GetParam();
    SdlAudioDevice device({});
    const auto before = device.play(long_, c.voiceVolume, false);
    const auto music = device.play(long_, c.voiceVolume, true);
    // Set between plays, so one pass covers an effect and a loop already sounding and a voice
    // started afterwards. With a master of 0.5 and a voice volume of 0.6, all three must read 0.3.
    device.setMasterVolume(c.master);
    const auto after = device.play(long_, c.voiceVolume, false);
    for (const auto voice : {before, music, after})
        EXPECT_NEAR(device.mixVolume(voice), c.master * c.voiceVolume, mixerStep);
    EXPECT_EQ(device.masterVolume(), c.master);

    // A new voice volume is still multiplied by the master: at 0.5 the voice reads 0.5, not 1.
    device.setVolume(before, 1.0f);
    EXPECT_NEAR(device.mixVolume(before), c.master, mixerStep);
}

INSTANTIATE_TEST_SUITE_P(Levels, SdlAudioDeviceMasterTest,
                         ::testing::Values(MasterCase{0.0f, 0.8f}, MasterCase{1.0f, 0.8f}, MasterCase{0.5f, 0.6f}));

TEST_F(SdlAudioDeviceTest, SilenceComesBackWhenTheMasterReturns) {
    SdlAudioDevice device({});
    device.setMasterVolume(0.0f);
    // Started while the master is zero, so the voice's own 0.7 must be kept apart from the silent
    // product or it could not come back.
    const auto voice = device.play(long_, 0.7f, true);
    EXPECT_EQ(device.mixVolume(voice), 0.0f);
    device.setMasterVolume(1.0f);
    EXPECT_NEAR(device.mixVolume(voice), 0.7f, mixerStep);
}

TEST_F(SdlAudioDeviceTest, MutedDeviceTracksAndCountsVoicesInSilence) {
    SdlAudioDevice device({.muted = true});
    const auto voice = device.play(long_, 1.0f, false);
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_EQ(device.mixVolume(voice), 0.0f);
    // Muting is separate from the master volume, which still reads as it was.
    EXPECT_EQ(device.masterVolume(), 1.0f);
    EXPECT_EQ(device.playCount("long"), 1);
}

TEST_F(SdlAudioDeviceTest, LoopKeepsPlayingAfterItsClipHasEnded) {
    SdlAudioDevice device({});
    const AudioClip blip = tone("blip", 0.02f);
    const auto loop = device.play(blip, 1.0f, true);
    // Started after the loop, so by the time this one has ended the loop has passed the end of its
    // clip as well.
    const auto once = device.play(blip, 1.0f, false);
    // The one-shot ends in real time; the deadline only keeps a broken device from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device.isPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(device.isPlaying(once));
    EXPECT_TRUE(device.isPlaying(loop));
    device.stop(loop);
    EXPECT_FALSE(device.isPlaying(loop));
}

TEST_F(SdlAudioDeviceTest, VoiceOfAClipNotYetMadeWaitsSilentlyWhileItIsMadeAndThenSounds) {
    // Declared before the device, so the device is destroyed first and the clip outlives the
    // voices that use it.
    GatedClip slow;
    SdlAudioDevice device({});
    const auto voice = device.play(slow.clip(), 0.5f, true);
    ASSERT_NE(voice, AudioDevice::noVoice);
    EXPECT_EQ(device.playCount("slow"), 1);
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_TRUE(device.isWaiting(voice));
    EXPECT_EQ(device.mixVolume(voice), 0.0f);
    // A volume set while the voice waits must be remembered: it sounds at 0.25 below, not at the
    // 0.5 it was started with. The advance with the gate still closed must not start it.
    device.setVolume(voice, 0.25f);
    device.advance(frame);
    EXPECT_TRUE(device.isWaiting(voice));

    slow.open();
    ASSERT_TRUE(slow.waitUntilReady());
    // The test steps the device once after the samples are ready, and the voice must have started
    // by then.
    device.advance(frame);
    EXPECT_FALSE(slow.waitedOut()) << "the device waited for the samples";
    EXPECT_FALSE(device.isWaiting(voice));
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_NEAR(device.mixVolume(voice), 0.25f, mixerStep);
    EXPECT_EQ(slow.syntheses(), 1);
}

TEST_F(SdlAudioDeviceTest, VoiceStoppedWhileItsClipIsMadeNeverSounds) {
    GatedClip slow;
    SdlAudioDevice device({});
    const auto stopped = device.play(slow.clip(), 1.0f, true);
    // Both voices wait on the same clip, so stopping one must not take the other with it, and one
    // synthesis must serve them both.
    const auto kept = device.play(slow.clip(), 1.0f, false);
    device.stop(stopped);
    EXPECT_FALSE(device.isPlaying(stopped));
    slow.open();
    ASSERT_TRUE(slow.waitUntilReady());
    device.advance(frame);
    EXPECT_FALSE(slow.waitedOut()) << "the device waited for the samples";
    EXPECT_FALSE(device.isPlaying(stopped));
    EXPECT_TRUE(device.isPlaying(kept));
    EXPECT_NEAR(device.mixVolume(kept), 1.0f, mixerStep);
    EXPECT_EQ(slow.syntheses(), 1);
}

TEST_F(SdlAudioDeviceTest, EmptyClipIsCountedButGetsNoVoice) {
    SdlAudioDevice device({});
    const AudioClip empty("empty", std::vector<std::int16_t>{});
    // There is nothing to play, so no voice comes back, but the request still counts, as it does
    // for silenced effects.
    EXPECT_EQ(device.play(empty, 1.0f, false), AudioDevice::noVoice);
    EXPECT_EQ(device.playCount("empty"), 1);
}

TEST_F(SdlAudioDeviceTest, MissingDeviceFailsWithItsReasonOrFallsBackToSilence) {
    // Replaces the dummy driver chosen in SetUp; TearDown clears the variable again.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    try {
        SdlAudioDevice device({});
        FAIL() << "opened a device that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("audio"), std::string::npos) << error.what();
    }

    Log log;
    log.setEcho(false);
    // The same failure that makes the constructor throw must here end in a silent device and a
    // single warning in the log.
    const auto device = SdlAudioDevice::openOrSilent({}, log);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(device.get()), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().front().level, Log::Level::Warning);
}

TEST_F(SdlAudioDeviceTest, MutedOpensNoDeviceAtAll) {
    Log log;
    log.setEcho(false);
    const auto device = SdlAudioDevice::openOrSilent({.muted = true}, log);
    EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(device.get()), nullptr);
    // Muted must not even start SDL's audio. When the tests share a process, this also needs the
    // devices of earlier tests to have shut it down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(log.lines().empty());
}

// Where there is no sound card, ALSA prints its own lines to stderr as SDL tries it; the player
// sees only the game's one warning.
TEST_F(SdlAudioDeviceTest, NoSoundCardIsToldInOneLineOfOurs) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Echo is left on here, unlike in the other cases, because the warning must reach stderr to be
    // counted there.
    Log log;
    ::testing::internal::CaptureStderr();
    const auto device = SdlAudioDevice::openOrSilent({}, log);
    // The capture ends before the skip below, which returns from the test and would otherwise
    // leave stderr captured.
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (dynamic_cast<SdlAudioDevice*>(device.get())) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("playing without sound"), std::string::npos) << said;
}

TEST_F(SdlAudioDeviceTest, OpenOrSilentOpensTheDeviceThatExists) {
    Log log;
    log.setEcho(false);
    const auto device = SdlAudioDevice::openOrSilent({}, log);
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(device.get()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace skyhop
