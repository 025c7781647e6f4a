/*
 * Times the preference store's two everyday operations, reading a float and writing one. Each
 * benchmark makes a scratch store of its own and fills it before the timed loop, so no values
 * carry over between them.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace skyhop {
namespace {

// A store in a fresh folder under /tmp, removed afterwards.
class ScratchStore {
public:
    ScratchStore() : folder_(makeFolder()), store_(DataFolder(folder_), quiet(log_)) {}
    ~ScratchStore() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    PreferenceStore& store() { return store_; }

private:
    static Log& quiet(Log& log) {
        log.setEcho(false);
        return log;
    }

    static std::filesystem::path makeFolder() {
        std::string pattern = "/tmp/skyhop-bench-XXXXXX";
        // mkdtemp replaces the six X's in place, so afterwards the string holds the new folder's
        // path.
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        return pattern;
    }

    // The order matters: the store's initialiser uses the log and the folder, so both must be
    // declared before it.
    Log log_;
    std::filesystem::path folder_;
    PreferenceStore store_;
};

// What the HUD does every frame: read a counter it shows.
void BM_CachedFloatRead(benchmark::State& state) {
    ScratchStore scratch;
    PreferenceStore& store = scratch.store();
    for (int i = 0; i <= 10; ++i) store.setFloat("playerBestDistance" + std::to_string(i), 1.0f);
    store.setFloat("playerTotalCoins", 250.0f);
    for (auto _ : state) benchmark::DoNotOptimize(store.getFloat("playerTotalCoins", 0.0f));
}
BENCHMARK(BM_CachedFloatRead);

// What a gem pickup does: one committed write.
void BM_FloatWrite(benchmark::State& state) {
    ScratchStore scratch;
    PreferenceStore& store = scratch.store();
    float coins = 0.0f;
    // Adding 1 makes each value differ from the one stored, up to 16,777,216, where a float stops
    // growing by ones.
    for (auto _ : state) store.setFloat("playerTotalCoins", coins += 1.0f);
}
BENCHMARK(BM_FloatWrite);

}  // namespace
}  // namespace skyhop
