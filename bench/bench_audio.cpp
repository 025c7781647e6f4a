#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundBank.h"

#include <benchmark/benchmark.h>

namespace {

// Start-up makes every sound the game has, before the first frame; it should cost well under
// a tenth of a second.
void BM_SynthesizeSoundBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(skyhop::SoundBank::synthesize());
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(skyhop::ClipSynth::music());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesizeOneShots(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(skyhop::ClipSynth::bounce());
        benchmark::DoNotOptimize(skyhop::ClipSynth::gem());
        benchmark::DoNotOptimize(skyhop::ClipSynth::win());
        benchmark::DoNotOptimize(skyhop::ClipSynth::lose());
    }
}
BENCHMARK(BM_SynthesizeOneShots)->Unit(benchmark::kMillisecond);

}  // namespace
