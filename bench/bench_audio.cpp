#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundBank.h"

#include <benchmark/benchmark.h>

namespace {

// Every sound the game has, as a window makes them on threads of their own after it starts; it
// should cost well under a tenth of a second.
void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        const skyhop::SoundBank bank = skyhop::SoundBank::make();
        for (const skyhop::AudioClipRef& clip : {bank.bounce, bank.gem, bank.win, bank.lose, bank.music})
            benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(skyhop::ClipSynth::synthesize(skyhop::ClipSynth::music));
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOneShots(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(skyhop::ClipSynth::synthesize(skyhop::ClipSynth::bounce));
        benchmark::DoNotOptimize(skyhop::ClipSynth::synthesize(skyhop::ClipSynth::gem));
        benchmark::DoNotOptimize(skyhop::ClipSynth::synthesize(skyhop::ClipSynth::win));
        benchmark::DoNotOptimize(skyhop::ClipSynth::synthesize(skyhop::ClipSynth::lose));
    }
}
BENCHMARK(BM_SynthesizeOneShots)->Unit(benchmark::kMillisecond);

}  // namespace
