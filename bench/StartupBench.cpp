// Start-up to the first painted view and the peak memory of that run, for the
// program and for the bare window it is compared with. Each repetition is one
// whole process, timed by the meter from its spawn to its exit.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <set>
#include <string>

namespace {

// Generous: a child that shows an error box instead of its window waits forever.
constexpr int kTimeoutSeconds = 60;

// The first run of a binary may read it from disk; a user's later starts find it cached, and so do ours.
void WarmUpOnce(const std::string& path)
{
    static std::set<std::string> warmed;
    if (warmed.insert(path).second) {
        RunMetered(TESSARO_CHILD_METER, path, kTimeoutSeconds);
    }
}

void MeasureStartup(benchmark::State& state, const std::string& path)
{
    WarmUpOnce(path);
    for (auto _ : state) {
        const TChildRun run = RunMetered(TESSARO_CHILD_METER, path, kTimeoutSeconds);
        if (!run.Error.empty()) {
            state.SkipWithError(run.Error.c_str());
            break;
        }
        state.SetIterationTime(run.WallSeconds);
        state.counters["cpu_ms"] = run.CpuSeconds * 1e3;
        state.counters["max_rss_kib"] = static_cast<double>(run.MaxRssKib);
    }
}

void BM_StartupProgram(benchmark::State& state) { MeasureStartup(state, TESSARO_STARTUP_PROBE); }
void BM_StartupBareWindow(benchmark::State& state) { MeasureStartup(state, TESSARO_BARE_WINDOW); }
void BM_StartupBareWindowFonts(benchmark::State& state) { MeasureStartup(state, TESSARO_BARE_WINDOW_FONTS); }

// One process per repetition: the medians come from the repetitions.
BENCHMARK(BM_StartupProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBareWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBareWindowFonts)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
