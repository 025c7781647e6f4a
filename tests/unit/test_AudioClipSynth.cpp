/*
 * Checks the game's sounds by measuring their samples: length, loudness, fades, loop seam and
 * pitch, the last judged by counting zero crossings. The tables reach clips through pointers to
 * SoundBank members, so one loop can check the same clip in whichever bank a test holds. The
 * ClipSynthTest cases share one bank, while the SoundBank cases make their own, because they
 * depend on clips that have no samples yet. The AudioClip cases use small hand-made synthesis
 * functions to check sharing between threads and copies, and a wrong length.
 */
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace skyhop {
namespace {

constexpr float fullScale = 32767.0f;

// Zero crossings per second between two times: twice the pitch of a clip where one tone leads.
float crossingRate(const AudioClip& clip, float from, float to) {
    // Times become sample positions. A 440 Hz sine crosses zero twice a period, so 0.1 s of it
    // holds about 88 crossings and the result is about 880.
    const auto first = static_cast<size_t>(from * clip.sampleRate());
    const auto last = static_cast<size_t>(to * clip.sampleRate());
    int crossings = 0;
    // Starts one past the first sample because each is compared with the one before it. Zero
    // counts as positive, so touching zero from above is no crossing.
    for (size_t i = first + 1; i < last; ++i)
        if ((clip.samples()[i - 1] < 0) != (clip.samples()[i] < 0)) ++crossings;
    return static_cast<float>(crossings) / (to - from);
}

// Returns the largest magnitude in the range, 0 for an empty one. Samples are widened to int
// before abs, so -32768 gives 32768 instead of overflowing.
int loudest(std::vector<std::int16_t>::const_iterator first, std::vector<std::int16_t>::const_iterator last) {
    int loudest = 0;
    for (auto it = first; it != last; ++it) loudest = std::max(loudest, std::abs(static_cast<int>(*it)));
    return loudest;
}

// The biggest jump between neighbouring samples, which the seam test uses as the measure of what
// the clip's own wave already does. The subtraction is done in int, so even a jump of 65535 fits.
int largestStep(const AudioClip& clip) {
    int largest = 0;
    for (size_t i = 1; i < clip.samples().size(); ++i)
        largest = std::max(largest, std::abs(clip.samples()[i] - clip.samples()[i - 1]));
    return largest;
}

// Holds one bank for the whole suite, since a clip keeps its samples once they are made and the
// long music is then synthesized for the first test that reads it, not for each. Tests get it as
// const and must not count on a clip being unmade.
class ClipSynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bank_ = std::make_unique<SoundBank>(SoundBank::make()); }
    static void TearDownTestSuite() { bank_.reset(); }
    static const SoundBank& bank() { return *bank_; }

private:
    static std::unique_ptr<SoundBank> bank_;
};

std::unique_ptr<SoundBank> ClipSynthTest::bank_;

// The name is both the trace label and the name the clip must carry in the bank; the two limits
// are in seconds.
struct ClipCase {
    const char* name;
    AudioClipRef SoundBank::*clip;
    float shortest;
    float longest;
};

const ClipCase clipCases[] = {
    {"bounce", &SoundBank::bounce, 0.1f, 0.4f}, {"gem", &SoundBank::gem, 0.2f, 1.0f},
    {"win", &SoundBank::win, 0.5f, 2.5f},       {"lose", &SoundBank::lose, 0.5f, 2.5f},
    {"music", &SoundBank::music, 30.0f, 90.0f},
};

TEST_F(ClipSynthTest, EveryClipIsNamedAndLastsAsLongAsItsUseNeeds) {
    for (const ClipCase& c : clipCases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = *(bank().*c.clip);
        EXPECT_EQ(clip.name(), c.name);
        EXPECT_EQ(clip.sampleRate(), 44100);
        EXPECT_GE(clip.duration(), c.shortest);
        EXPECT_LE(clip.duration(), c.longest);
        // Looking a clip up by name must give the very reference the member holds, and an unknown
        // name gives null.
        EXPECT_EQ(bank().find(c.name), bank().*c.clip);
    }
    EXPECT_EQ(bank().find("thunder"), nullptr);
}

TEST_F(ClipSynthTest, EveryClipIsClearlyAudibleAndWellBelowClipping) {
    for (const ClipCase& c : clipCases) {
        SCOPED_TRACE(c.name);
        const auto& samples = (bank().*c.clip)->samples();
        const float peak = static_cast<float>(loudest(samples.begin(), samples.end()));
        // The peak must lie between about 6553 and 22937 of 32767, which leaves headroom for
        // several voices mixed together.
        EXPECT_LT(peak, 0.7f * fullScale);
        EXPECT_GT(peak, 0.2f * fullScale);
    }
}

