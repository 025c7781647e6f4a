// A long session in one process: the bot plays every level again and again. Each time a level has
// just loaded, the scene's objects, its components' pending routines and the heap are counted
// (at the end of a run they depend on what the bot picked up on the way); a level's counts must be
// the same in every round after the first, which warms the caches. Leaks are LeakSanitizer's to
// find when the process ends.
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <iomanip>
#include <iostream>
#include <map>

// AddressSanitizer's count of live heap bytes, when the build has it (glibc's own count is not kept
// under it).
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace skyhop {
namespace {

long heapBytes() {
    if (__sanitizer_get_current_allocated_bytes) return static_cast<long>(__sanitizer_get_current_allocated_bytes());
    return static_cast<long>(mallinfo2().uordblks);
}

constexpr int rounds = 100;
constexpr int levels = 11;
// The heap may differ between rounds by what a run leaves in reusable buffers (a log line, a
// grown vector): 32 KiB over 1,100 runs still catches a leak of 30 bytes a run.
constexpr long heapSlackBytes = 32 * 1024;

struct Counts {
    size_t objects = 0;
    int routines = 0;
    long heapBytes = 0;
};

Counts countsOf(HeadlessGame& game) {
    Counts counts;
    const Scene& scene = game.engine().scene();
    counts.objects = scene.objects().size();
    for (const auto& object : scene.objects())
        for (const auto& component : object->components()) counts.routines += component->pendingRoutines();
    counts.heapBytes = heapBytes();
    return counts;
}

TEST(Soak, EveryLevelManyTimesKeepsObjectsRoutinesAndHeapFlat) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    std::map<int, Counts> firstRepeat;  // each level's counts in round 2
    long largestHeapGrowth = 0;
    for (int round = 1; round <= rounds; ++round) {
        for (int level = 1; level <= levels; ++level) {
            game.load({level, {}});
            const Counts counts = countsOf(game);
            // The bot loads the level afresh and plays it to its end page.
            const BotRun run = playBotRun(game, {level, {}});
            ASSERT_NE(run.outcome, BotRun::Outcome::TimedOut) << "round " << round << ", level " << level;
            std::cout << "round " << round << " level " << std::setw(2) << level << ": " << counts.objects
                      << " objects, " << counts.routines << " routines, " << counts.heapBytes << " heap bytes, "
                      << game.engine().log().lines().size() << " log lines" << std::endl;
            if (round == 2) firstRepeat[level] = counts;
            if (round <= 2) continue;
            const Counts& baseline = firstRepeat[level];
            EXPECT_EQ(counts.objects, baseline.objects) << "round " << round << ", level " << level;
            EXPECT_EQ(counts.routines, baseline.routines) << "round " << round << ", level " << level;
            const long growth = counts.heapBytes - baseline.heapBytes;
            largestHeapGrowth = std::max(largestHeapGrowth, growth);
            EXPECT_LE(growth, heapSlackBytes) << "round " << round << ", level " << level;
        }
    }
    std::cout << rounds * levels << " runs; the heap grew at most " << largestHeapGrowth
              << " bytes over a level's second round" << std::endl;
}

}  // namespace
}  // namespace skyhop
