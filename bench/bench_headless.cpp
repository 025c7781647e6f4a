// The headless figures a player or a script meets, measured on the real binary as a separate
// process, so that its start, its shared libraries and its whole memory count:
//   - `autoplay --level 11 --runs 5`: the slowest run's speed over real time (target 4,000x),
//   - the peak memory of `autoplay --level 11 --runs 3` (target under 16 MB),
//   - the CPU time of `autoplay --level 2 --runs 0`, a start that plays nothing (target under 5 ms).
// Each runs on this build's skyhop ("current") and, when SKYHOP_BASELINE names another skyhop
// binary (a build of an older commit), on that one too ("baseline"), so one run shows both.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    std::string output;
    double cpuMilliseconds = 0.0;
    double peakMegabytes = 0.0;
    bool succeeded = false;
};

double milliseconds(const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; }

// Runs the binary with the arguments on a data folder of its own; its standard output is kept.
ChildRun runChild(const std::string& binary, std::vector<std::string> arguments) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("skyhop-bench-headless-" + std::to_string(getpid()));
    arguments.insert(arguments.begin(), binary);
    arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    ChildRun run;
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (spawned && wait4(child, &status, 0, &usage) == child) {
        run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
        run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    std::filesystem::remove_all(dataDir);
    return run;
}

std::optional<std::string> binaryFor(const std::string& which) {
    if (which == "current") return SKYHOP_BINARY;
    const char* baseline = std::getenv("SKYHOP_BASELINE");
    if (!baseline || !*baseline) return std::nullopt;
    return baseline;
}

// Runs the child once per iteration and hands each run to `record`.
template <class Record>
void measure(benchmark::State& state, const std::string& which, std::vector<std::string> arguments, Record record) {
    const std::optional<std::string> binary = binaryFor(which);
    if (!binary) return state.SkipWithError("set SKYHOP_BASELINE to a skyhop binary to compare with");
    for (auto _ : state) {
        const ChildRun run = runChild(*binary, arguments);
        if (!run.succeeded) return state.SkipWithError(("the run failed: " + *binary).c_str());
        record(run);
    }
    state.SetLabel(*binary);
}

void BM_AutoplayLevel11SlowestOf5(benchmark::State& state, const std::string& which) {
    double slowest = 0.0;
    measure(state, which, {"autoplay", "--level", "11", "--runs", "5"}, [&](const ChildRun& run) {
        const std::string lead = "slowest run ";
        if (const size_t at = run.output.rfind(lead); at != std::string::npos)
            slowest += std::stod(run.output.substr(at + lead.size()));
    });
    state.counters["xRealTime"] = benchmark::Counter(slowest, benchmark::Counter::kAvgIterations);
}

void BM_AutoplayLevel11PeakMemory(benchmark::State& state, const std::string& which) {
    double megabytes = 0.0;
    measure(state, which, {"autoplay", "--level", "11", "--runs", "3"},
            [&](const ChildRun& run) { megabytes += run.peakMegabytes; });
    state.counters["peakMB"] = benchmark::Counter(megabytes, benchmark::Counter::kAvgIterations);
}

void BM_HeadlessStartCpu(benchmark::State& state, const std::string& which) {
    double cpu = 0.0;
    measure(state, which, {"autoplay", "--level", "2", "--runs", "0"},
            [&](const ChildRun& run) { cpu += run.cpuMilliseconds; });
    state.counters["cpuMs"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_AutoplayLevel11SlowestOf5, baseline, std::string("baseline"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayLevel11SlowestOf5, current, std::string("current"))->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayLevel11PeakMemory, baseline, std::string("baseline"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoplayLevel11PeakMemory, current, std::string("current"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessStartCpu, baseline, std::string("baseline"))->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessStartCpu, current, std::string("current"))->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