TEST_F(ClipSynthTest, OneShotsFadeInAndOutWithoutAClick) {
    constexpr long edge = 10;  // under a quarter of a millisecond
    for (const ClipCase& c : clipCases) {
        // The music is left out because its ends must not fade: the loop would dip at every turn.
        // The seam test covers it.
        if (std::string_view(c.name) == "music") continue;
        SCOPED_TRACE(c.name);
        const auto& samples = (bank().*c.clip)->samples();
        const float peak = static_cast<float>(loudest(samples.begin(), samples.end()));
        // The limit is relative to the clip's own peak, so a quiet clip is held to it as strictly
        // as a loud one: with a peak of 10000, the edge samples must stay below 500.
        EXPECT_LT(loudest(samples.begin(), samples.begin() + edge), 0.05f * peak);
        EXPECT_LT(loudest(samples.end() - edge, samples.end()), 0.05f * peak);
    }
}

TEST_F(ClipSynthTest, MusicLoopsWithoutAJumpAtTheSeam) {
    const AudioClip& music = *bank().music;
    const int seam = std::abs(music.samples().back() - music.samples().front());
    // When looping, the last sample is followed by the first. That step may be no larger than one
    // found inside the clip, and must also stay under about 655, in case the clip has a large jump
    // of its own.
    EXPECT_LE(seam, largestStep(music));
    EXPECT_LT(seam, 0.02f * fullScale);
    // Sound on both sides of the seam: the loop does not pause to turn round.
    const auto edge = static_cast<long>(0.05f * static_cast<float>(music.sampleRate()));
    // Looks at 0.05 s on each side, 2205 samples at 44100 Hz, long enough that a wave passing
    // through zero is not taken for silence.
    EXPECT_GT(loudest(music.samples().begin(), music.samples().begin() + edge), 0.02f * fullScale);
    EXPECT_GT(loudest(music.samples().end() - edge, music.samples().end()), 0.02f * fullScale);
}

// Two time windows in seconds, one near the start of the clip and one later, and whether the pitch
// should be higher in the later one.
struct PitchCase {
    const char* name;
    AudioClipRef SoundBank::*clip;
    float earlyFrom, earlyTo, lateFrom, lateTo;
    bool rises;
};

TEST_F(ClipSynthTest, PhrasesMoveTheWayTheirMomentFeels) {
    const PitchCase cases[] = {
        {"bounce drops", &SoundBank::bounce, 0.002f, 0.03f, 0.1f, 0.2f, false},
        {"win climbs", &SoundBank::win, 0.01f, 0.09f, 0.7f, 1.0f, true},
        {"lose falls", &SoundBank::lose, 0.02f, 0.19f, 0.9f, 1.3f, false},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = *(bank().*c.clip);
        const float early = crossingRate(clip, c.earlyFrom, c.earlyTo);
        const float late = crossingRate(clip, c.lateFrom, c.lateTo);
        // The margins keep small wobbles from passing as movement: from an early rate of 1200, a
        // rise needs more than 1800 and a fall less than 1000.
        if (c.rises) EXPECT_GT(late, early * 1.5f);
        else EXPECT_LT(late, early / 1.2f);
    }
}

TEST_F(ClipSynthTest, GemChimesHighAndBounceThumpsLow) {
    // Rates are twice the pitch, so these limits stand for tones above about 1000 Hz and below
    // about 200 Hz.
    EXPECT_GT(crossingRate(*bank().gem, 0.01f, 0.2f), 2000.0f);
    EXPECT_LT(crossingRate(*bank().bounce, 0.05f, 0.2f), 400.0f);
}

TEST_F(ClipSynthTest, SynthesisGivesTheSameSamplesEveryTime) {
    EXPECT_EQ(ClipSynth::synthesize(ClipSynth::bounce).samples(), bank().bounce->samples());
    EXPECT_EQ(ClipSynth::synthesize(ClipSynth::gem).samples(), bank().gem->samples());
    EXPECT_EQ(ClipSynth::synthesize(ClipSynth::win).samples(), bank().win->samples());
    EXPECT_EQ(ClipSynth::synthesize(ClipSynth::lose).samples(), bank().lose->samples());
    EXPECT_EQ(ClipSynth::synthesize(ClipSynth::music).samples(), bank().music->samples());
}

struct ScoreCase {
    AudioClipRef SoundBank::*clip;
    const ClipSynth::Score* score;
};

const ScoreCase scoreCases[] = {
    {&SoundBank::bounce, &ClipSynth::bounce}, {&SoundBank::gem, &ClipSynth::gem}, {&SoundBank::win, &ClipSynth::win},
    {&SoundBank::lose, &ClipSynth::lose},     {&SoundBank::music, &ClipSynth::music},
};

// Checks that a clip can tell its length and duration without being synthesized, so code that
// needs just those does not pay for the samples.
TEST(SoundBank, ANewBankMakesNoSamplesUntilOneIsAskedFor) {
    const SoundBank bank = SoundBank::make();
    for (const ScoreCase& c : scoreCases) {
        const AudioClip& clip = *(bank.*c.clip);
        SCOPED_TRACE(clip.name());
        EXPECT_FALSE(clip.ready());
        // The length is known before the samples, and they keep to it.
        const AudioClip made = ClipSynth::synthesize(*c.score);
        EXPECT_EQ(clip.length(), made.samples().size());
        EXPECT_EQ(clip.duration(), made.duration());
    }
    // Reading the samples of one clip makes that clip alone. The music is still unmade, though its
    // length and duration were read above.
    EXPECT_EQ(bank.gem->samples(), ClipSynth::synthesize(ClipSynth::gem).samples());
    EXPECT_TRUE(bank.gem->ready());
    EXPECT_FALSE(bank.music->ready());
}

TEST(SoundBank, BackgroundSynthesisMakesEveryClipReadyWithoutTheCallerWaiting) {
    const SoundBank bank = SoundBank::make();
    bank.synthesizeInBackground();
    // The deadline only keeps a broken synthesis from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls ready() and does not touch samples(), which would make the clip on this thread or wait
    // for it and so hide a background synthesis that never ran.
    while (!bank.music->ready() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (const ScoreCase& c : scoreCases) {
        const AudioClip& clip = *(bank.*c.clip);
        SCOPED_TRACE(clip.name());
        // The deadline is shared with the wait above, so all clips together get 60 seconds, not 60
        // each.
        while (!clip.ready() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(clip.ready());
        EXPECT_EQ(clip.samples(), ClipSynth::synthesize(*c.score).samples());
    }
}

TEST(AudioClip, ThreadsAskingAtOnceShareOneSynthesis) {
    std::atomic<int> syntheses{0};
    const AudioClip clip("ramp", 1000, [&] {
        ++syntheses;
        std::vector<std::int16_t> ramp(1000);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i);
        return ramp;
    });
    // Started before the askers, so the background synthesis competes with the four threads as
    // well.
    clip.synthesizeInBackground();
    std::vector<std::thread> askers;
    std::vector<const std::int16_t*> seen(4);
    // The index is captured by value because the loop goes on changing it. Each thread writes its
    // own slot of a vector sized beforehand, so the slots need no lock.
    for (size_t i = 0; i < seen.size(); ++i) askers.emplace_back([&, i] { seen[i] = clip.samples().data(); });
    for (std::thread& asker : askers) asker.join();
    EXPECT_EQ(syntheses.load(), 1);
    // Equal addresses show that all askers got one buffer, not equal copies.
    for (const std::int16_t* data : seen) EXPECT_EQ(data, clip.samples().data());
    EXPECT_EQ(clip.samples()[999], 999);
}

TEST(AudioClip, ACopySharesTheSamplesMadeForTheOriginal) {
    const AudioClip clip("ramp", 10, [] { return std::vector<std::int16_t>(10, 7); });
    // Copied before there are samples, so the copy can become ready later only if both share the
    // state that holds them.
    const AudioClip copy = clip;
    EXPECT_FALSE(copy.ready());
    EXPECT_EQ(clip.samples().size(), 10u);
    EXPECT_TRUE(copy.ready());
    EXPECT_EQ(copy.samples().data(), clip.samples().data());
}

TEST(AudioClip, SynthesisThatBreaksItsPromisedLengthIsAnError) {
    const AudioClip clip("short", 100, [] { return std::vector<std::int16_t>(60); });
    // The function returns 60 samples where 100 were promised. Asking must throw, and the clip
    // must not count as ready afterwards.
    EXPECT_THROW(clip.samples(), std::logic_error);
    EXPECT_FALSE(clip.ready());
}

}  // namespace
}  // namespace skyhop
